#include "audio_test_support.hpp"
#include "engine/audio/detail/playback_cursor.hpp"

using namespace engine;

TEST(Resample, PitchChangesRateAndDuration) {
    auto clip = SineClip("tone", 441, 1.0f);  // 44100 frames
    struct Case {
        float pitch;
        std::size_t frames;
        float hz;
    } cases[] = {{1, 44100, 441}, {2, 22050, 882}, {0.5f, 88200, 220.5f}, {1.5f, 29400, 661.5f}};
    for (const auto& c : cases) {
        auto out = Resample(*clip, c.pitch);
        EXPECT_EQ(out.size(), c.frames) << c.pitch;
        EXPECT_NEAR(EstimateHz(out, 44100), c.hz, c.hz * 0.01f) << c.pitch;
        EXPECT_NEAR(Peak(out), 0.5f, 0.01f) << c.pitch;
    }
    // At pitch 1 and the clip's own rate the samples come back untouched.
    EXPECT_EQ(Resample(*clip, 1), clip->samples());
    // Into a 48 kHz device: the same second of sound, the same pitch.
    auto at48 = Resample(*clip, 1, 48000);
    EXPECT_EQ(at48.size(), 48000u);
    EXPECT_NEAR(EstimateHz(at48, 48000), 441, 441 * 0.01f);
}

TEST(Resample, ALoopingCursorWrapsWithoutAJump) {
    // Exactly 100 periods, so a seamless loop continues the sine across the wrap.
    auto clip = SineClip("loop", 441, 100.0f / 441.0f);
    PlaybackCursor cursor;
    cursor.loop = true;
    const double step = PlaybackCursor::Step(*clip, 1.37f, 44100);
    std::vector<float> out(3 * clip->frames());
    EXPECT_EQ(cursor.Render(*clip, step, out.data(), out.size()), out.size());
    EXPECT_FALSE(cursor.finished);
    float maxJump = 0;
    for (std::size_t i = 1; i < out.size(); ++i) maxJump = std::fmax(maxJump, std::fabs(out[i] - out[i - 1]));
    // The largest step of a 0.5-amplitude sine at 604 Hz is about 0.043 per sample.
    EXPECT_LT(maxJump, 0.05f);

    PlaybackCursor once;
    std::vector<float> tail(clip->frames() + 100, 1.0f);
    EXPECT_EQ(once.Render(*clip, 1.0, tail.data(), tail.size()), clip->frames());
    EXPECT_TRUE(once.finished);
    EXPECT_EQ(tail.back(), 0.0f);  // silence after the end, not stale data
}
