#pragma once
// A fighter colour of the palette. Its definition is content ("PlayerColors/color_" + id); only
// whether it was unlocked is saved, under "color_" + id.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/progress/color.hpp"

namespace gameplay {

class SO_PlayerColor {
public:
    enum class UnlockConditions { Free = 0, WatchAds = 1, Coins = 2 };

    int id = 1001;
    Color color{1, 1, 1, 1};
    UnlockConditions unlockCondition = UnlockConditions::Free;
    int prices = 0;

    static std::string Key(int id) { return "color_" + std::to_string(id); }
    bool IsUseable() const;
    // Stores the unlock and reports it to analytics.
    void Unlock() const;

    // The colour asset's data; a member of the wrong type keeps its default, with a warning.
    static std::shared_ptr<SO_PlayerColor> FromJson(const nlohmann::json& j, std::string_view source);
};

}  // namespace gameplay
