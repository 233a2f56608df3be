#pragma once
// A skill slot's picture on the skill screen: the slot's base with the skill's icon inside, both
// tinted together (the inactive slot is greyed).
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Sprite;
class UIImage;
}  // namespace engine

namespace gameplay {

class UI_SkillIcon : public engine::Component {
public:
    engine::Ref<engine::UIImage> _icon;

    // None hides the icon image.
    void SetIcon(std::shared_ptr<engine::Sprite> icon);
    void SetColor(float r, float g, float b, float a);
    const std::shared_ptr<engine::Sprite>& icon() const;

private:
    engine::UIImage* base();
    engine::Ref<engine::UIImage> _base;
};

}  // namespace gameplay
