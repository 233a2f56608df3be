#pragma once
// Effects and sounds of skills: effect templates created and shown at a point, stopped so their
// particles fade out, and the named sounds of the game's sound bank played through the audio
// manager.
#include <memory>
#include <string_view>

#include "engine/core/math.hpp"

namespace engine {
class GameObject;
class SoundBank;
}  // namespace engine

namespace gameplay {

struct SkillEffects {
    // Creates the effect template at the pose and starts its particles; null for an empty path.
    static engine::GameObject* Show(std::string_view path, engine::Vector3 position, engine::Quaternion rotation);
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
