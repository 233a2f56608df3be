/*
 * Builds a character from a JSON resource: Load fetches the JSON and FromJson fills in the fields.
 * Both return null on failure, so callers must check.
 */
#include "game/progress/character.hpp"

#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"
#include "game/progress/json_fields.hpp"

namespace gameplay {

std::shared_ptr<const Character> Character::Load(std::string_view resourcePath) {
    auto j = engine::Resources::LoadJson(resourcePath);
    if (!j) return nullptr;
    auto c = FromJson(*j, resourcePath);
    // Set only here, so a character made directly through FromJson has an empty path. The roster
    // writes this path into its save file.
    if (c) c->resourcePath = std::string(resourcePath);
    return c;
}

std::shared_ptr<Character> Character::FromJson(const nlohmann::json& j, std::string_view source) {
    if (!j.is_object()) {
        engine::Log::Warning("[character data] {} is not an object", source);
        return nullptr;
    }
    // Starts with the defaults of the class, 4 for each stat and -1 for the skill, before the
    // fields are read over them.
    auto c = std::make_shared<Character>();
    content::Read(j, "name", c->name, source);
    content::Read(j, "iconSprite", c->iconSprite, source);
    content::Read(j, "iconSprite2", c->iconSprite2, source);
    content::Read(j, "playerCharacter", c->playerCharacter, source);
    content::Read(j, "attackEffect", c->attackEffect, source);
    content::Read(j, "ledgeGrabOffset", c->ledgeGrabOffset, source);
    content::Read(j, "hp", c->hp, source);
    content::Read(j, "power", c->power, source);
    content::Read(j, "speed", c->speed, source);
    content::Read(j, "shield", c->shield, source);
    content::Read(j, "chargeSpeed", c->chargeSpeed, source);
    content::Read(j, "weight", c->weight, source);
    content::Read(j, "skill", c->skill, source);
    return c;
}

}  // namespace gameplay
