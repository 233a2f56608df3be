/*
 * Drives the shop screen while it is open. OnEnable subscribes to box clicks and coin changes and
 * swaps the fighter's head anchor for a preview anchor; OnDisable undoes both. A click reaches
 * ShowSelection, which picks by the box's state what the preview, the details and the action row
 * show. The action buttons work on the static UI_ShopEqmBox::last_selected and test the item's
 * state again before acting. Equip and OnClick_UnEquip change the fighter, the saved PlayerInfo
 * and the lobby together. Pages are built in order on the first visit, because AddPage keeps a
 * running count of items.
 */
#include "game/lobby/lobby_shop.hpp"

#include <algorithm>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/fighter/head_item.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_character.hpp"
#include "game/fighter/player_equipment.hpp"
#include "game/hud/game_ui.hpp"
#include "game/hud/hud_art.hpp"
#include "game/lobby/game_lobby.hpp"
#include "game/lobby/lobby_names.hpp"
#include "game/lobby/ui_shop_eqm_box.hpp"
#include "game/lobby/ui_text_price.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/player_info.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/progress/skill_info.hpp"
#include "game/services/adz.hpp"
#include "game/services/firebase_event_manager.hpp"
#include "game/skill/skill_effects.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

namespace {
// Widgets that are not set are skipped, so callers can switch whole groups without testing each
// reference.
void SetShown(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->gameObject().SetActive(on);
}
void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}
}  // namespace

// --- saved flags and statics --------------------------------------------------------------------

int LobbyShop::firstSetEqm() { return engine::Prefs::GetInt(kFirstSetEqmKey, 0); }

// Clears the statics of the shop and of its boxes together, since the selected and worn boxes are
// shared through UI_ShopEqmBox rather than held here.
void LobbyShop::ResetState() {
    Instance = nullptr;
    UI_ShopEqmBox::ResetState();
}

void LobbyShop::TakeOffUnownedHeadItem() {
    const int id = PlayerInfo::eqm_head_id();
    // -1 stands for no head item; OnClick_UnEquip stores the same value.
    if (id == -1) return;
    if (Equipment::HasEqm(id) && Equipment::GetEquipmentState(id) == Equipment::State::Useable) return;
    engine::Log::Warning("[shop] the stored head item {} is not owned; it comes off", id);
    // The item and the skill in slot 0 are saved as a pair by Equip, so both are cleared;
    // otherwise the skill would stay without the item that brought it.
    PlayerInfo::SetEqm_head_id(-1);
    PlayerInfo::SetSkill_slot0(-1);
}

Player* LobbyShop::player() const { return GameLobby::Instance ? GameLobby::Instance->player() : nullptr; }

// Null when the lobby, the fighter, its character or the head transform is absent, so callers have
// to test the result.
engine::Transform* LobbyShop::HeadAnchor() const {
    Player* p = player();
    PlayerCharacter* character = p ? p->playerCharacter.get() : nullptr;
    return character ? character->eqm_head : nullptr;
}

// --- opening and closing ------------------------------------------------------------------------

void LobbyShop::Show() {
    gameObject().SetActive(true);
    if (Player* p = player()) {
        // The facing is read before the turn, because Close puts this value back.
        _pForward = p->facing();
        p->SetFaceDirection(kFaceCamera);
    }
}

