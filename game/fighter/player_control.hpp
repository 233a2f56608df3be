#pragma once
// The human player's slingshot: press anywhere, drag, let go, and the fighter dashes the opposite
// way with a strength proportional to the drag. An arrow through the fighter shows the aim.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {
class LineRenderer;
}

namespace gameplay {

class Player;

class PlayerControl : public engine::Component {
public:
    static inline PlayerControl* Instance = nullptr;

    engine::Ref<engine::LineRenderer> _arrow;
    float m_ArrowScale = 5;
    float m_arrowZ = 0;
    float m_MinDragDistance = 0.1f;
    float m_MaxDragDistance = 1;
    float m_DoubleTime = 0.2f;
    // Aim units a drag of one screen height is worth, the width measured in screen heights too,
    // so a drag reads the same in every direction and on every window. 0 keeps the plain
    // viewport units (1 = the full width or height).
    float m_DragPerScreenHeight = 0;

    void Init(Player* player, bool canUseShield, bool canUseSkill);
    // Whether a double tap happened this frame; clears the flag.
    bool CheckUseSkill();
    void StopAiming();
    void ResetValue();

    Player* player() const { return _player.get(); }
    bool isAiming() const { return _isAiming; }
    engine::Vector3 attackDirection() const { return _atkDir; }
    float dragDistance() const { return _dragDist; }

    // The slingshot rule: the aim is opposite to the drag, its length the drag over the maximum,
    // and a drag longer than the maximum is clamped onto the same line.
    struct Aim {
        engine::Vector3 atkDir{0};
        float dragDist = 0;
    };
    static Aim DragToAim(engine::Vector3 start, engine::Vector3 pointer, float maxDrag);
    // The pointer in the units the rules above are measured in.
    engine::Vector3 PointerInDragUnits(engine::Vector2 viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void UpdateArrow();
    void ShowArrow(bool show);

    engine::Ref<Player> _player;
    bool _isAiming = false;
    bool _useSkill = false;
    engine::Vector3 _startInputPosition{0};
    engine::Vector3 _atkDir{0};
    float _stTapTime = 0;
    int _tapCount = 0;
    float _dragDist = 0;
};

}  // namespace gameplay
