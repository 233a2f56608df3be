#pragma once
// One head item in the shop's pages: its icon, a lock while its league is not beaten, the
// selection frame, the worn mark and the new mark. A tap tells the shop through evt_click.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/color.hpp"
#include "game/progress/equipment.hpp"

namespace engine {
class Button;
class GameObject;
class Sprite;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace gameplay {

class UI_ShopEqmBox : public engine::Component {
public:
    static inline UI_ShopEqmBox* last_selected = nullptr;
    static inline UI_ShopEqmBox* last_equiped = nullptr;
    static inline engine::Event<UI_ShopEqmBox*> evt_click;

    static constexpr float kSize = 146;
    static constexpr engine::Color kNoItemColor{0.5f, 0.5f, 0.5f, 1};
    static constexpr engine::Color kNotOwnedColor{0.7f, 0.7f, 0.7f, 1};

    engine::Ref<engine::UIImage> _icon;
    engine::Ref<engine::GameObject> _lbLock;
    engine::Ref<engine::GameObject> _selection;
    engine::Ref<engine::GameObject> _lbEquiped;
    engine::Ref<engine::GameObject> _lbNew;
    engine::Ref<engine::GameObject> _effGetItem;
    engine::Ref<engine::UIImage> _background;
    engine::Ref<engine::Button> _button;
    // The letter shown on the placeholder icon while the item's own icon is missing.
    engine::Ref<engine::Text> _initial;

    void SetEqm(int id);
    void SetState(Equipment::State state);
    void OnClick();
    void Selected();
    void UnSelected();
    void Equiped();
    void UnEquiped();
    // Reads the item's state again and shows it.
    void Refresh();
    // A locked item made available: the icon comes out of the dark with a small bounce.
    void Unlock();
    void ShowGetEffect();

    const std::shared_ptr<const Equipment>& eqm() const { return _eqm; }
    Equipment::State state() const { return _state; }
    int id() const { return _eqm ? _eqm->id : -1; }

    // A box under `parent`, empty until SetEqm.
    static UI_ShopEqmBox& Create(engine::Transform& parent, const std::string& name);
    // The shop icon of an item: its picture, or a neutral disc (one warning per run) while the
    // picture is missing.
    static std::shared_ptr<engine::Sprite> IconOf(const Equipment& eqm, bool& isPlaceholder);
    static void ResetState();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowEnabledLook();
    std::shared_ptr<const Equipment> _eqm;
    Equipment::State _state = Equipment::State::NoItem;
    bool _placeholderIcon = false;
};

}  // namespace gameplay
