#pragma once
// Effects and sounds of skills: effect templates created and shown at a point, stopped so their
// particles fade out, and the named sounds of the game's sound bank played through the audio
// manager. The effects of the skills fighters carry are made before the fight and used again
// (KeptCopies): one prepared is kept, and so are the further copies it needs; the others are
// made anew each time.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {
class GameObject;
class SoundBank;
}  // namespace engine

namespace gameplay {

struct SkillEffects {
    // One use of an effect: null once that use is over, even when a kept copy is out again.
    class Held {
    public:
        Held() = default;
        explicit Held(engine::GameObject* effect);
        engine::GameObject* get() const;

    private:
        engine::Ref<engine::GameObject> _effect;
        std::uint32_t _use = 0;
    };

    // Makes a sleeping copy of the effect, kept for its uses from then on.
    static void Prepare(std::string_view path);
    // Adds the copies one more skill that shows the effect needs: one, or for an effect shown
    // again every `showEvery` seconds for up to `showFor` seconds (the impact of a multi-hit
    // skill), as many as can be on show at once.
    static void PrepareForUser(std::string_view path, float showEvery = 0, float showFor = 0);
    // Creates the effect template at the pose and starts its particles; null for an empty path.
    static engine::GameObject* Show(std::string_view path, engine::Vector3 position, engine::Quaternion rotation);
    // Done with it: a kept copy goes back to sleep, another is destroyed.
    static void Release(engine::GameObject* effect);
    // Every particle system of the effect stops emitting; live particles finish their lives.
    static void StopEmitting(engine::GameObject* effect);
};

struct SkillSound {
    // The bank the game built at start-up; without one, the built-in recipes are made on demand.
    static void SetBank(std::shared_ptr<engine::SoundBank> bank);
    // Plays a sound of the bank through the audio manager; silent without one or for an empty name.
    static void Play(std::string_view name, float volume);
};

}  // namespace gameplay
