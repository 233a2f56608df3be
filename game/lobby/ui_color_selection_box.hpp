#pragma once
// One colour of the shop's colour tab: a swatch, a lock while the colour is not unlocked and the
// mark on the colour the fighter wears. The boxes of one grid share a toggle group; tapping one
// tells the tab through onSelected.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "game/progress/so_player_color.hpp"

namespace engine {
class GameObject;
class Toggle;
class Transform;
class UIImage;
}  // namespace engine

namespace gameplay {

class UI_ColorSelectionBox : public engine::Component {
public:
    static inline engine::Event<UI_ColorSelectionBox*> onSelected;
    static inline UI_ColorSelectionBox* _markedBox = nullptr;

    static constexpr float kSize = 170;

    std::shared_ptr<SO_PlayerColor> soColor;
    engine::Ref<engine::UIImage> _icon;
    engine::Ref<engine::GameObject> _iconLock;
    engine::Ref<engine::GameObject> _iconMark;
    engine::Ref<engine::Toggle> _toggle;

    void OnTap();
    void SetSelection(bool on);
    void SetMark(bool on);
    // Stores the unlock, drops the lock with a pulse and offers the colour again.
    void Unlock();

    // A box for `color` under `parent` (named "color_" + id).
    static UI_ColorSelectionBox& Create(engine::Transform& parent, std::shared_ptr<SO_PlayerColor> color);
    static void ResetState();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void JoinGroup();
};

}  // namespace gameplay
