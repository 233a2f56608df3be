/*
 * Turns the pointer into a drag aim or a double tap and passes the result to the fighter. Update
 * converts the pointer, a press sets the start point and counts taps, and a drag past
 * m_MinDragDistance asks the player's StartAiming before the arrow shows. From then on DragToAim
 * feeds both OnAiming and UpdateArrow, and the release calls StartDash. Init must run first, since
 * without a player Update does nothing.
 */
#include "game/fighter/player_control.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/fighter/aim_arrow.hpp"
#include "game/fighter/player.hpp"

namespace gameplay {

// maxDrag must not be zero, since the aim is divided by it. With start (0,0), pointer (3,4) and
// maxDrag 1, the length 5 is cut to 1, the pointer moves to (0.6,0.8) and atkDir becomes
// (-0.6,-0.8).
PlayerControl::Aim PlayerControl::DragToAim(engine::Vector3 start, engine::Vector3 pointer, float maxDrag) {
    Aim aim;
    float len = engine::Distance(start, pointer);
    if (len > maxDrag) {
        pointer = start + (pointer - start) / len * maxDrag;
        len = maxDrag;
    }
    aim.dragDist = len;
    aim.atkDir = (start - pointer) / maxDrag;
    return aim;
}

engine::Vector3 PlayerControl::PointerInDragUnits(engine::Vector2 vp) const {
    if (!(m_DragPerScreenHeight > 0)) return {vp.x, vp.y, 0};
    const int h = engine::Screen::height();
    const float aspect = h > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(h) : 1.0f;
    // On a 1600 by 800 window with a setting of 3, the centre (0.5,0.5) becomes (3,1.5), and 80
    // pixels along either axis are worth 0.3.
    return {vp.x * aspect * m_DragPerScreenHeight, vp.y * m_DragPerScreenHeight, 0};
}

void PlayerControl::Init(Player* player, bool /*canUseShield*/, bool /*canUseSkill*/) {
    Instance = this;
    _player = player;
    if (auto* arrow = _arrow.get()) {
        // UpdateArrow writes points 0 to 2: tail, fighter and tip.
        arrow->SetPositionCount(3);
        arrow->SetEnabled(false);
        // Drawn over the scene, so the aim stays readable behind platforms.
        arrow->material().depthTest = false;
    }
}

bool PlayerControl::CheckUseSkill() {
    bool used = _useSkill;
    _useSkill = false;
    return used;
}

void PlayerControl::StopAiming() {
    _isAiming = false;
    ShowArrow(false);
}

void PlayerControl::ResetValue() {
    _tapCount = 0;
    _startInputPosition = engine::vec3::zero;
}

void PlayerControl::OnEnable() { ResetValue(); }

void PlayerControl::OnDisable() {
    StopAiming();
    StopAllRoutines();
}

void PlayerControl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PlayerControl::Update() {
    if (engine::Time::timeScale() == 0) return;
    // A double tap lasts until the next running Update, so CheckUseSkill has to be asked before
    // that.
    _useSkill = false;
    Player* player = _player.get();
    if (!player || !player->gameObject().activeInHierarchy()) return;

    const engine::Vector3 pointer = PointerInDragUnits(engine::Input::pointerPosition());

    if (engine::Input::GetPointerDown()) {
        float now = engine::Time::time();
        // With m_DoubleTime 0.2, taps at 1.00 and 1.15 s raise the skill, while 1.00 and 1.30 s
        // make the second tap a new first one.
        if (_tapCount > 0 && now - _stTapTime > m_DoubleTime) {
            _tapCount = 1;
            _stTapTime = now;
        } else {
            _tapCount += 1;
            if (_tapCount == 1) {
                _stTapTime = now;
            } else if (_tapCount == 2) {
                _tapCount = 0;
                if (now - _stTapTime < m_DoubleTime) _useSkill = true;
            }
        }
        _startInputPosition = pointer;
        _atkDir = engine::vec3::zero;
    } else if (engine::Input::GetPointer()) {
        if (!_isAiming) {
            // A press that began while the control was off has no start point yet.
            if (engine::SqrMagnitude(_startInputPosition) < 1e-10f) _startInputPosition = pointer;
            if (engine::Distance(pointer, _startInputPosition) > m_MinDragDistance && player->StartAiming()) {
                _isAiming = true;
                ShowArrow(true);
            } else {
                return;
            }
        }
        Aim aim = DragToAim(_startInputPosition, pointer, m_MaxDragDistance);
        _dragDist = aim.dragDist;
        _atkDir = aim.atkDir;
        if (player->OnAiming(_atkDir))
            UpdateArrow();
        else
            StopAiming();
    }

    if (engine::Input::GetPointerUp() && _isAiming) {
        // The press that began this dash must not count as the first half of a double tap.
        _tapCount = 0;
        player->StartDash();
        StopAiming();
    }
}

void PlayerControl::ShowArrow(bool show) {
    auto* arrow = _arrow.get();
    if (!arrow) return;
    arrow->SetEnabled(show);
    if (auto* look = arrow->GetComponent<AimArrow>(); look && !show) look->Hide();
}

void PlayerControl::UpdateArrow() {
    auto* arrow = _arrow.get();
    Player* player = _player.get();
    if (!arrow || !player) return;
    engine::Vector3 c = player->transform().position() + engine::Vector3(0, 0.8f, 0);
    engine::Vector3 pts[3] = {c - _atkDir * m_ArrowScale, c, c + _atkDir * m_ArrowScale};
    for (int i = 0; i < 3; ++i) {
        pts[i].z = m_arrowZ;
        arrow->SetPosition(i, pts[i]);
    }
    if (auto* look = arrow->GetComponent<AimArrow>()) {
        c.z = m_arrowZ;
        // True when this dash leaves too little for another: with a cost of 1, 1.5 remaining
        // leaves 0.5, while 2.5 leaves 1.5.
        const bool lastStamina = player->DashRemaining - player->_stmUseDash < player->_stmUseDash;
        look->Show(c, _atkDir, m_ArrowScale, lastStamina);
    }
}

}  // namespace gameplay
