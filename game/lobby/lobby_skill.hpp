#pragma once
// The skill screen: the whole collection as a grid of boxes, the two skill slots (tap a slot, then
// a skill to put it there), the selected skill's description, the draw level, and the ten-skill
// draw paid with coins, free once a day, or for a rewarded ad. A draw deals its ten cards on the
// result screen; a tap then shows the summary of every skill that gained copies.
//
// Object paths (under "LobbyUI/Screens/SkillScreen"): TopBar/BtnBack; Slots/Slot1, Slots/Slot2;
// Grid/Viewport/Content/skill_<n> (the n-th
// skill of the collection); Draw/BtnSpin, Draw/BtnSpinFree, Draw/BtnSpinAd; tutorial
// (first visit; its button tutorial/BtnFreeDraw); the result screen "SkillGachaResultScreen" and
// the summary "SkillUpSummary" while they show.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace gameplay {

class SkillGachaResultScreen;
class SkillInfo;
class UI_SkillBox;
class UI_SkillIcon;
class UI_SkillUpSummaryScreen;

class LobbySkill : public engine::Component {
public:
    static constexpr const char* kBackButton = "BtnBack";
    static constexpr const char* kTutorial = "tutorial";
    static constexpr const char* kResultScreenName = "SkillGachaResultScreen";
    static constexpr const char* kRemotePrice = "skill_gacha_price";
    static constexpr int kDefaultPrice = 2500;
    // A price beyond this is a typo in the remote value, not a price.
    static constexpr int kMaxSanePrice = 1000000;
    static constexpr float kEquipVolume = 0.4f;
    static constexpr float kAdCheckSeconds = 1.0f;

    engine::Ref<UI_SkillUpSummaryScreen> _skillUpSummary;
    engine::Ref<engine::Transform> _skillGrid;
    engine::Ref<engine::Text> _gachaLvText;
    engine::Ref<engine::Text> _gachaLvProgressText;
    engine::Ref<engine::Text> _skillDescText;
    engine::Ref<engine::Text> _txtSpinCost;
    engine::Ref<engine::Text> _txtFreespinRemain;
    engine::Ref<engine::UIImage> _gachaLvBar;
    engine::Ref<engine::Button> _btnSpinAd;
    engine::Ref<engine::Button> _btnSpinFree;
    engine::Ref<engine::ScrollRect> _scroll;
    engine::Ref<engine::Transform> _resultParent;  // where result screens are created
    int _currentGachaPrice = kDefaultPrice;
    std::vector<engine::Ref<UI_SkillBox>> _boxList;
    static constexpr std::array<int, 24> _skillDispOrder = {1,  2,  3,  4, 5, 19, 23, 16, 13, 14, 15, 18,
                                                            11, 12, 21, 6, 7, 8,  9,  10, 20, 24, 17, 22};
    engine::Ref<SkillGachaResultScreen> _resultScreen;
    int _activeSlot = 1;
    std::array<engine::Ref<UI_SkillIcon>, 2> _slots;

    void OnSpin(bool isFree);
    void OnSpinAd();
    void OnSpinFree();
    void SelectSkillSlot(int i);
    void OnPressBack();

    void UpdateSkillInfos();
    void UpdateAllSkillBoxInfo();
    void UpdateGachaLv();
    UI_SkillBox* BoxOf(int skillId) const;
    int activeSlot() const { return _activeSlot; }
    int price() const { return _currentGachaPrice; }
    // The draw's coin price: the remote value, or the default for one that cannot be a price.
    static int ReadPrice();
    static std::string Description(const SkillInfo& info);

    // The screen under `root` (the lobby's "Lobby/SkillScreen" template).
    static void Build(engine::GameObject& root);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Gacha();
    void OnBoxSelected(SkillInfo* info);
    void OnBoxEquipped(SkillInfo* info);
    void ShowDescription(const SkillInfo* info);
    void ShowFreeSpin();
    void CheckSlots();
    engine::Routine SwapSlot(int active);
    engine::Routine WatchAdButton();
    engine::Routine HandleResult();

    engine::RoutineHandle _swapSlot;
    engine::RoutineHandle _adWatch;
    engine::RoutineHandle _resultHandling;
};

}  // namespace gameplay
