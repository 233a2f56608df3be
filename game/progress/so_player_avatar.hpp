#pragma once
// An avatar picture the player can choose. Definitions are content ("Avatars/avatar_" + id); only
// whether one was unlocked is saved, under "avatar_" + id.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gameplay {

class SO_PlayerAvatar {
public:
    enum class UnlockConditions { Free = 0, WatchAds = 1, Coins = 2 };

    int id = 1001;
    std::string sprite;  // resource path of the picture
    UnlockConditions unlockCondition = UnlockConditions::Free;
    int prices = 0;  // coins, used with Coins

    static std::string Key(int id) { return "avatar_" + std::to_string(id); }
    bool IsUseable() const;
    // Stores the unlock and reports it to analytics.
    void Unlock() const;

    static std::shared_ptr<SO_PlayerAvatar> FromJson(const nlohmann::json& j, std::string_view source);
    // Every avatar under "Avatars/", in id order (what the profile screen lists).
    static std::vector<std::shared_ptr<SO_PlayerAvatar>> LoadAll(std::string_view folder = "Avatars");
};

}  // namespace gameplay