void LobbyShop::OnEnable() {
    Instance = this;
    GotoEqmSelection();
    // The toggles are set without notifying, as GotoEqmSelection has just switched the groups and
    // the tab handlers need not run again.
    if (_tabEqm) _tabEqm->SetIsOnWithoutNotify(true);
    if (_tab) _tab->SetIsOnWithoutNotify(false);

    // The first item is marked new only until something has been worn for the first time (the flag
    // leaves 0 in Equip) and only while it is not owned.
    if (firstSetEqm() == 0 && Equipment::GetEquipmentState(kFirstItem) != Equipment::State::Useable)
        if (auto first = Equipment::GetEquipment(kFirstItem)) first->SetIsNew(true);

    // The preview anchor copies the head's placement, then the head itself is hidden, so that the
    // worn item and the item being tried on do not show at once.
    EnsurePreviewAnchor();
    Player* p = player();
    if (p) p->StopAiming();
    if (engine::Transform* head = HeadAnchor()) head->gameObject().SetActive(false);

    PlayerEquipment* equipment = p ? p->playerEquipment() : nullptr;
    if (equipment && equipment->head) {
        // OnClick_Equip falls back on this item when no box offers one. Taking the item off does
        // not reset it, so it can be put on again without a selection.
        _playerEqm = equipment->head;
        ShowOwned(*_playerEqm);
    } else {
        Preview(nullptr);
        SetText(_txtEqmName, "");
        SetText(_txtEqmDesc, kHint);
        ShowSkill(nullptr, false);
        ShowButtons(Mode::Nothing);
    }
    // A token of 0 means not subscribed. OnDisable sets it back to 0, so reopening the shop
    // subscribes once and a click is not handled twice.
    if (!_clickToken) _clickToken = UI_ShopEqmBox::evt_click.Add([this](UI_ShopEqmBox* box) { OnBoxClicked(box); });
    if (!_coinToken) _coinToken = CoinManager::onCoinUpdated.Add([this](int) { OnCoinsChanged(); });
    OnCoinsChanged();
}

void LobbyShop::Start() {
    // The template page only says how many boxes a page holds.
    if (pf_page) pf_page->SetActive(false);
    // AddPage has to run before the buttons are set: it decides _newPageAval, which says whether
    // there is a second page to go to.
    AddPage(1);
    if (_btnPrev) _btnPrev->SetInteractable(false);
    if (_btnNext) _btnNext->SetInteractable(_newPageAval);
    UpdatePageLabel();
}

void LobbyShop::Close() {
    // Deactivating comes first, so OnDisable has dropped the subscriptions and brought the real
    // head back before the lobby refreshes and the OnClose listeners run.
    gameObject().SetActive(false);
    if (Player* p = player()) p->SetFaceDirection(_pForward);
    if (GameLobby::Instance) GameLobby::Instance->UpdatePlayerEqm();
    OnClose.Raise();
    // The saved flag goes 0 (nothing worn yet), 1 (set by Equip), 2 (set here), so the tutorial
    // opens on the first close after an item was worn and not again.
    if (firstSetEqm() == 1) {
        engine::Prefs::SetInt(kFirstSetEqmKey, 2);
        GameUI::ShowSkillEqmTutorial({});
    }
}

void LobbyShop::OnDisable() {
    if (Instance == this) Instance = nullptr;
    // The selection is static and would outlive this screen, so it is dropped here; the next
    // opening starts from the worn item instead.
    if (UI_ShopEqmBox::last_selected) UI_ShopEqmBox::last_selected->UnSelected();
    if (_clickToken) UI_ShopEqmBox::evt_click.Remove(_clickToken);
    _clickToken = 0;
    if (_coinToken) CoinManager::onCoinUpdated.Remove(_coinToken);
    _coinToken = 0;
    // An ad poll still waiting would otherwise go on to switch a button of the closed shop.
    if (_adPoll.IsRunning()) StopRoutine(_adPoll);
    if (engine::Transform* head = HeadAnchor()) head->gameObject().SetActive(true);
    if (_eqmPreview) _eqmPreview->gameObject().SetActive(false);
    if (_tabEqm) _tabEqm->SetIsOnWithoutNotify(true);
    if (_tab) _tab->SetIsOnWithoutNotify(false);
}

void LobbyShop::OnDestroy() {
    OnClose.Clear();
    if (Instance == this) Instance = nullptr;
    // The anchor hangs under the fighter, beside its head, not under the shop, so destroying the
    // shop would not take it along.
    if (_eqmPreview) engine::Destroy(&_eqmPreview->gameObject());
}

void LobbyShop::GotoEqmSelection() {
    SetShown(_colorSelection, false);
    SetShown(_colorInfo, false);
    SetShown(_eqmSelection, true);
    SetShown(_eqmInfo, true);
}

void LobbyShop::GotoColorSelection() {
    // The action buttons act on the selected box, so no item stays selected while the colours are
    // shown.
    if (UI_ShopEqmBox::last_selected) UI_ShopEqmBox::last_selected->UnSelected();
    SetShown(_eqmSelection, false);
    SetShown(_eqmInfo, false);
    SetShown(_colorSelection, true);
    SetShown(_colorInfo, true);
}

