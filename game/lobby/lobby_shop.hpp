#pragma once
// The shop: head items on the first tab, fighter colours on the second. Items come page by page
// as boxes; tapping one previews it on the lobby fighter (turned towards the camera), shows its
// name and skill and offers what fits: unlock it with an ad (league not beaten yet), buy it with
// coins, take it for free or for an ad, wear it or take it off. The lobby does not watch the
// shop: it subscribes to OnClose and returns to its main view when the shop closes.
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "game/progress/equipment.hpp"

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
class Transform;
class UIImage;
}  // namespace engine

namespace gameplay {

class Player;
class UI_ShopEqmBox;
class UI_TextPrice;

class LobbyShop : public engine::Component {
public:
    static inline LobbyShop* Instance = nullptr;  // the open shop

    // What the action row offers (ShowButtons).
    enum class Mode { Nothing = 0, Coins = 1, Ad = 2, Equip = 3, Unequip = 4 };

    static constexpr const char* kFirstSetEqmKey = "first_set_eqm";
    static constexpr const char* kEqmTutorial = "Tutorials/ui_skill_eqm_clip";
    static constexpr const char* kPreviewName = "eqm_preview";
    static constexpr int kFirstItem = 1001;
    static constexpr int kBoxesPerPage = 16;
    static inline const engine::Vector3 kFaceCamera{0.5f, 0, -1};
    static constexpr float kSfxVolume = 0.5f;
    static constexpr float kAdPollSeconds = 1.0f;
    static constexpr float kSlideFrom = 50;
    static constexpr float kSlideSpeed = 10;

    int totalEqms = Equipment::totals;
    engine::Ref<engine::GameObject> _eqmSelection;
    engine::Ref<engine::GameObject> _colorSelection;
    engine::Ref<engine::Toggle> _tab;
    engine::Ref<engine::Toggle> _tabEqm;
    engine::Ref<engine::Text> _txtEqmName;
    engine::Ref<engine::Text> _txtEqmDesc;
    engine::Ref<UI_TextPrice> _txtPrice;
    engine::Ref<engine::GameObject> _lbBtnAd;
    engine::Ref<engine::GameObject> _lbBtnFree;
    engine::Ref<engine::GameObject> _skillPanel;
    engine::Ref<engine::UIImage> _skillIcon;
    engine::Ref<engine::Text> _txtSkillName;
    engine::Ref<engine::Text> _txtSkillLv;
    engine::Ref<engine::Button> _btnGet_Ad;
    engine::Ref<engine::Button> _btnGet_Coins;
    engine::Ref<engine::Button> _btnEquip;
    engine::Ref<engine::Button> _btnUnequip;
    engine::Ref<engine::Button> _btnPrev;
    engine::Ref<engine::Button> _btnNext;
    engine::Ref<engine::Button> _btnUnlockByAd;
    engine::Ref<engine::GameObject> pf_page;
    engine::Ref<engine::Transform> _pageContainer;
    engine::Ref<engine::Text> _txtPage;
    // The item's name, description, skill and actions: shown with the equipment tab only.
    engine::Ref<engine::GameObject> _eqmInfo;
    // The colour tab's part of the column (its apply and unlock buttons).
    engine::Ref<engine::GameObject> _colorInfo;
    static constexpr const char* kHint = "Tap an item to try it on your fighter.";
    // The balance while the shop covers the lobby's coin panel.
    const char* _sfxEquiped = "sfx_equip";
    const char* _sfxRemove = "sfx_remove";
    const char* _sfxGetItem = "sfx_get_item";
    // The sparkle played at the fighter's head when an item goes on.
    const char* _effEquiped = "Skills/Effects/metal_shine";

    engine::Event<> OnClose;

    void Show();
    void Close();
    void NextPage();
    void PrevPage();
    void GetItem();
    void UnlockItemByAd();
    void OnClick_Equip();
    void OnClick_UnEquip();
    void GotoEqmSelection();
    void GotoColorSelection();
    // The lobby fighter the shop previews items on.
    Player* player() const;

    void ShowButtons(Mode mode);
    Mode mode() const { return _mode; }
    int currentPage() const { return _currentPageNumb; }
    int totalPages() const { return _totalPage; }
    // The page objects built so far (1-based), for the pager and tests.
    engine::GameObject* Page(int p) const;

    // At lobby start: a stored head item the player does not own comes off, with a warning.
    static void TakeOffUnownedHeadItem();
    static int firstSetEqm();
    static void ResetState();

    // A page of `slots` empty boxes in a 4-column grid.
    static engine::GameObject& BuildPage(engine::Transform& container, const std::string& name, int slots);
    // The screen's template ("Lobby/Shop").
    static void Build(engine::GameObject& root);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool AddPage(int p);
    void ShowPage(int p, float direction);
    engine::Routine Slide(engine::Ref<engine::Transform> page, float direction);
    engine::Routine WaitForRewardedAd();
    void OnBoxClicked(UI_ShopEqmBox* box);
    void ShowSelection(UI_ShopEqmBox& box);
    void ShowOwned(const Equipment& eqm);
    void ShowSkill(const Equipment* eqm, bool known);
    void Equip(const std::shared_ptr<const Equipment>& eqm);
    void Gained(UI_ShopEqmBox& box, bool watchedAd);
    void Preview(const Equipment* eqm);
    void EnsurePreviewAnchor();
    void OnCoinsChanged();
    void UpdatePageLabel();

    engine::Transform* HeadAnchor() const;

    int _currentPageNumb = 1;
    int _totalPage = 0;
    bool _newPageAval = true;
    std::shared_ptr<const Equipment> _playerEqm;
    engine::Ref<engine::Transform> _eqmPreview;
    int _count = 0;
    engine::Vector3 _pForward{1, 0, 0};
    Mode _mode = Mode::Nothing;
    bool _started = false;
    engine::Event<UI_ShopEqmBox*>::Token _clickToken = 0;
    engine::Event<int>::Token _coinToken = 0;
    engine::RoutineHandle _adPoll;
    engine::RoutineHandle _slide;
};

}  // namespace gameplay
