/*
 * Each UpdateBar call moves the bar to its fighter, sets the green fill from current HP, lets the
 * red fill drift after it and redraws the dash blocks. UpdatePosition projects the fighter's world
 * point into the parent rect. When that point leaves the camera's view, it pins the bar inside the
 * edge and swaps the base bar for the arrow and icon. SetPlayer must come first, since the update
 * methods return early without a player.
 */
#include "game/hud/ui_player_hp_bar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/rect_transform_utility.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/core/time.hpp"
#include "game/battle/game_play.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_state.hpp"
#include "game/hud/hud_art.hpp"

namespace gameplay {

namespace {
bool Same(const engine::Vector3& a, const engine::Vector3& b) { return engine::SqrMagnitude(a - b) < 1e-10f; }
void Show(const engine::Ref<engine::UIImage>& img, bool on) {
    if (img) img->gameObject().SetActive(on);
}
bool Shown(const engine::Ref<engine::UIImage>& img) { return img && img->gameObject().activeSelf(); }
}  // namespace

void UI_PlayerHPBar::Awake() {
    _rect = GetComponent<engine::RectTransform>();
    Show(_offscreenMark, false);
    _greenBarRoot = _rect ? _rect->parentRect() : nullptr;
}

void UI_PlayerHPBar::SetPlayer(Player* player, const std::string& name) {
    _player = player;
    if (!player) return;
    _prevHp = player->state().stats_maxHP();
    if (_greenBar) _greenBar->SetFillAmount(1);
    if (_redBar) _redBar->SetFillAmount(0);
    if (_nameText) {
        _nameText->gameObject().SetActive(true);
        _nameText->SetText(name);
    }
    // Each dash fills an equal share, so three dashes give 1/3 each; a fighter with none gets 0
    // instead of a division by zero.
    _stmBlockSize = player->m_MaxDashCount > 0 ? 1.0f / player->m_MaxDashCount : 0.0f;
    if (GamePlay::Instance) StartRoutine(HideNameWhenPlaying());
}

engine::Routine UI_PlayerHPBar::HideNameWhenPlaying() {
    // A vanished GamePlay also ends the wait, so the routine can't hang on a battle that is gone.
    co_await engine::WaitUntil([] { return !GamePlay::Instance || GamePlay::Instance->isPlay(); });
    SetShowName(false);
}

void UI_PlayerHPBar::SetColor(const engine::Color& c) {
    if (_greenBar) _greenBar->SetColor(c);
    if (_redBar) _redBar->SetColor(engine::Lerp(c, engine::Color::black, 0.5f));
    if (_offscreenMark) _offscreenMark->SetColor(c);
    if (_stmBar) _stmBar->SetColor(engine::Lerp(c, engine::Color::white, 0.35f));
    transform().SetLocalScale(engine::Vector3(1));
}

void UI_PlayerHPBar::SetAvatar(int avatarID) { HudArt::SetAvatar(_avatarImage.get(), avatarID); }

void UI_PlayerHPBar::SetCharacterIcon(std::shared_ptr<engine::Sprite> sprite, const engine::Color& color) {
    if (!_characterIcon) return;
    const auto& children = _characterIcon->transform().children();
    if (children.empty()) return;
    // The sprite and tint go to the icon's first child, and the icon's own image is left as it is.
    if (auto* img = children.front()->gameObject().GetComponent<engine::UIImage>()) {
        img->SetSprite(std::move(sprite));
        img->SetColor(color);
    }
}

void UI_PlayerHPBar::SetShowName(bool b) {
    if (_nameText) _nameText->gameObject().SetActive(b);
}

void UI_PlayerHPBar::SetShowHPBar(bool b) {
    // Remembered because UpdatePosition hides the base bar off screen and needs to know whether to
    // bring it back.
    _isShowHpBar = b;
    Show(_baseBar, b);
}

void UI_PlayerHPBar::UpdateBar() {
    if (!_player) return;
    if (followPlayer) UpdatePosition();
    PlayerState& s = _player->state();
    const float maxHp = s.stats_maxHP();
    const float fill = maxHp > 0 ? std::max(0.0f, s.hp / maxHp) : 0.0f;
    // Compared against at most 1, so HP above the maximum doesn't rewrite a full bar every frame.
    if (_greenBar && _greenBar->fillAmount() != std::min(fill, 1.0f)) _greenBar->SetFillAmount(fill);
    if (_greenBar && _redBar && _redBar->fillAmount() != _greenBar->fillAmount()) {
        const float trail = _redBar->fillAmount();
        // Closes a share of the gap per frame, about 1/30 at 60 frames a second, so the trail
        // slows as it nears the green bar. The clamp keeps a long frame from overshooting.
        _redBar->SetFillAmount(trail + (_greenBar->fillAmount() - trail) * std::clamp(2 * engine::Time::deltaTime(), 0.0f, 1.0f));
    }
    _prevHp = fill;
    UpdateStmBar();
}

void UI_PlayerHPBar::UpdateStmBar() {
    if (!_player || !_stmBar) return;
    // Rounded down, so a dash still recharging isn't shown: 2.7 of 3 fills two thirds.
    _stmBar->SetFillAmount(_stmBlockSize * std::floor(std::max(0.0f, _player->DashRemaining)));
}

void UI_PlayerHPBar::UpdatePosition() {
    engine::Camera* cam = engine::Camera::main();
    if (!_player || !cam || !_rect) return;
    engine::RectTransform* root = _greenBarRoot ? _greenBarRoot.get() : _rect->parentRect();
    const engine::Vector3 world = _player->transform().position() + Offset;
    // If the conversion to the parent's rect fails, the bar keeps its last position.
    auto place = [&](const engine::Vector3& at) {
        const engine::Vector3 screen = cam->WorldToScreenPoint(at);
        engine::Vector2 local;
        if (root && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, {screen.x, screen.y}, local))
            transform().SetLocalPosition({local.x, local.y, 0});
    };
    place(world);
    if (!_isShowOffScreenMark) return;