void LobbyShop::OnCoinsChanged() {
    // Only the coin button depends on the balance; in the other modes a coin change leaves the row
    // as it is.
    if (_mode == Mode::Coins && _btnGet_Coins && _txtPrice) _btnGet_Coins->SetInteractable(_txtPrice->affordable());
}

// --- pages --------------------------------------------------------------------------------------

engine::GameObject* LobbyShop::Page(int p) const {
    if (!_pageContainer || p < 1) return nullptr;
    // Pages are found by name, \"Page1\" and up. The template is called \"PageTemplate\", so no
    // number can match it.
    engine::Transform* t = _pageContainer->Find("Page" + std::to_string(p));
    return t ? &t->gameObject() : nullptr;
}

// Builds page p and gives its boxes their items. Pages must be added in rising order, once each:
// ids come from p, but _count adds up over the calls. Returns false when no items are left or
// there is no container. Page 1 is built even with no items, so the pager has something to show.
bool LobbyShop::AddPage(int p) {
    if (p > 1 && !_newPageAval) return false;
    if (!_pageContainer) return false;
    const int slots = pf_page ? pf_page->transform().childCount() : kBoxesPerPage;
    engine::GameObject& page = BuildPage(*_pageContainer, "Page" + std::to_string(p), slots);
    page.SetActive(true);
    PlayerEquipment* equipment = player() ? player()->playerEquipment() : nullptr;
    const int worn = equipment && equipment->head ? equipment->head->id : -1;
    bool stopped = false;
    for (int i = 0; i < page.transform().childCount(); ++i) {
        auto* box = page.transform().GetChild(i)->gameObject().GetComponent<UI_ShopEqmBox>();
        if (!box) continue;
        _count += 1;
        // With 20 items and 16 boxes a page, page 1 ends at a count of 16 and page 2 stops at its
        // fifth box, where the count reaches 21. That box and the ones after it get no item.
        if (_count > totalEqms) {
            _newPageAval = false;
            stopped = true;
            break;
        }
        // Ids run on without gaps across pages: with 16 slots, the first box of page 2 is 16 * 1 +
        // 0 + 1001 = 1017.
        const int id = slots * (p - 1) + i + kFirstItem;
        box->SetEqm(id);
        if (id == worn) box->Equiped();
    }
    // When the last box takes the last item the loop does not stop early, so this comparison is
    // what closes the pager.
    if (!stopped) _newPageAval = _count < totalEqms;
    _totalPage += 1;
    return true;
}

void LobbyShop::NextPage() {
    const int next = _currentPageNumb + 1;
    // A page is built when it is first reached; later visits reuse the object. If none can be
    // built, the current page stays up.
    if (next > _totalPage && !AddPage(next)) return;
    if (engine::GameObject* current = Page(_currentPageNumb)) current->SetActive(false);
    _currentPageNumb = next;
    ShowPage(next, 1);
    if (_btnPrev) _btnPrev->SetInteractable(true);
    // Next goes dead only on the last built page with no items left; going back a page makes it
    // live again.
    if (_btnNext) _btnNext->SetInteractable(!(!_newPageAval && _currentPageNumb == _totalPage));
    UpdatePageLabel();
}

void LobbyShop::PrevPage() {
    if (_currentPageNumb <= 1) return;
    if (engine::GameObject* current = Page(_currentPageNumb)) current->SetActive(false);
    _currentPageNumb -= 1;
    ShowPage(_currentPageNumb, -1);
    if (_btnPrev) _btnPrev->SetInteractable(_currentPageNumb > 1);
    if (_btnNext) _btnNext->SetInteractable(true);
    UpdatePageLabel();
}

// The total is rounded up from the item count, not from the pages built so far: 16 items give 31 /
// 16 = 1 page, 17 give 32 / 16 = 2. With 0 items the division gives 0 and max lifts it to 1.
void LobbyShop::UpdatePageLabel() {
    SetText(_txtPage, std::to_string(_currentPageNumb) + " / " +
                          std::to_string(std::max(1, (totalEqms + kBoxesPerPage - 1) / kBoxesPerPage)));
}

void LobbyShop::ShowPage(int p, float direction) {
    engine::GameObject* page = Page(p);
    if (!page) return;
    page->SetActive(true);
    // One slide runs at a time. A page whose slide is cut short keeps its offset only until it is
    // shown again, as Slide sets the starting x itself.
    if (_slide.IsRunning()) StopRoutine(_slide);
    _slide = StartRoutine(Slide(engine::Ref<engine::Transform>(&page->transform()), direction));
}

