#pragma once
// The yes/no question. Either answer hides it, and hiding forgets every listener, so whoever asks
// adds its own answers each time it shows the popup.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace gameplay {

class PopupConfirm : public engine::Component {
public:
    static constexpr const char* kPath = "UI/PopupConfirm";

    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Button> _yes;
    engine::Ref<engine::Button> _no;

    // The buttons' answers, raised before the popup hides itself.
    engine::Event<> OnYes;
    engine::Event<> OnNo;

    const std::string& text() const { return _shown; }
    void SetText(const std::string& text);  // shown in upper case
    void Show();
    void Hide();

    // The template: a dimmed screen with a panel, the question and the two buttons.
    static void Build(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Answer(bool yes);
    std::string _shown;
    bool _wired = false;
};

}  // namespace gameplay
