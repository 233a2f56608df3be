#pragma once
// What the arena knows of one kind of hazard: the name content calls it by, its template, how it
// sits on a piece of the arena, which values designers may tune (and their sane ranges) and the
// builder that makes the template from those values. Adding a hazard is its component, a builder
// registered under a name (HazardRegistry) and a row in Stages/stage_hazards naming it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace gameplay {

class HazardTuning;

enum class HazardMount {
    Face,   // stands on one face of its piece, its up pointing out of that face (fire, laser gun)
    Wrap,   // wraps a whole platform and fits itself to it, one per platform (electrified platform)
    Arena,  // belongs to the whole arena rather than to a piece (wind)
};

struct HazardTuningField {
    std::string key;
    float min;  // values outside [min, max] are refused: a negative damage heals, a zero time spins
    float max;
};

struct HazardType {
    std::string name;    // as content names it: "fire"
    std::string prefab;  // the template's resource path
    HazardMount mount = HazardMount::Face;
    std::vector<HazardTuningField> fields;
    // (low key, high key) pairs a value is drawn between; a pair set upside down is swapped.
    std::vector<std::pair<std::string, std::string>> ranges;
    std::function<void(engine::GameObject& root, const HazardTuning& tuning)> build;
};

}  // namespace gameplay
