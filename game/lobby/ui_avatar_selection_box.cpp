/*
 * Shows one avatar as usable, locked behind coins or locked behind an ad, by switching between
 * three buttons that share the same area. Create builds the widgets, SetSoAvatar binds the data,
 * and UpdateCondition derives the visible state from it. Taps on a locked box end in Get, which
 * unlocks and derives the state again; a tap on a usable one stores the avatar's id and selects
 * the box. The boxes share _lastSelected, through which a newly selected box clears the previous
 * one.
 */
#include "game/lobby/ui_avatar_selection_box.hpp"

#include "engine/anim/tween.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/hud/hud_art.hpp"
#include "game/lobby/ui_text_price.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/player_info.hpp"
#include "game/services/adz.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

// Any running tween is killed and the scale reset first, so a pulse cut short cannot leave the
// next one starting from an enlarged picture. The two yoyo loops take 0.25 s up and 0.25 s back.
void UI_AvatarSelectionBox::Pulse(engine::Transform& t) {
    engine::Tween::KillAll(&t);
    t.SetLocalScale(engine::Vector3(1));
    engine::Tween::Scale(t, 1.2f, 0.25f).SetEase(engine::Ease::OutSine).SetLoops(2, engine::LoopType::Yoyo);
}

UI_AvatarSelectionBox& UI_AvatarSelectionBox::Create(engine::Transform& parent) {
    auto& bg = UIStyle::PanelImage("avatar", parent, UIStyle::kPanelLight, {kWidth, kHeight});
    bg.raycastTarget = false;
    auto& box = bg.gameObject().AddComponent<UI_AvatarSelectionBox>();
    // The click handlers capture this Ref and test it before each call, instead of keeping a bare
    // reference to the box.
    engine::Ref<UI_AvatarSelectionBox> self = &box;

    // Face is laid over this larger panel and hides its middle, which leaves a gold border: (188 -
    // 164) / 2 = 12 units on each side.
    auto& frame = UIStyle::PanelImage("Selected", bg.transform(), UIStyle::kGold, {kWidth + 16, kHeight + 16});
    frame.raycastTarget = false;
    box._selectedBox = &frame.gameObject();
    auto& face = UIStyle::PanelImage("Face", bg.transform(), UIStyle::kPanelLight, {kWidth - 8, kHeight - 8});
    face.raycastTarget = false;

    // The picture in the battle HUD's round frame.
    auto& rim = UIStyle::Image("Rim", bg.transform(), UIStyle::kOutline, UIStyle::Disc(), {136, 136});
    UIStyle::Place(rim.rectTransform(), {0.5f, 1}, {0, -14}, {0.5f, 1});
    rim.raycastTarget = false;
    auto& picture = UIStyle::Image("Image", rim.transform(), engine::Color::white, UIStyle::Disc(), {122, 122});
    picture.raycastTarget = false;
    box.image = &picture;

    // Each of the three buttons covers the whole box, so the player taps the picture; only the
    // one that fits is up, with its mark at the bottom.
    auto fullBox = [&](const char* name) -> engine::Button& {
        auto& b = UIStyle::Button(name, bg.transform(), "", engine::Color::white.WithAlpha(0), {kWidth, kHeight});
        // Select disables the button of the chosen avatar; a white tint keeps the disabled state
        // from shading it.
        b.colors.disabledColor = engine::Color::white;
        return b;
    };
    const engine::Vector2 pillSize{kWidth - 24, 64};
    auto pill = [&](engine::Button& b, const engine::Color& color) -> engine::UIImage& {
        auto& p = UIStyle::PanelImage("Mark", b.transform(), color, pillSize);
        p.SetSprite(UIStyle::Pill());
        UIStyle::Place(p.rectTransform(), {0.5f, 0}, {0, 12}, {0.5f, 0});
        p.raycastTarget = false;
        return p;
    };

    auto& select = fullBox("BtnSelect");
    select.onClick.Add([self] {
        if (self) self->OnSetAvatar();
    });
    box._btnSelect = &select;

    auto& byAd = fullBox("BtnAd");
    auto& adPill = pill(byAd, UIStyle::kPurple);
    auto& adIcon = UIStyle::Image("Icon", adPill.transform(), engine::Color::white, HudArt::Icon("UI Icons/ad"), {56, 56});
    adIcon.raycastTarget = false;
    byAd.onClick.Add([self] {
        if (self) self->OnGetByAds();
    });
    box._btnAd = &byAd;

    auto& byCoins = fullBox("BtnCoins");
    auto& coinPill = pill(byCoins, UIStyle::kPanelDark);
    auto& priceText = UIStyle::Label("TxtPrice", coinPill.transform(), "", UIStyle::kSmall * 0.9f, UIStyle::kGold, true,
                                     engine::TextAnchor::MiddleCenter, pillSize);
    priceText.raycastTarget = false;
    auto& price = priceText.gameObject().AddComponent<UI_TextPrice>();
    price.colorNormal = UIStyle::kGold;
    price.colorNotEnoghtCoin = UIStyle::kRed;
    box._txtPrice = &price;
    byCoins.onClick.Add([self] {
        if (self) self->OnGetByCoins();
    });
    box._btnCoins = &byCoins;

    frame.gameObject().SetActive(false);
    return box;
}

