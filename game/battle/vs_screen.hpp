#pragma once
// The versus card: the player's character and rank points against the opponents' character and
// their shown battle points. The battle interface creates it and removes it 1.5 s later.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Animator;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace gameplay {

class CharacterDataBase;

class VSScreen : public engine::Component {
public:
    static constexpr float kShowSeconds = 1.5f;

    CharacterDataBase* _characterDataBase = nullptr;  // null: the roster as designed
    engine::Ref<engine::UIImage> p1;
    engine::Ref<engine::UIImage> p2;
    engine::Ref<engine::Text> bpText1;
    engine::Ref<engine::Text> bpText2;
    engine::Ref<engine::Animator> animator;

    // A card laid out in code under `parent` (a canvas).
    static VSScreen& Create(engine::Transform& parent);

protected:
    void Start() override;
};

}  // namespace gameplay