engine::Routine LobbyShop::Slide(engine::Ref<engine::Transform> page, float direction) {
    auto* rt = page ? page->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) co_return;
    engine::Ref<engine::RectTransform> moving = rt;
    // Direction 1 starts the page 50 to the right, for Next, and -1 starts it 50 to the left, for
    // Prev.
    moving->SetAnchoredPosition({direction * kSlideFrom, moving->anchoredPosition().y});
    float t = 0;
    while (t < 1 && moving) {
        // Each frame covers the share t of the distance still left, and t itself grows, so the
        // page speeds up and then settles. With 0.02 s frames t rises by 0.2 and x goes 50, 40,
        // 24, 9.6, 1.92, 0.
        t += kSlideSpeed * engine::Time::deltaTime();
        const engine::Vector2 at = moving->anchoredPosition();
        moving->SetAnchoredPosition({at.x + (0 - at.x) * std::min(t, 1.0f), at.y});
        co_await engine::NextFrame();
    }
    if (moving) moving->SetAnchoredPosition({0, moving->anchoredPosition().y});
}

// --- selection ----------------------------------------------------------------------------------

void LobbyShop::ShowButtons(Mode mode) {
    // The unlock button has no mode of its own and is hidden in each of them; a locked item shows
    // it after this call.
    _mode = mode;
    SetShown(_btnUnlockByAd, false);
    SetShown(_btnGet_Coins, mode == Mode::Coins);
    SetShown(_btnGet_Ad, mode == Mode::Ad);
    SetShown(_btnEquip, mode == Mode::Equip);
    SetShown(_btnUnequip, mode == Mode::Unequip);
}

void LobbyShop::OnBoxClicked(UI_ShopEqmBox* box) {
    if (box) ShowSelection(*box);
}

void LobbyShop::ShowSelection(UI_ShopEqmBox& box) {
    const std::shared_ptr<const Equipment>& eqm = box.eqm();
    if (!eqm) return;
    engine::Log::Info("[shop] {}", eqm->eqm_name);
    SetShown(_btnUnlockByAd, false);
    // A poll started for the item selected before would otherwise enable the ad button while
    // another item is shown.
    if (_adPoll.IsRunning()) StopRoutine(_adPoll);
    switch (box.state()) {
        case Equipment::State::Lock:
            Preview(nullptr);
            SetText(_txtEqmName, "");
            SetText(_txtEqmDesc, "Beat the <color=#FEDC2F>" + RankManager::GetLeagueName(eqm->clear_league) +
                                     " League</color> to Unlock!");
            ShowSkill(nullptr, false);
            ShowButtons(Mode::Nothing);
            // Has to follow ShowButtons, which hides this button.
            SetShown(_btnUnlockByAd, true);
            break;
        case Equipment::State::Unlock:
            Preview(eqm.get());
            SetText(_txtEqmName, eqm->eqm_name);
            SetText(_txtEqmDesc, eqm->desc);
            ShowSkill(eqm.get(), false);
            // The sign of the price picks the way to get the item: above 0 costs coins, 0 costs a
            // rewarded ad, below 0 is free. GetItem splits on the same rule.
            if (eqm->prices > 0) {
                if (_txtPrice) _txtPrice->SetPrice(eqm->prices);
                ShowButtons(Mode::Coins);
                if (_btnGet_Coins) _btnGet_Coins->SetInteractable(CoinManager::totalCoins() >= eqm->prices);
            } else {
                ShowButtons(Mode::Ad);
                const bool byAd = eqm->prices == 0;
                SetShown(_lbBtnAd, byAd);
                SetShown(_lbBtnFree, !byAd);
                // A free item can be taken at once. An ad item waits for a loaded ad, and the poll
                // enables the button when one arrives.
                if (_btnGet_Ad) _btnGet_Ad->SetInteractable(!byAd || orvane::adz::Adz::IsRewaredAdAvailable());
                if (byAd && !orvane::adz::Adz::IsRewaredAdAvailable()) _adPoll = StartRoutine(WaitForRewardedAd());
            }
            break;
        case Equipment::State::Useable:
            ShowOwned(*eqm);
            break;
        case Equipment::State::NoItem:
            break;
    }
}

