#pragma once
// WindowSystem: pumps the window's events at the start of every frame, before input is latched.
// The left mouse button and the first finger drive the pointer (a second finger is ignored until
// the first lifts); F11 toggles fullscreen; losing focus or being minimised pauses the
// application and coming back resumes it; the close button quits.
#include <cstdint>

#include <string_view>

#include "engine/app/system.hpp"
#include "engine/core/event.hpp"

union SDL_Event;

namespace engine {

class Window;

class WindowSystem final : public System {
public:
    static constexpr int kOrder = -1000;
    explicit WindowSystem(Window& window) : _window(window) {}
    int order() const override { return kOrder; }
    void OnFrameBegin() override;
    // One event, as the pump sees it (tests push their own).
    void HandleEvent(const SDL_Event& event);

    // Typed text (UTF-8) and key presses (SDL key codes) for whoever edits text; the window layer
    // knows nothing of the UI.
    Event<std::string_view> onText;
    Event<int> onKey;

private:
    void Release();
    Window& _window;
    bool _mouseDown = false;
    bool _fingerDown = false;
    std::int64_t _finger = 0;
};

}  // namespace engine
