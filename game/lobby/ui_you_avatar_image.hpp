#pragma once
// Shows the player's avatar picture in the image on its object, now and whenever the avatar
// changes. Until the picture arrives (or when it is missing) the image shows a plain grey disc.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

namespace engine {
class UIImage;
}

namespace gameplay {

class UI_YouAvatarImage : public engine::Component {
public:
    engine::Ref<engine::UIImage> _image;  // the image on this object when unset

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Event<int>::Token _token = 0;
};

}  // namespace gameplay
