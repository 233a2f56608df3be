#pragma once
// A hidden GL window for the tests that draw a frame for a person to look at: opened on the test's
// stepped application with the renderer installed and drawing every frame, or the reason there
// is none (no display, no GL 3.3 context), which the test turns into a skip.
//
//   if (auto why = look.Open(*app, 540, 960); !why.empty()) GTEST_SKIP() << why;
//   ...
//   look.Close();  // in TearDown, before the engine is reset
#include <memory>
#include <string>

#include "engine/app/application.hpp"
#include "engine/render/render_system.hpp"

namespace engine {
class DesktopVideo;
}

namespace test_support {

class LookWindow {
public:
    LookWindow();
    ~LookWindow();
    LookWindow(const LookWindow&) = delete;
    LookWindow& operator=(const LookWindow&) = delete;

    // `before` (a camera rig, say) runs after the window's event pump and before the drawing.
    std::string Open(engine::Application& app, int width, int height, engine::System* before = nullptr);
    void Close();

private:
    engine::Application* _app = nullptr;
    engine::System* _before = nullptr;
    std::unique_ptr<engine::DesktopVideo> _video;
    engine::RenderSystem _render;
};

}  // namespace test_support
