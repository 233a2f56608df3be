#pragma once
// AudioClip: a short piece of sound held in memory, mono float samples in [-1, 1]. Every clip of
// the game is synthesised at start-up (see SoundBank), so there is no decoder here. Mono is
// enough: the effects come from the middle of a phone held upright and the music is mixed centred.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    std::size_t frames() const { return _samples.size(); }
    float length() const { return static_cast<float>(static_cast<double>(_samples.size()) / _sampleRate); }
    const std::vector<float>& samples() const { return _samples; }
    // Unique for the process; backends may key caches on it.
    std::uint64_t id() const { return _id; }

private:
    std::string _name;
    int _sampleRate;
    std::vector<float> _samples;
    std::uint64_t _id;
};

// Clips are shared: the bank keeps them, sources and playing voices hold them while they sound.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
