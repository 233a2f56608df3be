#pragma once
// A material holder for a fighter's skin.
#include <memory>

namespace engine {
class Material;
}

namespace gameplay {

class PlayerSkin {
public:
    std::shared_ptr<engine::Material> material;

    static constexpr const char* kPath = "PlayerSkin/skin-000";
    // Every fighter has the same skin for now, whatever its id.
    static std::shared_ptr<const PlayerSkin> GetSkin(int playerID);
};

}  // namespace gameplay
