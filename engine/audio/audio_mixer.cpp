/*
 * Keeps the groups in one flat vector, each entry holding its parent's index, with Master at 0.
 * Exposed parameters store a group index too, and volume changes end in SetGroupVolume, which
 * clamps, stores and raises onChanged. Gain multiplies the linear volumes from a group up to
 * Master.
 */
#include "engine/audio/audio_mixer.hpp"

#include <cmath>
#include <utility>

#include "engine/audio/decibels.hpp"
#include "engine/core/log.hpp"

namespace engine {

AudioMixer::AudioMixer() {
    // Master is pushed by hand because AddGroup refuses a group whose parent does not exist yet.
    // It must stay first: Gain falls back to index 0.
    _groups.push_back({std::string(kMaster), -1, 0});
    AddGroup(std::string(kMusic));
    AddGroup(std::string(kSFX));
    ExposeParameter("MasterVolume", kMaster);
    ExposeParameter("MusicVolume", kMusic);
    ExposeParameter("SFXVolume", kSFX);
}

bool AudioMixer::AddGroup(std::string name, std::string_view parent) {
    const int p = FindGroup(parent);
    if (p < 0 || FindGroup(name) >= 0) {
        Log::Warning("[audio] mixer group '{}' not added (parent '{}' unknown or name taken)", name, parent);
        return false;
    }
    // The parent is already in the vector, so its index is lower than the new group's; this is
    // what makes the walk in Gain end.
    _groups.push_back({std::move(name), p, 0});
    return true;
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (std::size_t i = 0; i < _groups.size(); ++i)
        if (_groups[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AudioMixer::SetGroupVolume(std::string_view group, float dB) {
    const int g = FindGroup(group);
    if (g < 0 || std::isnan(dB)) {
        Log::Warning("[audio] mixer group volume refused: group '{}', {} dB", group, dB);
        return false;
    }
    // Below silence every value means the same, and above the ceiling nothing gets louder; storing
    // the clamped value keeps GetFloat honest about what is heard.
    if (dB < kSilenceDecibels) dB = kSilenceDecibels;
    if (dB > kMaxDecibels) dB = kMaxDecibels;
    _groups[static_cast<std::size_t>(g)].volumeDb = dB;
    // Raised after the store, so a listener that calls Gain reads the new volume.
    onChanged.Raise();
    return true;
}

float AudioMixer::groupVolume(std::string_view group) const {
    const int g = FindGroup(group);
    return g < 0 ? 0.0f : _groups[static_cast<std::size_t>(g)].volumeDb;
}

bool AudioMixer::ExposeParameter(std::string parameter, std::string_view group) {
    const int g = FindGroup(group);
    if (g < 0) {
        Log::Warning("[audio] cannot expose '{}': no mixer group '{}'", parameter, group);
        return false;
    }
    for (auto& p : _parameters)
        if (p.name == parameter) {
            // Exposing a known name again points it at the new group instead of adding a second
            // entry.
            p.group = g;
            return true;
        }
    _parameters.push_back({std::move(parameter), g});
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
    for (const auto& p : _parameters)
        if (p.name == parameter) return SetGroupVolume(_groups[static_cast<std::size_t>(p.group)].name, dB);
    Log::Warning("[audio] mixer has no exposed parameter '{}'", parameter);
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& dB) const {
    for (const auto& p : _parameters)
        if (p.name == parameter) {
            dB = _groups[static_cast<std::size_t>(p.group)].volumeDb;
            return true;
        }
    return false;
}

float AudioMixer::Gain(int group) const {
    if (group < 0 || group >= static_cast<int>(_groups.size())) group = 0;
    // With linear volumes of 0.5 for SFX and 0.5 for Master, the walk gives 0.25 and stops at
    // Master's parent, -1.
    float gain = 1.0f;
    for (int g = group; g >= 0; g = _groups[static_cast<std::size_t>(g)].parent)
        gain *= DecibelsToLinear(_groups[static_cast<std::size_t>(g)].volumeDb);
    return gain;
}

}  // namespace engine
