#pragma once
// An image that acts as a button the moment a finger lands on it (not on release), with an
// optional picture for its disabled state.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {
class Sprite;
class UIImage;
}  // namespace engine

namespace gameplay {

class UIButtonImage : public engine::Component, public engine::IPointerDownHandler {
public:
    std::shared_ptr<engine::Sprite> _disabledSprite;
    engine::Event<> OnPress;

    bool interacable() const { return _interacable; }
    void SetInteracable(bool v);

    void OnPointerDown(engine::PointerEventData& e) override;

protected:
    void Awake() override;

private:
    std::shared_ptr<engine::Sprite> _sprite;
    engine::Ref<engine::UIImage> _image;
    bool _interacable = true;
};

}  // namespace gameplay