engine::Routine LobbyShop::WaitForRewardedAd() {
    while (!orvane::adz::Adz::IsRewaredAdAvailable()) co_await engine::WaitRealtime(kAdPollSeconds);
    if (_btnGet_Ad) _btnGet_Ad->SetInteractable(true);
}

void LobbyShop::ShowOwned(const Equipment& eqm) {
    Preview(&eqm);
    SetText(_txtEqmName, eqm.eqm_name);
    SetText(_txtEqmDesc, eqm.desc);
    ShowSkill(&eqm, true);
    PlayerEquipment* equipment = player() ? player()->playerEquipment() : nullptr;
    // Compared by id with what the fighter wears, so the row is right even when no box is
    // selected, as in OnEnable.
    const bool worn = equipment && equipment->head && equipment->head->id == eqm.id;
    ShowButtons(worn ? Mode::Unequip : Mode::Equip);
}

// A null item hides the panel. With known false the name and level are masked and the icon is
// hidden, so the skill is revealed only once the item is owned.
void LobbyShop::ShowSkill(const Equipment* eqm, bool known) {
    SetShown(_skillPanel, eqm != nullptr);
    if (!eqm) return;
    if (_skillIcon) {
        _skillIcon->gameObject().SetActive(known && eqm->skillID() > 0);
        if (known && eqm->skillID() > 0) _skillIcon->SetSprite(HudArt::Icon(SkillInfo::IconPath(eqm->skillID())));
    }
    SetText(_txtSkillName, known ? eqm->skillName() : "?????");
    SetText(_txtSkillLv, known ? "LV" + std::to_string(eqm->skillLevel) : "LV?");
}

// --- getting, unlocking, wearing ----------------------------------------------------------------

void LobbyShop::GetItem() {
    UI_ShopEqmBox* selected = UI_ShopEqmBox::last_selected;
    // Gained turns the state to Useable, so a second tap on an item already received ends here and
    // costs nothing.
    if (!selected || !selected->eqm() || selected->state() != Equipment::State::Unlock) return;
    const int price = selected->eqm()->prices;
    if (price > 0) {
        if (CoinManager::UseCoins(price, /*notEnoughCoinsNotify=*/true)) Gained(*selected, false);
    } else if (price < 0) {
        Gained(*selected, false);
    } else {
        engine::Ref<LobbyShop> self = this;
        engine::Ref<UI_ShopEqmBox> box = selected;
        orvane::adz::Adz::ShowRewaredAd([self, box](bool rewarded) {
            // The ad ends later, when the shop or the box may be gone, so both references are
            // tested before the item is given.
            if (rewarded && self && box) self->Gained(*box, true);
        });
    }
}

void LobbyShop::Gained(UI_ShopEqmBox& box, bool watchedAd) {
    const std::shared_ptr<const Equipment> eqm = box.eqm();
    if (!eqm) return;
    // The state changes before the box is refreshed, so that the refresh finds the item owned. The
    // item is not put on; the row offers Equip for that.
    eqm->SetState(Equipment::State::Useable);
    SetText(_txtEqmName, eqm->eqm_name);
    ShowSkill(eqm.get(), true);
    box.Refresh();
    box.ShowGetEffect();
    ShowButtons(Mode::Equip);
    orvane::firebase::FirebaseEventManager::GetEqm(eqm->id, watchedAd);
    SkillSound::Play(_sfxGetItem, kSfxVolume);
}

void LobbyShop::UnlockItemByAd() {
    UI_ShopEqmBox* selected = UI_ShopEqmBox::last_selected;
    if (!selected || !selected->eqm() || selected->state() != Equipment::State::Lock) return;
    engine::Ref<LobbyShop> self = this;
    engine::Ref<UI_ShopEqmBox> box = selected;
    // The one rewarded ad that pays out however it ends: the player asked to see the item.
    orvane::adz::Adz::ShowRewaredAd([self, box](bool) {
        if (!box) return;
        box->Unlock();
        // The player may have picked another box during the ad; the details are redrawn only if
        // this one is still selected.
        if (self && UI_ShopEqmBox::last_selected == box.get()) self->ShowSelection(*box);
    });
}

