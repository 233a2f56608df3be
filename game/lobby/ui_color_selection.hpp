#pragma once
// The shop's colour tab: the palette as a grid of boxes. A tapped colour is tried on the lobby
// fighter at once; a locked one can be unlocked with a rewarded ad, a usable one applied. Leaving
// the tab puts the applied colour back on the fighter.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "game/progress/color.hpp"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace gameplay {

class Player;
class UI_ColorSelectionBox;

class UI_ColorSelection : public engine::Component {
public:
    engine::Ref<UI_ColorSelectionBox> _selectedBox;
    engine::Ref<engine::Button> _btnGetByAd;
    engine::Ref<engine::Button> _btnSetColor;
    const char* _sfxSetColor = "sfx_set_color";
    engine::Ref<Player> player;

    void OnSetColor();
    void OnUnlockByAd();

    const Color& colorToRestore() const { return _pColor; }

    // The tab under `parent` (the shop's bottom panel): one box per palette colour, centred in
    // the panel above `bottom`; the apply and unlock buttons go at the bottom of `buttons`.
    static UI_ColorSelection& Build(engine::Transform& parent, float bottom, engine::Transform& buttons);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSelected(UI_ColorSelectionBox* box);
    void Paint(const Color& c);
    Player* fighter();
    Color _pColor{1, 1, 1, 1};
    engine::Event<UI_ColorSelectionBox*>::Token _token = 0;
};

}  // namespace gameplay
