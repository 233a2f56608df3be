#pragma once
// The ranking screen's league badge animations: "Up" (a promotion: the badge flashes white and
// bounces) and "Down" (it sinks and settles).
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class UIImage;
}

namespace gameplay {

class LeaguePanelAnimation : public engine::Component {
public:
    engine::Ref<engine::UIImage> flash;  // the icon's white copy
    float duration = 0.9f;

    void Play(std::string_view state);
    const std::string& state() const { return _state; }

protected:
    void Update() override;

private:
    std::string _state;
    float _t = 0;
    bool _playing = false;
};

}  // namespace gameplay
