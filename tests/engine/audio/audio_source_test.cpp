/*
 * Checks how an AudioSource turns its clip, volume, pitch, group and active state into voices on
 * the installed audio system. The fixture installs a null backend that plays nothing aloud but
 * logs each accepted play and tracks live voices, so the tests read plays() for what was requested
 * and voiceCount() or isPlaying() for what is still sounding. Seconds and Frames move time forward
 * between those checks. The audio system is a global, so a test that swaps it has to put the
 * fixture's one back.
 */
#include "audio_test_support.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

using namespace engine;

namespace {
class AudioSourceTest : public AudioTest {
protected:
    // The component belongs to its game object, so the reference is good only until that object is
    // destroyed.
    AudioSource& MakeSource(const char* name = "speaker") {
        auto& go = GameObject::Create(name);
        return go.AddComponent<AudioSource>();
    }
};
}  // namespace

TEST_F(AudioSourceTest, EveryPlayIsRecordedWithItsVolumePitchAndGroup) {
    auto& src = MakeSource();
    src.SetClip(SineClip("bgm", 220, 4));
    src.SetLoop(true);
    src.SetVolume(0.2f);
    src.SetOutputAudioMixerGroup("Music");
    src.Play();

    auto& fx = MakeSource("fx");
    fx.SetOutputAudioMixerGroup("SFX");
    fx.SetVolume(0.5f);
    fx.SetPitch(1.3f);
    fx.PlayOneShot(SineClip("hit", 440, 0.2f), 0.4f);
    // Pitch is taken at the moment of each one-shot: the first keeps 1.3 in the log and only the
    // second gets 0.8.
    fx.SetPitch(0.8f);
    fx.PlayOneShot(SineClip("clash", 660, 0.2f));

    // Held by reference, so the one-shot played after muting shows up in p without asking again.
    const auto& p = audio.plays();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].clipName(), "bgm");
    EXPECT_TRUE(p[0].loop);
    EXPECT_EQ(p[0].group, "Music");
    EXPECT_FLOAT_EQ(p[0].volume, 0.2f);
    EXPECT_EQ(p[1].clipName(), "hit");
    EXPECT_FALSE(p[1].loop);
    // The one-shot's own scale multiplies the source volume: 0.5 x 0.4 = 0.2.
    EXPECT_FLOAT_EQ(p[1].volume, 0.5f * 0.4f);
    EXPECT_FLOAT_EQ(p[1].pitch, 1.3f);
    EXPECT_EQ(p[1].group, "SFX");
    EXPECT_FLOAT_EQ(p[2].volume, 0.5f);
    EXPECT_FLOAT_EQ(p[2].pitch, 0.8f);
    // A muted source still plays, at zero volume.
    fx.SetMute(true);
    fx.PlayOneShot(SineClip("dash", 300, 0.2f));
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[3].volume, 0.0f);
}

TEST_F(AudioSourceTest, ASourceThatIsSwitchedOffDoesNotPlay) {
    Log::ResetCounts();
    auto& inactive = MakeSource("inactive");
    inactive.SetClip(SineClip("a", 440, 1));
    inactive.gameObject().SetActive(false);
    inactive.Play();
    inactive.PlayOneShot(SineClip("b", 440, 1));

    auto& parentOff = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parentOff.transform());
    auto& underInactiveParent = child.AddComponent<AudioSource>();
    // Only the parent is switched off. The child's own flag is still on, so the source has to look
    // at the whole chain above it.
    parentOff.SetActive(false);
    underInactiveParent.PlayOneShot(SineClip("c", 440, 1));

    auto& disabled = MakeSource("disabled");
    disabled.SetClip(SineClip("d", 440, 1));
    disabled.SetEnabled(false);
    disabled.Play();
    disabled.Play();

    EXPECT_TRUE(audio.plays().empty());
    EXPECT_FALSE(inactive.isPlaying());
    // Five calls were refused: two on the first source, one on the child and two on the disabled
    // one.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 3);  // once per source, not per call
}

