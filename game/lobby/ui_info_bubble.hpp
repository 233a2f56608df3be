#pragma once
// A small speech bubble with a help text. Hidden until asked for; any touch hides it again.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Text;
}

namespace gameplay {

class UI_InfoBubble : public engine::Component {
public:
    engine::Ref<engine::Text> _txtInfo;

    void SetTextInfo(const std::string& text);
    void Show();
    void Show(const std::string& text);
    void Hide();
    bool shown() const;

protected:
    void Start() override;
    void Update() override;

private:
    // The touch that opened the bubble must not close it.
    long _shownFrame = -1;
    bool _started = false;
};

}  // namespace gameplay
