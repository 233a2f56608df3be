/*
 * Shows one head item at a time on the character's eqm_head transform. Both SetEqm forms lead to
 * SetHeadEqm, which reuses a HeadItem already under the mount or creates one, and items are hidden
 * rather than destroyed so they can be worn again.
 */
#include "game/fighter/player_equipment.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/fighter/head_item.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_character.hpp"

namespace gameplay {

Player* PlayerEquipment::player() {
    if (!_player) _player = GetComponent<Player>();
    return _player;
}

void PlayerEquipment::SetEqm(int id) {
    // Zero or less changes nothing; taking an item off is RemoveEqm's work.
    if (id <= 0) return;
    if (auto eqm = Equipment::GetEquipment(id)) SetEqm(eqm);
}

void PlayerEquipment::SetEqm(std::shared_ptr<const Equipment> eqm) {
    if (!eqm) {
        engine::Log::Info("eqm null");
        return;
    }
    if (eqm->part == Equipment::Parts::Head) SetHeadEqm(eqm);
}

void PlayerEquipment::SetHeadEqm(std::shared_ptr<const Equipment> eqm) {
    Player* p = player();
    PlayerCharacter* character = p ? p->playerCharacter.get() : nullptr;
    engine::Transform* mount = character ? character->eqm_head : nullptr;
    // Without a character or mount, head keeps its old value too.
    if (!mount || !eqm) return;
    HeadItem* shown = nullptr;
    for (engine::Transform* child : mount->children()) {
        auto* item = child->gameObject().GetComponent<HeadItem>();
        if (item && item->itemId == eqm->id) {
            child->gameObject().SetActive(true);
            shown = item;
        } else if (child->gameObject().activeSelf()) {
            // Hides every other active child, not just head items.
            child->gameObject().SetActive(false);
        }
    }
    if (!shown) shown = &HeadItem::Create(eqm, *mount);
    head = eqm;
}

void PlayerEquipment::RemoveEqm(Equipment::Parts part) {
    if (part != Equipment::Parts::Head) return;
    Player* p = player();
    PlayerCharacter* character = p ? p->playerCharacter.get() : nullptr;
    if (character && character->eqm_head && head)
        for (engine::Transform* child : character->eqm_head->children())
            if (auto* item = child->gameObject().GetComponent<HeadItem>(); item && item->itemId == head->id)
                child->gameObject().SetActive(false);
    // Cleared last, since the search above needs its id, and also when no character exists.
    head = nullptr;
}

}  // namespace gameplay
