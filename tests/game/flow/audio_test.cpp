// The three stored switches and the audio player they drive.
#include <set>

#include "engine/audio/decibels.hpp"
#include "flow_fixture.hpp"
#include "game/flow/game_setting.hpp"

using namespace gameplay;
using flow_test::FlowTest;

namespace {
class AudioTest : public FlowTest {
protected:
    // Launches the game and waits until the wanted scene is active, then fills player, which is
    // null before that. A state other than Lobby is awaited as the GamePlay scene. Prefs a test
    // wants seen at start-up must be written before this call.
    void LaunchInto(GameManager::GameState where) {
        engine::Prefs::SetInt("playCount", 3);
        GameSetupOptions options;
        options.firstScene = where;
        Launch(options);
        ASSERT_TRUE(RunUntilScene(where == GameManager::GameState::Lobby ? "Lobby" : "GamePlay"));
        ASSERT_NE(AudioManager::Instance, nullptr);
        player = AudioManager::Instance;
    }
    float SFXVolume() const {
        // Starts at 1, which is not the open level of 0 dB, so a failed read cannot pass for an
        // open group.
        float dB = 1;
        EXPECT_TRUE(audio->mixer().GetFloat("SFXVolume", dB));
        return dB;
    }
    AudioManager* player = nullptr;
};
}  // namespace

TEST_F(AudioTest, SwitchesDefaultToOnAndAreStoredAsOneOrZero) {
    EXPECT_TRUE(GameSetting::sfx());
    EXPECT_TRUE(GameSetting::bgm());
    EXPECT_TRUE(GameSetting::vibration());
    GameSetting::SetVibration(false);
    EXPECT_EQ(engine::Prefs::GetInt("game_setting_vibration", -1), 0);
    EXPECT_FALSE(GameSetting::vibration());
    // Only a stored 1 reads as on. The 7 therefore counts as off, while _bgm() hands back the raw
    // number.
    engine::Prefs::SetInt("game_setting_bgm", 7);  // not a value the game writes
    EXPECT_FALSE(GameSetting::bgm());
    EXPECT_EQ(GameSetting::_bgm(), 7);
}

TEST_F(AudioTest, WithEffectsOffNoSoundPlaysUntilTheyAreTurnedOn) {
    engine::Prefs::SetInt("game_setting_sfx", 0);
    LaunchInto(GameManager::GameState::Lobby);
    EXPECT_NE(Line("[audio mng] awake False"), nullptr);
    EXPECT_FALSE(player->SFXOn());
    EXPECT_FLOAT_EQ(SFXVolume(), 0.0f) << "the group starts open; the players check the switch";

    auto hit = Sounds().Get(engine::sounds::kHit);
    ASSERT_TRUE(hit);
    audio->ClearPlays();
    player->PlayOneShot(hit, 1, 1.3f);
    EXPECT_TRUE(audio->plays().empty());

    // Turning the switch on stores it and takes effect in the running player without a relaunch.
    GameSetting::SetSfx(true);
    EXPECT_EQ(engine::Prefs::GetInt("game_setting_sfx", -1), 1);
    EXPECT_TRUE(player->SFXOn());
    player->PlayOneShot(hit, 0.5f, 1.3f);
    ASSERT_EQ(audio->plays().size(), 1u);
    EXPECT_EQ(audio->plays()[0].clipName(), engine::sounds::kHit);
    EXPECT_FLOAT_EQ(audio->plays()[0].pitch, 1.3f);
    // The caller's volume is a factor on the player's own effects volume, not a replacement for
    // it.
    EXPECT_FLOAT_EQ(audio->plays()[0].volume, 0.5f * player->volumeSFX());
    EXPECT_EQ(audio->plays()[0].group, "SFX");

    // Switching off works twice: it silences the mixer group, and it makes PlayOneShot() drop new
    // sounds, so the count of plays stays at 1.
    GameSetting::SetSfx(false);
    EXPECT_FLOAT_EQ(SFXVolume(), engine::kSilenceDecibels);
    player->PlayOneShot(hit, 1, 1);
    EXPECT_EQ(audio->plays().size(), 1u);
    GameSetting::SetSfx(true);
    EXPECT_FLOAT_EQ(SFXVolume(), 0.0f);
}

TEST_F(AudioTest, TurningMusicOnInABattlePlaysARandomBattleTrack) {
    LaunchInto(GameManager::GameState::GamePlay);
    GameSetting::SetBgm(false);
    EXPECT_FALSE(player->bgm()->isPlaying());
    player->PlayRandomBGM(0.2f);
    player->PlayLobbyBGM(0.2f);
    EXPECT_FALSE(player->bgm()->isPlaying()) << "music off: the players do nothing";

    // Each off and on draws a track again. With an even draw, 20 rounds miss one of the two tracks
    // about twice in a million runs. Comparing the whole set also shows that the lobby track is
    // not among them.
    std::set<std::string> tracks;
    for (int i = 0; i < 20; ++i) {
        GameSetting::SetBgm(false);
        GameSetting::SetBgm(true);
        ASSERT_TRUE(player->bgm()->isPlaying());
        EXPECT_FLOAT_EQ(player->bgm()->volume(), 0.2f);
        EXPECT_TRUE(player->bgm()->loop());
        tracks.insert(player->bgm()->clip()->name());
    }
    EXPECT_EQ(tracks, (std::set<std::string>{std::string(engine::sounds::kBattleMusic[0]),
                                             std::string(engine::sounds::kBattleMusic[1])}));
    EXPECT_EQ(player->bgm()->outputAudioMixerGroup(), "Music");
}

TEST_F(AudioTest, TurningMusicOnInTheLobbyPlaysTheLobbyTrackAndTheLoadingScreenStopsIt) {
    LaunchInto(GameManager::GameState::Lobby);
    GameSetting::SetBgm(false);
    // The same switch picks its music by where the game is: here the lobby track, in a battle one
    // of the battle tracks.
    GameSetting::SetBgm(true);
    ASSERT_TRUE(player->bgm()->isPlaying());
    EXPECT_EQ(player->bgm()->clip()->name(), engine::sounds::kLobbyMusic);
    EXPECT_FLOAT_EQ(player->bgm()->volume(), 0.2f);

    GameManager::Instance->GoToLobby();
    // The way to the lobby passes through the Loading scene. The music is checked two frames after
    // that scene becomes active, so the stop has time to happen.
    ASSERT_TRUE(RunUntilScene("Loading", 1));
    Frames(2);
    EXPECT_FALSE(player->bgm()->isPlaying());
}
