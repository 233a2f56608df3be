#pragma once
// A league's icon with its name under it ("Gold\nLeague"), reused by the free-play picker and the
// league popups. League numbers outside 1..10 show the nearest league.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/color.hpp"

namespace engine {
class Sprite;
class Text;
class UIImage;
}  // namespace engine

namespace gameplay {

class UI_LeagueIcon : public engine::Component {
public:
    engine::Ref<engine::UIImage> icon;
    engine::Ref<engine::Text> txtName;
    int league = 1;
    bool name2Lines = true;

    void SetLeague(int league);
    void SetColor(const engine::Color& iconColor, const engine::Color& textColor);

    // The league's picture; a plain disc (and one warning per league) when it is missing.
    static std::shared_ptr<engine::Sprite> Picture(int league);
    static int Clamped(int league);
    // Forgets which missing pictures were already reported (tests).
    static void ResetState();
};

}  // namespace gameplay
