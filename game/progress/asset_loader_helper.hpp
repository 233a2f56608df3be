#pragma once
// Asynchronous loads by address from the app's asset catalogue. Each load completes on a later
// frame (through the main-thread queue) and calls back exactly once, with the loaded object or
// with none when the address has nothing (the resources log a warning).
#include <functional>
#include <memory>
#include <string>

#include "engine/io/resources.hpp"
#include "game/progress/so_player_color.hpp"

namespace gameplay {

class AssetLoaderHelper {
public:
    static constexpr const char* path_avatarImage = "AvatarImages/avatar_";

    static std::string AvatarImageAddress(int id);  // "AvatarImages/avatar_" + id + ".png"
    static std::string PlayerColorAddress(int id);  // "PlayerColors/color_" + id + ".asset"

    static void LoadAvatarImage(int id, std::function<void(std::shared_ptr<const engine::Image>)> callback);
    static void LoadPlayerColor(int id, std::function<void(std::shared_ptr<SO_PlayerColor>)> callback);

    // The catalogue: an address names a resource with its extension (".png" pictures, ".asset"
    // settings kept as JSON).
    static std::shared_ptr<const engine::Image> LoadImageNow(const std::string& address);
    static std::shared_ptr<SO_PlayerColor> LoadPlayerColorNow(const std::string& address);
};

}  // namespace gameplay
