/*
 * Creates the objects behind the running game: a game manager carrying the launch settings, a
 * colour manager, and an audio object whose music is taken from the sound bank when one is given.
 */
#include "engine/audio/audio_source.hpp"
#include "engine/audio/builtin_sounds.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/game_object.hpp"
#include "game/flow/audio_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/progress/player_color_manager.hpp"
#include "game/scenes/scenes.hpp"

namespace gameplay::scenes {

void BuildGameInit(engine::Scene&, const GameInitSettings& settings) {
    auto& managers = engine::GameObject::Create("GameManager");
    auto& gm = managers.AddComponent<GameManager>();
    gm._firstScene = settings.firstScene;
    gm.targetFrameRate = settings.targetFrameRate;
    managers.AddComponent<GamePlayManager>();

    engine::GameObject::Create("PlayerColorManager").AddComponent<PlayerColorManager>();

    auto& audio = engine::GameObject::Create("AudioManager");
    audio.AddComponent<engine::AudioSource>();  // music
    audio.AddComponent<engine::AudioSource>();  // effects
    auto& player = audio.AddComponent<AudioManager>();
    // RegisterScenes puts in a bank when none was given, so null gets here only from a direct
    // call; the music fields then keep their defaults.
    if (settings.sounds) {
        player.bgmLobby = settings.sounds->Get(engine::sounds::kLobbyMusic);
        // A track the bank has no clip for is left out, so no null clip enters bgmList.
        for (std::string_view track : engine::sounds::kBattleMusic)
            if (auto clip = settings.sounds->Get(track)) player.bgmList.push_back(std::move(clip));
    }
}

}  // namespace gameplay::scenes
