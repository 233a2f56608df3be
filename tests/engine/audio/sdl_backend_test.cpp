// The device backend, run against SDL's own "disk" audio driver: it plays in real time into a
// file, so what the backend would send to a speaker can be read back and checked.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "audio_test_support.hpp"
#include "engine/audio/detail/master_limiter.hpp"
#include "engine/audio/sdl/create_audio_system.hpp"
#include "engine/audio/sdl/sdl_audio_system.hpp"
#include "engine/core/log.hpp"

using namespace engine;

namespace {
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : _name(name) { setenv(name, value.c_str(), 1); }
    ~ScopedEnv() { unsetenv(_name); }

private:
    const char* _name;
};

bool HasDiskDriver() {
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
        if (std::string(SDL_GetAudioDriver(i)) == "disk") return true;
    return false;
}

// Plays `clip` through the disk driver and returns the left channel of what was written.
std::vector<float> PlayToDisk(const AudioClipPtr& clip, float volume, float pitch, float sfxDb) {
    const std::string file = ::testing::TempDir() + "sb_audio_" + std::to_string(::getpid()) + ".raw";
    std::vector<float> left;
    int rate = 0;
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv out("SDL_DISKAUDIOFILE", file);
        std::string error;
        auto sdl = SdlAudioSystem::Open(error);
        if (!sdl) {
            ADD_FAILURE() << "disk driver did not open: " << error;
            return {};
        }
        rate = sdl->outputRate();
        sdl->mixer().SetFloat("SFXVolume", sfxDb);
        const VoiceId v = sdl->Play({clip, volume, pitch, false, "SFX"});
        EXPECT_NE(v, 0u);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (sdl->IsPlaying(v) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(sdl->IsPlaying(v)) << "the clip never reached its end";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::ifstream in(file, std::ios::binary);
    std::int16_t frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) left.push_back(frame[0] / 32768.0f);
    std::remove(file.c_str());
    EXPECT_EQ(rate, 44100);
    return left;
}

// The stretch from the first to the last sample above `threshold`.
std::pair<std::size_t, std::size_t> Sounding(const std::vector<float>& s, float threshold) {
    std::size_t first = s.size(), last = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::fabs(s[i]) > threshold) {
            first = std::min(first, i);
            last = i;
        }
    return {first, last};
}
}  // namespace

TEST(AudioBackend, HeadlessRunsUseTheNullBackendQuietly) {
    Log::ResetCounts();
    auto audio = CreateAudioSystem({.headless = true});
    EXPECT_EQ(audio->backendName(), "null");
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}

TEST(AudioBackend, WithNoDeviceSDLsDummyDriverTakesOverWithOneWarning) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    Log::ResetCounts();
    auto audio = CreateAudioSystem();
    EXPECT_EQ(audio->backendName(), "sdl");
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    // and the game goes on: plays are accepted and time out as usual
    EXPECT_NE(audio->Play({SineClip("x", 440, 0.1f)}), 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(AudioBackend, TheDeviceGetsTheClipAtItsPitchAndGroupVolume) {
    if (!HasDiskDriver()) GTEST_SKIP() << "this SDL has no disk audio driver";
    auto clip = SineClip("tone", 441, 0.3f);  // 0.5 amplitude
    auto out = PlayToDisk(clip, 0.8f, 2.0f, -6.0206f);
    ASSERT_FALSE(out.empty());
    auto [first, last] = Sounding(out, 0.01f);
    ASSERT_LT(first, last);
    // 0.3 s at pitch 2: 0.15 s, an octave up, at 0.5 x 0.8 x 0.5 (the group at -6 dB), mixed
    // with the master bus's headroom.
    EXPECT_NEAR(static_cast<float>(last - first) / 44100.0f, 0.15f, 0.005f);
    EXPECT_NEAR(EstimateHz(out, 44100, first, last), 882, 10);
    EXPECT_NEAR(Peak(out, first, last), 0.2f * MasterLimiter::kVoiceHeadroom, 0.01f);

    auto muted = PlayToDisk(clip, 0.8f, 1.0f, -80);
    ASSERT_FALSE(muted.empty());
    EXPECT_EQ(Peak(muted), 0.0f);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}
