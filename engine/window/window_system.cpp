/*
 * Drains SDL's queue once a frame and turns the events into pointer input, text and key
 * notifications, screen updates, and pause or quit calls on the application. Mouse and touch share
 * one pointer: _mouseDown and _fingerDown record which of them holds it, and a press from one is
 * dropped while the other is down. Positions go to Input as fractions of the window with y
 * pointing up, whereas SDL's y points down.
 */
#include "engine/window/window_system.hpp"

#include <SDL.h>

#include "engine/app/application.hpp"
#include "engine/input/input.hpp"
#include "engine/window/window.hpp"

namespace engine {

void WindowSystem::OnFrameBegin() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void WindowSystem::Release() {
    // A press must not outlive the focus: nothing would ever release it.
    if (_mouseDown || _fingerDown) Input::FeedPointer(false, Input::pointerPosition());
    // With both flags cleared, a button or finger release that arrives later is ignored, so the
    // pointer is not released twice.
    _mouseDown = _fingerDown = false;
}

void WindowSystem::HandleEvent(const SDL_Event& e) {
    Application* app = Application::Instance();
    // In an 800 by 600 window the pixel (200, 150) becomes (0.25, 0.75). The floor of 1 keeps a
    // window of zero size from dividing by zero.
    auto mouseToViewport = [this](int x, int y) {
        float w = static_cast<float>(std::max(_window.width(), 1)), h = static_cast<float>(std::max(_window.height(), 1));
        return Vector2(static_cast<float>(x) / w, 1.0f - static_cast<float>(y) / h);
    };
    switch (e.type) {
        case SDL_QUIT:
            if (app) app->Quit(0);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: _window.UpdateScreen(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    Release();
                    if (app) app->SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    if (app) app->SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    if (app) app->Quit(0);
                    break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Release();
            if (app) app->SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (app) app->SetPaused(false);
            break;
        case SDL_KEYDOWN:
            // The repeat test makes a held F11 toggle once. Listeners of onKey still get the
            // repeats, and F11 too.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) _window.ToggleFullscreen();
            onKey.Raise(static_cast<int>(e.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            // The view points into the event's own buffer, so a listener that keeps the text must
            // copy it.
            onText.Raise(std::string_view(e.text.text));
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event. Dropping those keeps one tap from
            // pressing twice, as the finger cases handle it.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || _fingerDown) break;
            _mouseDown = true;
            Input::FeedPointer(true, mouseToViewport(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
            _mouseDown = false;
            Input::FeedPointer(false, mouseToViewport(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || _fingerDown) break;
            Input::FeedPointerMove(mouseToViewport(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || _fingerDown || _mouseDown) break;
            _fingerDown = true;
            _finger = e.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window already, so only y is turned
            // over.
            Input::FeedPointer(true, Vector2(e.tfinger.x, 1.0f - e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (!_fingerDown || e.tfinger.fingerId != _finger) break;
            Input::FeedPointerMove(Vector2(e.tfinger.x, 1.0f - e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (!_fingerDown || e.tfinger.fingerId != _finger) break;
            _fingerDown = false;
            Input::FeedPointer(false, Vector2(e.tfinger.x, 1.0f - e.tfinger.y));
            break;
        default: break;
    }
}

}  // namespace engine
