#pragma once
// Puts the worn head item on the fighter's model, at the head attachment point.
#include <memory>

#include "engine/core/component.hpp"
#include "game/progress/equipment.hpp"

namespace gameplay {

class Player;

class PlayerEquipment : public engine::Component {
public:
    std::shared_ptr<const Equipment> head;  // the worn head item

    Player* player();
    void SetEqm(int id);
    void SetEqm(std::shared_ptr<const Equipment> eqm);
    void SetHeadEqm(std::shared_ptr<const Equipment> eqm);
    void RemoveEqm(Equipment::Parts part);
    std::shared_ptr<const Equipment> GetEquipment(int id) const { return Equipment::GetEquipment(id); }

private:
    Player* _player = nullptr;
};

}  // namespace gameplay