TEST_F(AudioSourceTest, SwitchingTheObjectOffStopsItsSounds) {
    auto& src = MakeSource();
    src.SetClip(SineClip("loop", 440, 1));
    src.SetLoop(true);
    src.Play();
    src.PlayOneShot(SineClip("tail", 440, 3));
    // The looping clip and the one-shot each hold a voice of their own, and switching the object
    // off has to stop both.
    EXPECT_EQ(audio.voiceCount(), 2u);
    src.gameObject().SetActive(false);
    EXPECT_EQ(audio.voiceCount(), 0u);
    EXPECT_FALSE(src.isPlaying());

    src.gameObject().SetActive(true);
    // Setting the flag on an active object plays nothing by itself, so the object is switched off
    // and on again.
    src.playOnAwake = true;
    src.gameObject().SetActive(false);
    src.gameObject().SetActive(true);  // plays on being switched on
    EXPECT_TRUE(src.isPlaying());

    Destroy(&src.gameObject());
    Frames(1);
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayPauseStopAndTheEndOfAClip) {
    auto& src = MakeSource();
    src.SetClip(SineClip("half", 440, 0.5f));
    src.Play();
    EXPECT_TRUE(src.isPlaying());
    Seconds(0.25f);
    src.Pause();
    EXPECT_FALSE(src.isPlaying());
    Seconds(1);  // paused time does not count
    src.UnPause();
    EXPECT_TRUE(src.isPlaying());
    Seconds(0.2f);
    EXPECT_TRUE(src.isPlaying());
    Seconds(0.1f);
    EXPECT_FALSE(src.isPlaying());  // 0.25 + 0.2 + 0.1 > 0.5

    src.SetPitch(2);
    src.Play();
    // At pitch 2 the 0.5 s clip lasts 0.25 s, which falls between the checks at 0.2 s and 0.3 s.
    Seconds(0.2f);
    EXPECT_TRUE(src.isPlaying());
    Seconds(0.1f);
    EXPECT_FALSE(src.isPlaying());  // half the time at twice the rate

    src.SetPitch(1);
    src.SetLoop(true);
    src.Play();
    Seconds(2);
    EXPECT_TRUE(src.isPlaying());
    src.Stop();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0u);

    // Play on a playing source restarts it rather than stacking a second copy.
    src.Play();
    src.Play();
    EXPECT_EQ(audio.voiceCount(), 1u);
}

TEST_F(AudioSourceTest, TimeScaleLeavesPitchAloneUnlessAsked) {
    auto& plain = MakeSource("plain");
    plain.SetClip(SineClip("a", 440, 0.5f));
    auto& follower = MakeSource("follower");
    follower.SetClip(SineClip("b", 440, 0.5f));
    follower.SetFollowTimeScale(true);

    Time::SetTimeScale(0.5f);
    plain.Play();
    follower.Play();
    ASSERT_EQ(audio.plays().size(), 2u);
    EXPECT_FLOAT_EQ(audio.plays()[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(audio.plays()[1].pitch, 0.5f);

    Time::SetTimeScale(0);  // a frozen game: the plain source plays on, the follower holds
    // Longer than the plain clip's 0.5 s, so that one ends. The follower also reports not playing,
    // but its voice is only held and carries on once time moves again.
    Seconds(0.6f);
    EXPECT_FALSE(plain.isPlaying());
    EXPECT_FALSE(follower.isPlaying());
    Time::SetTimeScale(1);
    Frames(1);
    EXPECT_TRUE(follower.isPlaying());
}

TEST_F(AudioSourceTest, VoicesOfAReplacedSystemAreNotMistakenForNewOnes) {
    auto& src = MakeSource();
    src.SetClip(SineClip("a", 440, 5));
    src.Play();
    NullAudioSystem other;
    AudioSystem::Set(&other);
    // Both systems hand out the same first id, so a source that kept only the number would take
    // this voice for its own.
    const VoiceId theirs = other.Play({SineClip("b", 440, 5)});  // the same id as the source's old voice
    EXPECT_FALSE(src.isPlaying());
    src.Stop();
    EXPECT_TRUE(other.IsPlaying(theirs));
    src.Play();
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(other.voiceCount(), 2u);
    // `other` is a local, so the fixture's system goes back in before it is destroyed and the
    // global would point at a dead object.
    AudioSystem::Set(&audio);
}
