#pragma once
// Helpers for the audio tests: a clean engine with a recording null backend installed, clips made
// on the spot, and a pitch estimate from zero crossings.
#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/null/null_audio_system.hpp"
#include "tests/support/engine_test.hpp"

class AudioTest : public test_support::EngineTest {
protected:
    void SetUp() override {
        test_support::EngineTest::SetUp();
        engine::AudioSystem::Set(&audio);
    }
    engine::NullAudioSystem audio;
};

inline engine::AudioClipPtr SineClip(std::string name, float hz, float seconds, int rate = 44100) {
    std::vector<float> s(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / static_cast<float>(rate));
    return std::make_shared<engine::AudioClip>(std::move(name), rate, std::move(s));
}

// Upward zero crossings per second over [from, to) of the samples.
inline float EstimateHz(const std::vector<float>& s, int rate, std::size_t from = 0, std::size_t to = 0) {
    if (to == 0 || to > s.size()) to = s.size();
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    return static_cast<float>(crossings) * static_cast<float>(rate) / static_cast<float>(to - from);
}

inline float Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = 0) {
    if (to == 0 || to > s.size()) to = s.size();
    float p = 0;
    for (std::size_t i = from; i < to; ++i) p = std::fmax(p, std::fabs(s[i]));
    return p;
}