    // The screen's edges in the fighter's plane; the arrow keeps a margin inside them.
    const float depth = world.z - cam->transform().position().z;
    const engine::Vector3 lowerLeft = cam->ViewportToWorldPoint({0, 0, depth});
    const engine::Vector3 upperRight = cam->ViewportToWorldPoint({1, 1, depth});
    engine::Vector3 clamped = world;
    float angle = _markAngle;
    if (world.x < lowerLeft.x) {
        angle = 180;
        clamped.x = lowerLeft.x + _offscreenMarkOffset;
    } else if (world.x > upperRight.x) {
        angle = 0;
        clamped.x = upperRight.x - _offscreenMarkOffset;
    }
    // Tested separately from x, so in a corner both coordinates are clamped and the vertical angle
    // wins: past the right and top edges the arrow ends at 90.
    if (world.y < lowerLeft.y) {
        angle = -90;
        clamped.y = lowerLeft.y + _offscreenMarkOffset;
    } else if (world.y > upperRight.y) {
        angle = 90;
        clamped.y = upperRight.y - _offscreenMarkOffset;
    }

    if (Same(clamped, world)) {
        // Acts only while the base bar is hidden, so a bar already on screen isn't switched again
        // each frame.
        if (!Shown(_baseBar)) {
            Show(_baseBar, _isShowHpBar);
            Show(_offscreenMark, false);
            Show(_characterIcon, false);
        }
        _offScreen = false;
        return;
    }
    place(clamped);
    _markWorld = clamped;
    _markAngle = angle;
    if (_offscreenMark) _offscreenMark->transform().SetLocalRotation(engine::Euler(0, 0, angle));
    // The arrow's tip at the clamped point, the icon just inside it: both stay on screen, in a
    // corner too (pushed in along both edges).
    engine::Vector3 inward(clamped.x > world.x ? 1.0f : (clamped.x < world.x ? -1.0f : 0.0f),
                           clamped.y > world.y ? 1.0f : (clamped.y < world.y ? -1.0f : 0.0f), 0);
    // Past the top right corner (-1, -1) becomes about (-0.71, -0.71), so the arrow stays 50 units
    // from the clamped point in a corner as well as at a side.
    inward = engine::Normalized(inward);
    if (_offscreenMark) _offscreenMark->transform().SetLocalPosition(inward * kMarkInset);
    if (_characterIcon) _characterIcon->transform().SetLocalPosition(inward * kIconInset);
    // The swap happens on the first frame outside. A bar already hidden by SetShowHPBar(false)
    // brings up neither arrow nor icon.
    if (Shown(_baseBar)) {
        Show(_baseBar, false);
        Show(_offscreenMark, true);
        Show(_characterIcon, true);
    }
    _offScreen = true;
}

}  // namespace gameplay
