/*
 * Takes over the samples it is given, replaces a non-positive rate with 44100 and draws the id
 * from an atomic counter.
 */
#include "engine/audio/audio_clip.hpp"

#include <atomic>
#include <utility>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextClipId{1};
}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : _name(std::move(name)), _sampleRate(sampleRate > 0 ? sampleRate : 44100), _samples(std::move(samples)),
      _id(g_nextClipId.fetch_add(1)) {}

}  // namespace engine
