#pragma once
// One cell of the skill grid: the skill's card with its level, copies toward the next level and
// power, locked while no copy is owned. A tap selects the box (its description shows) and equips
// it into the screen's active slot, which a locked box refuses.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace gameplay {

class SkillInfo;
class UI_SkillCard;

class UI_SkillBox : public engine::Component {
public:
    static inline UI_SkillBox* activeSelection = nullptr;
    static inline UI_SkillBox* activeEquipped = nullptr;

    engine::Ref<engine::GameObject> _statsLock;
    engine::Ref<engine::GameObject> _statsLevel;
    engine::Ref<engine::UIImage> _lvBar;
    engine::Ref<engine::GameObject> _lbPow;
    engine::Ref<engine::GameObject> _inactiveMsk;
    engine::Ref<engine::Text> _lbPowText;
    engine::Ref<engine::Text> _lbLevel;
    engine::Ref<engine::Text> _txtBarProgress;
    engine::Ref<engine::Text> _lbLevelText;
    engine::Ref<engine::GameObject> _equipped;
    engine::Ref<engine::GameObject> _selected;
    engine::Ref<engine::GameObject> _warning;  // shown when the skill's template is missing
    engine::Event<SkillInfo*> onSelected;
    engine::Event<SkillInfo*> onEquipped;

    void SetCardInfo(SkillInfo* info);
    void UpdateInfo();
    void OnClick();
    void Select(bool notify);
    void Equip(bool notify);
    void UnEquip();
    bool isInfoUpdated();
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    SkillInfo* info() const { return _info; }
    UI_SkillCard* card();
    // Whether the box can go into a slot: a copy owned and a template to play.
    bool equippable() const;
    bool isLocked() const;

    // A box of `size` under `parent` (the box template).
    static UI_SkillBox& Create(engine::Transform& parent, engine::Vector2 size);
    static void ResetState();  // statics back to process start (tests)

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    SkillInfo* _info = nullptr;
    engine::Ref<UI_SkillCard> _card;
    engine::Ref<engine::Button> _button;
    bool _interactable = true;
    bool _missingTemplate = false;
    int _oldLv = -1;
    int _oldCount = -1;
    int _oldPow = -1;
    bool _isMax = false;
};

}  // namespace gameplay
