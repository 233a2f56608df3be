#pragma once
// The bar over a fighter: HP with a lagging damage trail, the dash stock in whole blocks, the
// name until the fight starts, and an arrow with the character's icon at the screen's edge while
// the fighter is thrown off screen.
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/color.hpp"

namespace engine {
class RectTransform;
class Sprite;
class Text;
class UIImage;
}  // namespace engine

namespace gameplay {

class Player;

class UI_PlayerHPBar : public engine::Component {
public:
    // How far inside the clamped point the arrow and the character icon sit, in canvas units.
    static constexpr float kMarkInset = 50;
    static constexpr float kIconInset = 120;

    engine::Ref<Player> _player;
    engine::Vector3 Offset{0, 2.4f, 0};
    engine::Ref<engine::UIImage> _baseBar;
    engine::Ref<engine::UIImage> _greenBar;
    engine::Ref<engine::UIImage> _redBar;
    engine::Ref<engine::UIImage> _stmBar;
    engine::Ref<engine::UIImage> _offscreenMark;
    engine::Ref<engine::UIImage> _characterIcon;
    engine::Ref<engine::UIImage> _avatarImage;
    float _offscreenMarkOffset = 0.2f;
    engine::Ref<engine::Text> _nameText;
    bool followPlayer = true;
    float _stmBlockSize = 1.0f / 3.0f;
    bool _isShowHpBar = true;
    bool _isShowOffScreenMark = true;
    float _prevHp = 1;

    void SetPlayer(Player* player, const std::string& name);
    void SetColor(const engine::Color& c);
    void SetAvatar(int avatarID);
    void SetCharacterIcon(std::shared_ptr<engine::Sprite> sprite, const engine::Color& color);
    void SetShowName(bool b);
    void SetShowHPBar(bool b);
    void SetShowOffScreenMark(bool b) { _isShowOffScreenMark = b; }
    void UpdateBar();
    void UpdateStmBar();
    void UpdatePosition();

    // Whether the edge arrow is up (the fighter is off screen), and the world point the bar was
    // last clamped to.
    bool isOffScreen() const { return _offScreen; }
    engine::Vector3 markWorldPosition() const { return _markWorld; }
    float markAngle() const { return _markAngle; }

    static void Build(engine::GameObject& root);

protected:
    void Awake() override;

private:
    engine::Routine HideNameWhenPlaying();
    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::RectTransform> _greenBarRoot;
    bool _offScreen = false;
    engine::Vector3 _markWorld{0};
    float _markAngle = 0;
};

}  // namespace gameplay
