#pragma once
// Window: the SDL2 window with its OpenGL 3.3 core (or GLES 3.0) context. Portrait by default (540 x 960),
// resizable, high-DPI aware: Screen follows the drawable size in pixels. Only desktop runs open
// one; headless runs never start SDL's video.
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Window {
public:
    struct Options {
        std::string title = "slingbrawl";
        int width = 540;
        int height = 960;
        bool fullscreen = false;
        bool hidden = false;  // tests and off-screen tools
        bool vsync = true;
        bool gles = false;  // a GLES 3.0 context (what a phone has) instead of GL 3.3 core
    };
    // None, with a log line, when there is no display or no GL 3.3 context to be had.
    static std::unique_ptr<Window> Open(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return _window; }
    bool gles() const { return _gles; }
    void Swap();
    bool fullscreen() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
    // Window size in screen points, and the drawable size in pixels.
    int width() const;
    int height() const;
    int drawableWidth() const;
    int drawableHeight() const;
    // Hands the drawable size (and the display's dpi) to Screen.
    void UpdateScreen() const;

private:
    Window() = default;
    void ApplyVSync(int count);
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _gles = false;
    int _vsync = -1;
};

}  // namespace engine
