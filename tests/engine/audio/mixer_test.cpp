/*
 * Follows loudness from a decibel setting to the samples on the master bus. Mixer parameters are
 * set in decibels and turned into linear gains, and a voice's effective volume is its own volume
 * times the gain of its group and of every group above it. The tests change parameters before and
 * during playback and read the result from the null backend's log or from the live voice. The last
 * test feeds 16-bit stereo straight to the limiter, which keeps its gain from one block to the
 * next.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "audio_test_support.hpp"
#include "engine/audio/decibels.hpp"
#include "engine/audio/detail/master_limiter.hpp"
#include "engine/core/log.hpp"

using namespace engine;

// The gain is 10^(dB / 20), so -20 gives 0.1. The -79.9 case sits just above the cutoff and must
// still be audible, while -80 and below give exactly zero.
TEST(Decibels, ConvertToLinearGainWithMinus80AsSilence) {
    struct Case {
        float dB, gain;
    } cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {6.0206f, 2}, {-79.9f, 1.0116e-4f},
                 {-80, 0}, {-120, 0}, {40, 10}};  // +40 is held at the +20 dB ceiling
    for (const auto& c : cases) {
        // Silence is compared exactly. The other cases are compared as a ratio, because a fixed
        // tolerance of 1e-3 would accept even zero for the 1.0116e-4 case.
        if (c.gain == 0)
            EXPECT_EQ(DecibelsToLinear(c.dB), 0.0f) << c.dB;
        else
            EXPECT_NEAR(DecibelsToLinear(c.dB) / c.gain, 1.0f, 1e-3f) << c.dB;
    }
    EXPECT_EQ(DecibelsToLinear(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_FLOAT_EQ(LinearToDecibels(0.5f), -6.0206f);
    EXPECT_EQ(LinearToDecibels(0), kSilenceDecibels);
}

TEST_F(AudioTest, SfxVolumeAtMinus80MutesTheEffectsGroupButNotTheMusic) {
    auto clip = SineClip("beep", 440, 2);
    ASSERT_TRUE(audio.mixer().SetFloat("SFXVolume", -80));
    audio.Play({clip, 0.8f, 1, false, "SFX"});
    audio.Play({clip, 0.2f, 1, true, "Music"});
    ASSERT_EQ(audio.plays().size(), 2u);
    EXPECT_EQ(audio.plays()[0].group, "SFX");
    EXPECT_FLOAT_EQ(audio.plays()[0].volume, 0.8f);
    // The log keeps the requested volume apart from the effective one, so a muted play can still
    // be seen at 0.8.
    EXPECT_EQ(audio.plays()[0].effectiveVolume, 0.0f);
    EXPECT_EQ(audio.plays()[1].group, "Music");
    EXPECT_FLOAT_EQ(audio.plays()[1].effectiveVolume, 0.2f);

    // Starts at a value the mixer does not hold, so the check below fails if GetFloat returns true
    // without writing.
    float dB = 1;
    EXPECT_TRUE(audio.mixer().GetFloat("SFXVolume", dB));
    EXPECT_EQ(dB, -80);
}

TEST_F(AudioTest, PlayingVoicesFollowTheMixerAtOnce) {
    auto clip = SineClip("loop", 440, 1);
    const VoiceId sfx = audio.Play({clip, 0.5f, 1, true, "SFX"});
    const VoiceId music = audio.Play({clip, 0.5f, 1, true, "Music"});
    audio.mixer().SetFloat("SFXVolume", -80);
    EXPECT_EQ(audio.EffectiveVolume(sfx), 0.0f);
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(music), 0.5f);
    audio.mixer().SetFloat("SFXVolume", 0);
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(sfx), 0.5f);
    // Master is above both groups.
    audio.mixer().SetFloat("MasterVolume", -6.0206f);
    // 0.5 x 0.5: the master gain applies on top of the group's, which is back at 0 dB.
    EXPECT_NEAR(audio.EffectiveVolume(sfx), 0.25f, 1e-4f);
    EXPECT_NEAR(audio.EffectiveVolume(music), 0.25f, 1e-4f);
    // Still silent under a loud master when its own group is at -80.
    audio.mixer().SetFloat("MasterVolume", 10);
    audio.mixer().SetFloat("SFXVolume", -80);
    EXPECT_EQ(audio.EffectiveVolume(sfx), 0.0f);
}

TEST_F(AudioTest, MixerRefusesUnknownParametersAndNonNumbers) {
    Log::ResetCounts();
    EXPECT_FALSE(audio.mixer().SetFloat("SfxVolume", -80));  // wrong case: not the exposed name
    EXPECT_FALSE(audio.mixer().SetFloat("SFXVolume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2);
    float dB = 5;
    EXPECT_TRUE(audio.mixer().GetFloat("SFXVolume", dB));
    // The refused NaN left the parameter at its default of 0 dB.
    EXPECT_EQ(dB, 0);
    // A play into a group nobody made goes through Master instead of vanishing.
    audio.mixer().SetFloat("SFXVolume", -80);
    // The effects group is muted first, so a fallback to that group instead of Master would show
    // up as silence.
    const VoiceId v = audio.Play({SineClip("x", 440, 1), 1, 1, false, "Voices"});
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(v), 1.0f);
}

TEST_F(AudioTest, GroupsNestUnderTheirParents) {
    ASSERT_TRUE(audio.mixer().AddGroup("UI", "SFX"));
    ASSERT_TRUE(audio.mixer().ExposeParameter("UIVolume", "UI"));
    const VoiceId v = audio.Play({SineClip("click", 1000, 1), 1, 1, false, "UI"});
    audio.mixer().SetFloat("UIVolume", -20);
    EXPECT_NEAR(audio.EffectiveVolume(v), 0.1f, 1e-5f);
    audio.mixer().SetFloat("SFXVolume", -80);  // muting the effects mutes the clicks under them
    EXPECT_EQ(audio.EffectiveVolume(v), 0.0f);
    // A group name can be used only once, even under another parent, and a parent has to exist
    // before its children.
    EXPECT_FALSE(audio.mixer().AddGroup("UI", "Master"));
    EXPECT_FALSE(audio.mixer().AddGroup("Orphan", "Nowhere"));
}

// The master bus: a pile-up at full scale comes out under the ceiling, a quiet passage untouched,
// and the gain comes back once the pile-up is over.
TEST(MasterLimiterTest, HoldsPileUpsUnderFullScaleAndLeavesQuietSoundAlone) {
    engine::MasterLimiter limiter(44100);
    // Samples are interleaved left and right, while Process counts frames, hence the size / 2.
    // This block is 4410 frames, or 0.1 s.
    std::vector<std::int16_t> loud(2 * 4410);
    for (std::size_t i = 0; i < loud.size(); ++i) loud[i] = (i / 40) % 2 ? 32767 : -32768;  // saturated square
    limiter.Process(loud.data(), loud.size() / 2);
    int peak = 0;
    for (std::int16_t s : loud) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // One step of slack for rounding to whole samples.
    EXPECT_LE(peak, static_cast<int>(limiter.ceiling * 32767) + 1);
    EXPECT_LT(peak, 32767);

    std::vector<std::int16_t> quiet(2 * 44100);  // a second of a quiet tone, after the pile-up
    for (std::size_t i = 0; i < quiet.size(); ++i) quiet[i] = static_cast<std::int16_t>(8000 * std::sin(0.05 * static_cast<double>(i / 2)));
    // Process works in place, so the input is copied first to compare against.
    std::vector<std::int16_t> in = quiet;
    limiter.Process(quiet.data(), quiet.size() / 2);
    EXPECT_NEAR(limiter.gain(), 1.0f, 1e-3f) << "recovered";
    // Only the last 1000 frames are compared, because the gain is still climbing back at the start
    // of this block.
    const std::size_t tail = quiet.size() - 2000;
    for (std::size_t i = tail; i < quiet.size(); ++i) EXPECT_NEAR(quiet[i], in[i], 2) << i;
}
