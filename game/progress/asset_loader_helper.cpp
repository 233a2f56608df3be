/*
 * Turns ids into addresses and addresses into resource paths, then loads what they name. The two
 * callback loads build the address at once and post a job that runs the matching immediate load,
 * so the reading itself also happens on the main thread.
 */
#include "game/progress/asset_loader_helper.hpp"

#include "engine/core/main_thread.hpp"

namespace gameplay {

namespace {
std::string WithoutExtension(const std::string& address, std::string_view ext) {
    // The length is checked first because the subtraction would wrap round for an address shorter
    // than the extension. "color_2.asset" becomes "color_2"; an address with another ending comes
    // back unchanged.
    if (address.size() >= ext.size() && address.compare(address.size() - ext.size(), ext.size(), ext) == 0)
        return address.substr(0, address.size() - ext.size());
    return address;
}
}  // namespace

std::string AssetLoaderHelper::AvatarImageAddress(int id) { return path_avatarImage + std::to_string(id) + ".png"; }

std::string AssetLoaderHelper::PlayerColorAddress(int id) {
    return "PlayerColors/color_" + std::to_string(id) + ".asset";
}

std::shared_ptr<const engine::Image> AssetLoaderHelper::LoadImageNow(const std::string& address) {
    return engine::Resources::LoadImage(WithoutExtension(address, ".png"));
}

std::shared_ptr<SO_PlayerColor> AssetLoaderHelper::LoadPlayerColorNow(const std::string& address) {
    std::string path = WithoutExtension(address, ".asset");
    auto j = engine::Resources::LoadJson(path);
    return j ? SO_PlayerColor::FromJson(*j, path) : nullptr;
}

void AssetLoaderHelper::LoadAvatarImage(int id, std::function<void(std::shared_ptr<const engine::Image>)> callback) {
    // The job owns its address and callback, so nothing of the caller's has to outlive this call.
    engine::MainThread::Post([address = AvatarImageAddress(id), callback = std::move(callback)] {
        auto image = LoadImageNow(address);
        if (callback) callback(image);
    });
}

void AssetLoaderHelper::LoadPlayerColor(int id, std::function<void(std::shared_ptr<SO_PlayerColor>)> callback) {
    engine::MainThread::Post([address = PlayerColorAddress(id), callback = std::move(callback)] {
        auto color = LoadPlayerColorNow(address);
        if (callback) callback(color);
    });
}

}  // namespace gameplay
