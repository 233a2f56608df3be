#pragma once
// The palette of fighter colours, one live instance kept across scenes. The palette is filled by
// its scene, or from the colour assets under "PlayerColors/" when the scene leaves it empty.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "game/progress/so_player_color.hpp"

namespace gameplay {

class PlayerColorManager : public engine::Component {
public:
    static inline PlayerColorManager* instance = nullptr;

    std::vector<std::shared_ptr<SO_PlayerColor>> playerColors;

    void LoadPalette(std::string_view folder = "PlayerColors");
    std::shared_ptr<SO_PlayerColor> GetPlayerColor(int id) const;
    // The colour of palette entry `id`; white (with a warning) when the palette has no such entry.
    Color GetColor(int id) const;
    // `len` distinct palette entries in random order, none with id `excludeID`. A palette with
    // fewer such entries gives them all, with a warning.
    std::vector<std::shared_ptr<SO_PlayerColor>> GetRandomPlayerColors(int len, int excludeID) const;
    std::vector<Color> GetRandomColors(int len, int excludeID) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace gameplay
