/*
 * Owns an SDL window and its GL context, and keeps Screen and the swap interval in step with them.
 * Open starts SDL video, sets the context attributes, creates the window and then the context, and
 * finally applies vsync and reports the size. After that Swap presents each frame, and
 * UpdateScreen passes on the drawable size, which SetFullscreen also triggers.
 */
#include "engine/window/window.hpp"

#include <SDL.h>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/quality_settings.hpp"

namespace engine {

std::unique_ptr<Window> Window::Open(const Options& o) {
    // Touch and mouse are told apart by the event pump; SDL must not make one from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("[window] no video: {}", SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, o.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // frames are drawn off-screen with their own depth

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<Window> w(new Window);
    w->_gles = o.gles;
    // A width or height of zero or less falls back to the 540 x 960 default, each on its own.
    w->_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width > 0 ? o.width : 540,
                                  o.height > 0 ? o.height : 960, flags);
    if (!w->_window) {
        Log::Error("[window] cannot open a window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context) {
        Log::Error("[window] no {} context: {}", o.gles ? "GLES 3.0" : "OpenGL 3.3 core", SDL_GetError());
        return nullptr;  // the destructor closes the window
    }
    // The swap interval belongs to the current context, so this comes before ApplyVSync.
    SDL_GL_MakeCurrent(w->_window, w->_context);
    w->ApplyVSync(o.vsync ? 1 : 0);
    w->UpdateScreen();
    Log::Info("[window] {}x{} points, {}x{} pixels ({} video)", w->width(), w->height(), w->drawableWidth(), w->drawableHeight(),
              SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "unknown");
    return w;
}

Window::~Window() {
    // The context goes before the window it was created for. Either may be null when Open gave up
    // early.
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The count is stored before SDL answers, so a driver that refuses it is not asked again on every
// Swap; the next attempt comes when the wanted count changes. A refusal to turn vsync off is not
// logged.
void Window::ApplyVSync(int count) {
    _vsync = count;
    if (SDL_GL_SetSwapInterval(count) != 0 && count != 0) Log::Info("[window] no vsync: {}", SDL_GetError());
}

void Window::Swap() {
    // The game may switch vertical sync at any moment; the swap interval follows before the swap.
    if (const int wanted = QualitySettings::vSyncCount(); wanted != _vsync) ApplyVSync(wanted);
    SDL_GL_SwapWindow(_window);
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning("[window] cannot switch fullscreen: {}", SDL_GetError());
    // Runs even when the switch failed; Screen then just gets the current size again.
    UpdateScreen();
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return w;
}
int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return h;
}
int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}
int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

void Window::UpdateScreen() const {
    int dw = drawableWidth(), dh = drawableHeight();
    float dpi = 0;
    int display = SDL_GetWindowDisplayIndex(_window);
    // Only the diagonal dpi is asked for. A missing display, a failed query or a value of zero or
    // less all lead to the estimate below.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0) {
        // Unknown: the desktop's usual 96 per point, times the pixels per point.
        int w = width();
        // With 540 points across 1080 pixels the ratio is 2, which gives 192 dpi. A width of 0
        // would divide by zero, so it counts as a ratio of 1.
        dpi = 96.0f * (w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f);
    }
    Screen::SetSize(dw, dh, dpi);
}

}  // namespace engine
