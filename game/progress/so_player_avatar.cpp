/*
 * Turns avatar content into objects sorted by id and answers whether one may be used. The
 * definition comes from JSON, while the unlock is a stored 1 under Key(id), written by Unlock and
 * read by IsUseable, so changing an id detaches its saved unlock.
 */
#include "game/progress/so_player_avatar.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/io/prefs.hpp"
#include "engine/io/resources.hpp"
#include "game/progress/json_fields.hpp"
#include "game/progress/progress_hooks.hpp"

namespace gameplay {

bool SO_PlayerAvatar::IsUseable() const {
    return unlockCondition == UnlockConditions::Free || engine::Prefs::GetInt(Key(id), 0) == 1;
}

// Takes no coins and does not look at unlockCondition; the caller settles the price first.
void SO_PlayerAvatar::Unlock() const {
    engine::Prefs::SetInt(Key(id), 1);
    ProgressHooks::LogEvent("ad_reward_avatarunlock");
}

std::shared_ptr<SO_PlayerAvatar> SO_PlayerAvatar::FromJson(const nlohmann::json& j, std::string_view source) {
    if (!j.is_object()) {
        engine::Log::Warning("[progress] avatar {} is not an object", source);
        return nullptr;
    }
    auto a = std::make_shared<SO_PlayerAvatar>();
    content::Read(j, "id", a->id, source);
    content::Read(j, "sprite", a->sprite, source);
    content::ReadEnum(j, "unlockCondition", a->unlockCondition, 2, source);
    content::Read(j, "prices", a->prices, source);
    return a;
}

std::vector<std::shared_ptr<SO_PlayerAvatar>> SO_PlayerAvatar::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<SO_PlayerAvatar>> out;
    for (const auto& path : engine::Resources::List(folder))
        if (auto j = engine::Resources::LoadJson(path))
            if (auto a = FromJson(*j, path)) out.push_back(std::move(a));
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    return out;
}

}  // namespace gameplay
