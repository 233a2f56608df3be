#pragma once
// The lobby's league badge: the current league's icon, its name and the player's place in it.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace gameplay {

class UI_LeagueDisplay : public engine::Component {
public:
    // The places of a league's table.
    static constexpr int kPlaces = 100;

    engine::Ref<engine::UIImage> _icon;
    engine::Ref<engine::Text> _txtName;
    engine::Ref<engine::Text> _txtRank;

    void Refresh();

protected:
    void Start() override;
};

}  // namespace gameplay
