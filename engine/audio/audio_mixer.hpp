#pragma once
// AudioMixer: named groups in a tree under "Master", each with a volume in decibels, and exposed
// parameters that name a group's volume ("SFXVolume" drives the "SFX" group). A voice sounds at its
// own volume times the gain of its group and of every group above it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.hpp"

namespace engine {

class AudioMixer {
public:
    static constexpr std::string_view kMaster = "Master";
    static constexpr std::string_view kMusic = "Music";
    static constexpr std::string_view kSFX = "SFX";

    // Master, with Music and SFX under it, exposed as "MasterVolume", "MusicVolume", "SFXVolume".
    AudioMixer();

    // Adds a group under `parent`; false (and a log line) when the name is taken or the parent unknown.
    bool AddGroup(std::string name, std::string_view parent = kMaster);
    // -1 for an unknown group.
    int FindGroup(std::string_view name) const;
    const std::string& groupName(int index) const { return _groups.at(static_cast<std::size_t>(index)).name; }
    bool SetGroupVolume(std::string_view group, float dB);
    float groupVolume(std::string_view group) const;  // dB; 0 for an unknown group

    // Makes `parameter` a name for `group`'s volume.
    bool ExposeParameter(std::string parameter, std::string_view group);
    // Sets an exposed parameter in dB. An unknown parameter or a value that is not a number is
    // refused with a log line and changes nothing.
    bool SetFloat(std::string_view parameter, float dB);
    bool GetFloat(std::string_view parameter, float& dB) const;

    // Linear gain of a group: its own times that of every group above it. Unknown groups read as
    // Master, so a typo never silences a sound on its own.
    float Gain(int group) const;
    float Gain(std::string_view group) const { return Gain(FindGroup(group)); }

    // Raised after any volume changes, so playing voices follow at once.
    Event<> onChanged;

private:
    struct Group {
        std::string name;
        int parent;  // -1 for Master
        float volumeDb = 0;
    };
    struct Parameter {
        std::string name;
        int group;
    };
    std::vector<Group> _groups;
    std::vector<Parameter> _parameters;
};

}  // namespace engine
