/*
 * Parses a palette colour from JSON and joins its unlock condition with a saved flag. Unlock
 * writes 1 under Key(id) and IsUseable looks for exactly that value, so both must keep using the
 * same key.
 */
#include "game/progress/so_player_color.hpp"

#include "engine/core/log.hpp"
#include "engine/io/prefs.hpp"
#include "game/progress/json_fields.hpp"
#include "game/progress/progress_hooks.hpp"

namespace gameplay {

bool SO_PlayerColor::IsUseable() const {
    // A Free colour passes without a store lookup; with no stored value the fallback 0 means
    // locked.
    return unlockCondition == UnlockConditions::Free || engine::Prefs::GetInt(Key(id), 0) == 1;
}

void SO_PlayerColor::Unlock() const {
    engine::Prefs::SetInt(Key(id), 1);
    ProgressHooks::LogEvent("ad_reward_colorunlock");
}

std::shared_ptr<SO_PlayerColor> SO_PlayerColor::FromJson(const nlohmann::json& j, std::string_view source) {
    if (!j.is_object()) {
        engine::Log::Warning("[progress] colour {} is not an object", source);
        return nullptr;
    }
    auto c = std::make_shared<SO_PlayerColor>();
    content::Read(j, "id", c->id, source);
    content::Read(j, "color", c->color, source);
    content::ReadEnum(j, "unlockCondition", c->unlockCondition, 2, source);
    content::Read(j, "prices", c->prices, source);
    return c;
}

}  // namespace gameplay
