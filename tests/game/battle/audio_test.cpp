// The battle's sounds: which event makes which sound at what pitch, the clash's repeat guard, the
// knock threshold, the effects switch, and the grunt container.
#include "engine/audio/audio_source.hpp"
#include "engine/audio/builtin_sounds.hpp"
#include "engine/audio/sound_bank.hpp"
#include "game/battle/audio_random_container.hpp"
#include "game/battle/game_play_audio.hpp"
#include "game/flow/audio_manager.hpp"
#include "game/flow/game_setting.hpp"
#include "tests/game/battle/battle_fixture.hpp"

namespace battle_test {
namespace {

using gameplay::player::PlayerEvent;

// Raises events on the shared PlayerEvent hub and checks the plays the test's audio system
// recorded: clip, pitch, volume and mixer group. Build has to run before a test raises anything,
// since it creates the audio manager and the battle's sound object, connects the grunt container
// and loads the clips. The sound bank is made once and shared, while the objects are built anew in
// each test. Records pile up until cleared, so a count covers the events since the last
// ClearPlays.
class BattleAudioTest : public BattleTest {
protected:
    static engine::SoundBank& Bank() {
        static engine::SoundBank* bank = [] {
            // Kept through a pointer and not freed, so the clips stay valid for every test and
            // through shutdown.
            auto* b = new engine::SoundBank;
            engine::AddBuiltinSounds(*b);
            return b;
        }();
        return *bank;
    }
    void SetUp() override {
        BattleTest::SetUp();
        engine::SceneManager::Register("Empty", -1, [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Empty");
        // The frame lets the scene load take effect before the test creates objects of its own.
        Frames(1);
    }
    void Build(bool sfxOn) {
        // The switch is set before the components exist, so they start out under it.
        gameplay::GameSetting::SetSfx(sfxOn);
        auto& managerObj = engine::GameObject::Create("AudioManager");
        managerObj.AddComponent<engine::AudioSource>();
        managerObj.AddComponent<engine::AudioSource>();
        managerObj.AddComponent<gameplay::AudioManager>();
        auto& go = engine::GameObject::Create("GamePlayAudio");
        go.AddComponent<engine::AudioSource>();
        grunts = &go.AddComponent<gameplay::AudioRandomContainer>();
        grunts->randomPitch = true;
        grunts->pitchMin = 0.9f;
        grunts->pitchMax = 1.1f;
        sounds = &go.AddComponent<gameplay::GamePlayAudio>();
        sounds->_randomGrunts = grunts;
        sounds->UseSounds(Bank());
        // Drops anything recorded during the setup, so each test counts from zero.
        audio->ClearPlays();
    }
    std::vector<engine::PlayRecord> Plays() const { return audio->plays(); }
    // Searching backward from position 0 can match only at the start, which makes this a prefix
    // test.
    static bool IsGrunt(const engine::PlayRecord& r) { return r.clipName().rfind("sfx_grunt_", 0) == 0; }

    gameplay::GamePlayAudio* sounds = nullptr;
    gameplay::AudioRandomContainer* grunts = nullptr;
};

TEST_F(BattleAudioTest, EachEventOfTheHubMakesItsSoundAtItsPitch) {
    Build(true);
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::string_view clip;
        float pitchMin, pitchMax;
    } cases[] = {
        {"hit", [] { PlayerEvent::AttackHit.Raise(12, false); }, engine::sounds::kHit, 0.75f, 1.1f},
        {"critical hit", [] { PlayerEvent::AttackHit.Raise(12, true); }, engine::sounds::kHit, 1.2f, 1.5f},
        {"knock", [] { PlayerEvent::OnKnocked.Raise(0.6f); }, engine::sounds::kKnocked, 0.8f, 1.25f},
        {"out", [] { PlayerEvent::OnOut.Raise(); }, engine::sounds::kOut, 1, 1},
        {"blow-out", [] { PlayerEvent::OnBlowToDead.Raise(); }, engine::sounds::kBlowOut, 1, 1},
        {"respawn", [] { PlayerEvent::OnRespawn.Raise(); }, engine::sounds::kRespawn, 1, 1},
        {"clash", [] { PlayerEvent::AttackCrash.Raise(); }, engine::sounds::kClash, 1, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for every case, so that a size of one proves this event made exactly one sound.
        audio->ClearPlays();
        c.raise();
        auto plays = Plays();
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].clipName(), c.clip);
        EXPECT_GE(plays[0].pitch, c.pitchMin - 1e-4f);
        EXPECT_LE(plays[0].pitch, c.pitchMax + 1e-4f);
        EXPECT_EQ(plays[0].group, engine::AudioMixer::kSFX);
    }
    audio->ClearPlays();
    sounds->volume_PlayerAttackHit = 0.5f;
    PlayerEvent::AttackHit.Raise(12, true);
    PlayerEvent::AttackHit.Raise(12, false);
    ASSERT_EQ(Plays().size(), 2u);
    // With the volume at 0.5 a critical hit plays a tenth louder, at 0.55, and a plain hit at 0.5
    // as set.
    EXPECT_NEAR(Plays()[0].volume, 0.55f, 1e-4f) << "a critical hit is louder";
    EXPECT_NEAR(Plays()[1].volume, 0.5f, 1e-4f);
}

TEST_F(BattleAudioTest, DashesSoundWithAGruntNowAndThenAndSkillsAlwaysGrunt) {
    Build(true);
    int dashes = 0, grunted = 0;
    for (int i = 0; i < 400; ++i) {
        audio->ClearPlays();
        PlayerEvent::DashStart.Raise();
        for (auto& r : Plays()) {
            dashes += r.clipName() == engine::sounds::kDash ? 1 : 0;
            grunted += IsGrunt(r) ? 1 : 0;
        }
    }
    EXPECT_EQ(dashes, 400);
    // One in five of 400 dashes is 80 grunts; the bounds of 50 and 110 leave room for chance.
    EXPECT_GT(grunted, 50);
    EXPECT_LT(grunted, 110) << "a grunt with one dash in five";
    audio->ClearPlays();
    PlayerEvent::UseSkill.Raise();
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_TRUE(IsGrunt(Plays()[0]));
    EXPECT_GE(Plays()[0].pitch, 0.9f);
    EXPECT_LE(Plays()[0].pitch, 1.1f);
}

TEST_F(BattleAudioTest, ClashesWithinHalfASecondSoundOnceAndShortKnocksAreSilent) {
    Build(true);
    for (int i = 0; i < 3; ++i) PlayerEvent::AttackCrash.Raise();  // one clash raises it three times
    // At 0.4 seconds the guard from the first clash still holds, so this one is silent. Another
    // 0.15 makes 0.55 and the next clash sounds. The silent clash must not restart the guard, or
    // the last would come only 0.15 seconds after it.
    Frames(static_cast<int>(0.4f / kDt));
    PlayerEvent::AttackCrash.Raise();
    EXPECT_EQ(Plays().size(), 1u);
    Frames(static_cast<int>(0.15f / kDt));
    PlayerEvent::AttackCrash.Raise();
    EXPECT_EQ(Plays().size(), 2u);

    audio->ClearPlays();
    // A value of 0.5 is still silent, while the 0.6 raised in the pitch test is heard.
    PlayerEvent::OnKnocked.Raise(0.5f);
    EXPECT_TRUE(Plays().empty());
}

TEST_F(BattleAudioTest, WithEffectsOffNothingPlaysNotEvenAGrunt) {
    Build(false);
    PlayerEvent::UseSkill.Raise();
    PlayerEvent::DashStart.Raise();
    PlayerEvent::OnOut.Raise();
    // UseSkill is in this list because its grunt comes from the random container and not from the
    // sound object's own clips, so the switch has to cover both.
    PlayerEvent::AttackHit.Raise(5, true);
    EXPECT_TRUE(Plays().empty());
    gameplay::GameSetting::SetSfx(true);  // the settings screen's switch takes effect at once
    PlayerEvent::OnOut.Raise();
    EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(BattleAudioTest, TheRandomContainerPlaysOneOfItsClipsAtItsVolumeAndNothingWhenEmpty) {
    Build(true);
    // Each clip's own volume of 0.5 is multiplied by a random factor from 0.5 to 1, so the
    // recorded volumes lie between 0.25 and 0.5.
    grunts->clips = {{Bank().Get(engine::sounds::kGrunts[0]), 0.5f}, {Bank().Get(engine::sounds::kGrunts[1]), 0.5f}};
    grunts->randomVolume = true;
    grunts->volumeMin = 0.5f;
    grunts->volumeMax = 1;
    for (int i = 0; i < 20; ++i) grunts->Play();
    auto plays = Plays();
    ASSERT_EQ(plays.size(), 20u);
    for (auto& r : plays) {
        EXPECT_TRUE(r.clipName() == engine::sounds::kGrunts[0] || r.clipName() == engine::sounds::kGrunts[1]);
        EXPECT_GE(r.volume, 0.25f - 1e-4f);
        EXPECT_LE(r.volume, 0.5f + 1e-4f);
    }
    audio->ClearPlays();
    // With no clips there is nothing to pick from, and Play has to return without choosing an
    // entry.
    grunts->clips.clear();
    grunts->Play();
    EXPECT_TRUE(Plays().empty());
}

}  // namespace
}  // namespace battle_test
