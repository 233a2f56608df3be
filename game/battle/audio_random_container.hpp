#pragma once
// Plays one of several clips at random on its own audio source, with an optional random volume
// factor and pitch: the fighters' grunts.
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace gameplay {

class AudioRandomContainer : public engine::Component {
public:
    struct ClipInfo {
        engine::AudioClipPtr clip;
        float volume = 1;
    };

    std::vector<ClipInfo> clips;
    bool randomVolume = false;
    float volumeMin = 1;
    float volumeMax = 1;
    bool randomPitch = false;
    float pitchMin = 1;
    float pitchMax = 1;

    void Play();

private:
    engine::Ref<engine::AudioSource> _source;
};

}  // namespace gameplay