// A null avatar leaves the widgets as they were; the tap handlers then return early.
void UI_AvatarSelectionBox::SetSoAvatar(std::shared_ptr<SO_PlayerAvatar> avatar) {
    _soAvatar = std::move(avatar);
    if (!_soAvatar) return;
    gameObject().SetName("avatar_" + std::to_string(_soAvatar->id));
    HudArt::SetAvatar(image.get(), _soAvatar->id);
    UpdateCondition();
}

// The unlock state or the chosen id may have changed while the box was off. Before an avatar is
// bound this does nothing.
void UI_AvatarSelectionBox::OnEnable() { UpdateCondition(); }

// Gives up the shared selection while hidden; OnEnable wins it back by comparing the avatar's id
// with the player's.
void UI_AvatarSelectionBox::OnDisable() { Unselect(); }

// _lastSelected is a raw pointer, so it must not outlive the box: the next Select would call
// Unselect through it.
void UI_AvatarSelectionBox::OnDestroy() {
    if (_lastSelected == this) _lastSelected = nullptr;
}

void UI_AvatarSelectionBox::UpdateCondition() {
    if (!_soAvatar) return;
    auto show = [](const engine::Ref<engine::Button>& b, bool on) {
        if (b) b->gameObject().SetActive(on);
    };
    if (_soAvatar->IsUseable()) {
        show(_btnSelect, true);
        show(_btnAd, false);
        show(_btnCoins, false);
        if (_soAvatar->id == PlayerInfo::avatarID())
            Select();
        else
            Unselect();
        if (image) image->SetColor(engine::Color::white);
        return;
    }
    show(_btnSelect, false);
    if (_selectedBox) _selectedBox->SetActive(false);
    // Every unlock condition other than Coins falls to the ad button, so a new kind of condition
    // needs its own case here.
    const bool coins = _soAvatar->unlockCondition == SO_PlayerAvatar::UnlockConditions::Coins;
    show(_btnAd, !coins);
    show(_btnCoins, coins);
    if (coins && _txtPrice) _txtPrice->SetPrice(_soAvatar->prices);
    // A locked picture is shown dimmed, so the usable ones stand out.
    if (image) image->SetColor(engine::Color(0.55f, 0.55f, 0.6f, 1));
}

// The previous box is unselected before _lastSelected moves here, since its Unselect clears the
// pointer. Selecting the same box twice is harmless: it skips itself.
void UI_AvatarSelectionBox::Select() {
    if (_btnSelect) _btnSelect->SetInteractable(false);
    if (_selectedBox) _selectedBox->SetActive(true);
    if (_lastSelected && _lastSelected != this) _lastSelected->Unselect();
    _lastSelected = this;
}

// Runs on boxes that were never selected too, so the shared pointer is cleared only when it names
// this one.
void UI_AvatarSelectionBox::Unselect() {
    if (_btnSelect) _btnSelect->SetInteractable(true);
    if (_selectedBox) _selectedBox->SetActive(false);
    if (_lastSelected == this) _lastSelected = nullptr;
}

void UI_AvatarSelectionBox::OnSetAvatar() {
    if (!_soAvatar || !_soAvatar->IsUseable() || _soAvatar->id == PlayerInfo::avatarID()) return;
    PlayerInfo::SetAvatarID(_soAvatar->id);
    Select();
}

void UI_AvatarSelectionBox::OnGetByAds() {
    if (!_soAvatar) return;
    engine::Ref<UI_AvatarSelectionBox> self = this;
    // The ad's answer comes through a callback, so the box is tested again then, and without a
    // reward nothing is unlocked.
    orvane::adz::Adz::ShowRewaredAd([self](bool rewarded) {
        if (rewarded && self) self->Get();
    });
}

void UI_AvatarSelectionBox::OnGetByCoins() {
    if (!_soAvatar) return;
    // The unlock depends on UseCoins returning true, so a refused payment leaves the avatar
    // locked.
    if (CoinManager::UseCoins(_soAvatar->prices, /*notEnoughCoinsNotify=*/true)) Get();
}

// Unlock comes first because UpdateCondition reads IsUseable to swap the buttons. Unlocking does
// not choose the avatar: the player still has to tap it.
void UI_AvatarSelectionBox::Get() {
    _soAvatar->Unlock();
    UpdateCondition();
    if (image) Pulse(image->transform());
}

}  // namespace gameplay
