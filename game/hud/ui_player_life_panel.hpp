#pragma once
// A fighter's portrait and its three lives at the top of the screen. The last life pulses; a
// lost life greys and shrinks; an empty panel pales the portrait.
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/color.hpp"

namespace engine {
class GameObject;
class Sprite;
class UIImage;
}  // namespace engine

namespace gameplay {

class UIPlayerLifePanel : public engine::Component {
public:
    static constexpr engine::Color kLostLife{0.5f, 0.5f, 0.5f, 1};
    // The colour hearts and avatar take on the panel: the fighter's own, lightened when dark.
    static engine::Color ReadableOnPanel(const engine::Color& fighterColor);
    static constexpr float kLostLifeScale = 0.6f;
    static constexpr int kFullLives = 3;

    engine::Ref<engine::UIImage> _panel;
    engine::Ref<engine::UIImage> _avatarImage;
    std::vector<engine::Ref<engine::UIImage>> LifeImages;
    engine::Ref<engine::GameObject> _life1Dacing;
    int _lifes = 0;
    engine::Color _color = engine::Color::white;

    void SetAvatar(std::shared_ptr<engine::Sprite> sprite);
    void SetAvatarColor(const engine::Color& color);
    void SetLifeColor(const engine::Color& c);
    void LifeDecrease();
    int GetLife();
    void Revive();

    static void Build(engine::GameObject& root);

protected:
    void Awake() override;

private:
    void ShowLastLife();
};

}  // namespace gameplay
