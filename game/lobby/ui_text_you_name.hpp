#pragma once
// Shows the player's name in the Text on its object, now and whenever the name changes.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Text;
}

namespace gameplay {

class UI_TextYouName : public engine::Component {
public:
    engine::Ref<engine::Text> _text;  // the Text on this object when unset

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Event<std::string>::Token _token = 0;
};

}  // namespace gameplay