void LobbyShop::OnClick_Equip() {
    std::shared_ptr<const Equipment> eqm;
    // The item comes from the selected box, else from the box last worn, else from _playerEqm. The
    // last covers a worn item whose box has not been built because its page was never opened.
    UI_ShopEqmBox* box = UI_ShopEqmBox::last_selected ? UI_ShopEqmBox::last_selected : UI_ShopEqmBox::last_equiped;
    if (box && box->eqm())
        eqm = box->eqm();
    else
        eqm = _playerEqm;
    if (!eqm || eqm->state() != Equipment::State::Useable) return;
    // A box is marked only if the item came from it; with the _playerEqm fallback there is none to
    // mark.
    if (box && box->eqm() == eqm) box->Equiped();
    Equip(eqm);
    ShowButtons(Mode::Unequip);
}

void LobbyShop::Equip(const std::shared_ptr<const Equipment>& eqm) {
    Player* p = player();
    if (p)
        if (auto* equipment = p->playerEquipment()) equipment->SetEqm(eqm);
    // Id and skill are saved before the lobby refreshes, and always as a pair, which is what
    // TakeOffUnownedHeadItem and OnClick_UnEquip clear.
    PlayerInfo::SetEqm_head_id(eqm->id);
    PlayerInfo::SetSkill_slot0(eqm->skillID());
    if (GameLobby::Instance) GameLobby::Instance->UpdatePlayerEqm();
    _playerEqm = eqm;
    if (firstSetEqm() == 0) engine::Prefs::SetInt(kFirstSetEqmKey, 1);
    // Previewing first creates the anchor if needed, and the effect is then played at its
    // position.
    Preview(eqm.get());
    if (_eqmPreview) {
        if (engine::GameObject* fx = SkillEffects::Show(_effEquiped, _eqmPreview->position(), engine::kIdentity))
            fx->SetName("EffEquiped");
    }
    SkillSound::Play(_sfxEquiped, kSfxVolume);
}

void LobbyShop::OnClick_UnEquip() {
    if (Player* p = player())
        if (auto* equipment = p->playerEquipment()) equipment->RemoveEqm(Equipment::Parts::Head);
    PlayerInfo::SetSkill_slot0(-1);
    PlayerInfo::SetEqm_head_id(-1);
    if (GameLobby::Instance) GameLobby::Instance->UpdatePlayerEqm();
    Preview(nullptr);
    SkillSound::Play(_sfxRemove, kSfxVolume);
    ShowButtons(Mode::Equip);
    if (UI_ShopEqmBox::last_equiped) UI_ShopEqmBox::last_equiped->UnEquiped();
}

// --- preview ------------------------------------------------------------------------------------

void LobbyShop::EnsurePreviewAnchor() {
    // Created once and reused. Without a fighter it stays unset, and the next Preview tries again.
    if (_eqmPreview) return;
    engine::Transform* head = HeadAnchor();
    if (!head) return;
    auto& anchor = engine::GameObject::Create(kPreviewName);
    anchor.SetLayer(head->gameObject().layer());
    // A sibling of the head rather than a child, so hiding the head does not hide the preview with
    // it.
    anchor.transform().SetParent(head->parent(), false);
    anchor.transform().SetLocalPositionAndRotation(head->localPosition(), head->localRotation());
    anchor.transform().SetLocalScale(head->localScale());
    _eqmPreview = &anchor.transform();
}

void LobbyShop::Preview(const Equipment* eqm) {
    EnsurePreviewAnchor();
    if (!_eqmPreview) return;
    if (!eqm) {
        _eqmPreview->gameObject().SetActive(false);
        return;
    }
    _eqmPreview->gameObject().SetActive(true);
    bool found = false;
    // Items tried before stay under the anchor, switched off. The loop turns on the one with this
    // id and turns the others off, so a model is created only the first time its item is shown.
    for (engine::Transform* child : _eqmPreview->children()) {
        auto* item = child->gameObject().GetComponent<HeadItem>();
        const bool match = item && item->itemId == eqm->id;
        child->gameObject().SetActive(match);
        found = found || match;
    }
    if (found) return;
    if (auto shared = Equipment::GetEquipment(eqm->id)) {
        HeadItem& item = HeadItem::Create(shared, *_eqmPreview);
        item.gameObject().SetName("eqm" + std::to_string(eqm->id));
    }
}

}  // namespace gameplay
