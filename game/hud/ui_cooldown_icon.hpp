#pragma once
// A skill's icon that refills like a clock while its cooldown runs, faded until it is ready.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/color.hpp"

namespace engine {
class Sprite;
class UIImage;
}  // namespace engine

namespace gameplay {

class Cooldown;

class UI_CooldownIcon : public engine::Component {
public:
    engine::Ref<engine::UIImage> _skillIcon;
    engine::Ref<Cooldown> cooldown;
    engine::Color _colFadeout{1, 1, 1, 0.5f};

    void SetIcon(std::shared_ptr<engine::Sprite> sprite);
    void SetCooldown(Cooldown* c);
    void UpdateIcon(float progress);

protected:
    void Update() override;
};

}  // namespace gameplay
