#pragma once
// A worn head item's look under the head attachment point, built from the primitives its data
// describes ("HeadLooks/eqm" + id): boxes, spheres, capsules and cylinders with colours.
#include <memory>

#include "engine/core/component.hpp"

namespace gameplay {

class Equipment;

class HeadItem : public engine::Component {
public:
    int itemId = 0;
    std::shared_ptr<const Equipment> equipment;

    static constexpr const char* kLookFolder = "HeadLooks/eqm";
    // A new object under `parent` showing the item; a missing or broken look falls back to a plain
    // band in a colour of the item's id, with a warning line.
    static HeadItem& Create(std::shared_ptr<const Equipment> eqm, engine::Transform& parent);
};

}  // namespace gameplay
