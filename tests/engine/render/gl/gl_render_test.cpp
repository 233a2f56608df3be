// Draws known scenes through the real GL backend and reads the pixels back. Needs a display
// (xvfb-run); without one every test here skips.
#include <SDL.h>

#include <filesystem>

#include "engine/io/image_io.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/light.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/render/texture2d.hpp"
#include "engine/window/window.hpp"
#include "engine/window/window_system.hpp"
#include "tests/engine/render/render_test_support.hpp"

using namespace engine;

namespace {
struct Rgb {
    int r, g, b;
};

// Reads one pixel and drops its alpha. Rows are stored from the top with 4 bytes per pixel: in a
// picture 90 wide, (45, 80) starts at byte (80 * 90 + 45) * 4 = 28980. Nothing checks the range,
// so x and y must lie inside the picture.
Rgb At(const Image& img, int x, int yFromTop) {
    const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(yFromTop) * img.width + x) * 4];
    return {p[0], p[1], p[2]};
}

// The tolerance is in steps of 255 and absorbs the rounding of blending and lighting. Each channel
// is checked separately, so a failure shows which one is off.
void ExpectColor(const Image& img, int x, int yFromTop, Rgb want, int tol = 3) {
    Rgb got = At(img, x, yFromTop);
    EXPECT_NEAR(got.r, want.r, tol) << "at " << x << "," << yFromTop;
    EXPECT_NEAR(got.g, want.g, tol) << "at " << x << "," << yFromTop;
    EXPECT_NEAR(got.b, want.b, tol) << "at " << x << "," << yFromTop;
}

// A white square in the bottom-left corner, in UI pixels (origin bottom left).
UIDrawList WhiteCorner(float size) {
    UIDrawList l;
    // Corners go round the square, so the two triangles 0-1-2 and 0-2-3 share the diagonal from 0
    // to 2. Each vertex holds position, texture coordinates and a packed colour.
    l.vertices = {{0, 0, 0, 0, 0xffffffffu}, {size, 0, 1, 0, 0xffffffffu}, {size, size, 1, 1, 0xffffffffu}, {0, size, 0, 1, 0xffffffffu}};
    l.indices = {0, 1, 2, 0, 2, 3};
    l.commands.push_back({0, 0, 6, {}, false});
    return l;
}
}  // namespace

// Replaces the renderer from the base fixture with a GL one on a hidden window. Tests build a
// scene, call Draw() and compare pixels. Use w and h for positions, not kW and kH, since the real
// drawable size may differ.
class GlRender : public RenderTest {
protected:
    static constexpr int kW = 90, kH = 160;

    // SetUp() asks this for both the window and the renderer, so the context and the shaders
    // always agree. A derived fixture only has to override it.
    virtual bool gles() const { return false; }
    void SetUp() override {
        RenderTest::SetUp();
        Window::Options o;
        o.gles = gles();
        o.hidden = true;
        o.width = kW;
        o.height = kH;
        o.vsync = false;
        window = Window::Open(o);
        // Skipping leaves SetUp() at once and the test body does not run, but TearDown() still
        // does. It therefore has to cope with gl and window being null.
        if (!window) GTEST_SKIP() << "no display to open a GL window on";
        GlRenderer::Options ro;
        ro.gles = gles();
        // The callback keeps a plain pointer to the window, so the window has to outlive the
        // renderer.
        ro.present = [w = window.get()] { w->Swap(); };
        gl = GlRenderer::Create(ro);
        ASSERT_NE(gl, nullptr);
        Renderer::Set(gl.get());
        // A hidden window may get another drawable size than asked; Screen tells.
        w = Screen::width();
        h = Screen::height();
    }
    void TearDown() override {
        // The order matters. The scene goes while the GL renderer is still installed, then the
        // global pointer is cleared before the renderer it names is freed. The window goes after
        // that, because GL objects can only be released while their context exists.
        SceneManager::Reset();
        Renderer::Set(nullptr);
        gl.reset();
        window.reset();
        RenderTest::TearDown();
    }
    // A plain blue clear makes uncovered pixels read exactly (0, 0, 255) and adds no sky draw to
    // the counts.
    Camera& BlueCamera() {
        Camera& cam = MakeCamera({0, 0, -10});
        cam.clearFlags = CameraClearFlags::SolidColor;
        cam.backgroundColor = {0, 0, 1, 1};
        return cam;
    }
    // Places the shape at the origin, in the middle of BlueCamera's view, with a material of its
    // own. Changing one shape's material therefore does not affect another's.
    MeshRenderer& Shape(PrimitiveType type, ShaderKind shader, Vector4 color, Vector3 scale = Vector3(2)) {
        GameObject& go = CreatePrimitive(type);
        go.transform().SetLocalScale(scale);
        auto* mr = go.GetComponent<MeshRenderer>();
        auto mat = Material::Create(shader);
        mat->SetColor(color);
        mr->SetSharedMaterial(mat);
        return *mr;
    }
    // Renders and reads back the same frame. If the read fails, the test is marked as failed and
    // an empty image returned, so check the size before sampling where that matters.
    Image Draw() {
        rs.RenderFrame();
        auto img = gl->ReadPixels();
        EXPECT_TRUE(img.has_value());
        return img ? *img : Image{};
    }

    // Members are destroyed in reverse order, so declaring window before gl also frees the
    // renderer first when TearDown() has not done it.
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> gl;
    RenderSystem rs;
    int w = kW, h = kH;
};

TEST_F(GlRender, KnownSceneReadsBackItsColours) {
    BlueCamera();
    // Unlit, so the pixel is the material's colour itself and no light has to be set up.
    Shape(PrimitiveType::Box, ShaderKind::Unlit, {1, 0, 0, 1});
    Renderer::Get().SubmitUI(WhiteCorner(20));
    Image img = Draw();
    ASSERT_EQ(img.width, w);
    ASSERT_EQ(img.height, h);
    ExpectColor(img, w / 2, h / 2, {255, 0, 0});      // the box
    ExpectColor(img, w - 4, 4, {0, 0, 255});          // the background, top right
    ExpectColor(img, 5, h - 5, {255, 255, 255});      // the UI square, bottom left
    // drawCalls includes the UI: one for the box and one for the square.
    EXPECT_EQ(gl->lastFrameStats().drawCalls, 2);
    EXPECT_EQ(gl->lastFrameStats().uiDrawCalls, 1);
}

TEST_F(GlRender, FrontFacesOnlyAndMirroredCopiesStillShow) {
    BlueCamera();
    // Seen from inside, a box shows only back faces: nothing is drawn.
    Shape(PrimitiveType::Box, ShaderKind::Unlit, {1, 0, 0, 1}, Vector3(40));
    ExpectColor(Draw(), w / 2, h / 2, {0, 0, 255});
    // The reset removes the camera along with the box, so a new one is needed.
    SceneManager::Reset();
    BlueCamera();
    // A negative scale on one axis reverses the winding of the triangles on screen. Unless the
    // backend allows for that, culling would remove the near side of the sphere.
    Shape(PrimitiveType::Sphere, ShaderKind::Unlit, {0, 1, 0, 1}, {-3, 3, 3});  // mirrored in x
    ExpectColor(Draw(), w / 2, h / 2, {0, 255, 0});
}

TEST_F(GlRender, LightingTransparencyAndGlow) {
    BlueCamera();
    RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f, 1});
    auto& sun = GameObject::Create("Sun");
    sun.transform().SetRotation(LookRotation({0, 0, 1}));  // shining straight away from the camera
    sun.AddComponent<Light>().color = {1, 1, 1, 1};
    MeshRenderer& box = Shape(PrimitiveType::Box, ShaderKind::Lit, {1, 0, 0, 1});
    // Smoothness 0 keeps a highlight from adding to the sums expected below.
    box.material().SetFloat("_Smoothness", 0);
    // The face towards the camera gets ambient plus full light: (0.2 + 1) of red, clamped.
    ExpectColor(Draw(), w / 2, h / 2, {255, 0, 0});
    sun.SetActive(false);
    // 0.2 of full red is 0.2 * 255 = 51.
    ExpectColor(Draw(), w / 2, h / 2, {51, 0, 0});  // ambient only
    box.material().SetFloat("_Alpha", 0.5f);          // half over the blue background
    // Half of 51 is 25.5 for red and half of the background's 255 is 127.5 for blue; both are
    // rounded up here.
    ExpectColor(Draw(), w / 2, h / 2, {26, 0, 128});
    // Opaque again before the glow is switched on, so that the blue background does not mix into
    // the reading.
    box.material().SetFloat("_Alpha", 1);
    box.material().SetInt("_Glow", 1);
    Rgb glow = At(Draw(), w / 2, h / 2);
    EXPECT_GT(glow.g, 60);  // the rim colour lifts green, which red never has
}

TEST_F(GlRender, TexturesKeepTheirOrientationAndTile) {
    BlueCamera();
    // Top row red, green; bottom row blue, white.
    std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    auto tex = std::make_shared<Texture2D>(2, 2, px, false);
    GameObject& go = CreatePrimitive(PrimitiveType::Quad);
    // The quad spans -3 to 3 on both axes, so each of the four texels covers a 3 x 3 quarter with
    // its centre at 1.5 from the axes.
    go.transform().SetLocalScale({6, 6, 1});
    auto mat = Material::Create(ShaderKind::Unlit);
    mat->SetMainTexture(tex);
    go.GetComponent<MeshRenderer>()->SetSharedMaterial(mat);
    // Where the quad's quarters land on screen, through the camera.
    Camera& cam = *Camera::main();
    // Turns a point on the quad's plane into image coordinates. Screen y counts up from the bottom
    // while At() counts down from the top, so y is flipped: with h = 160, screen row 0 becomes
    // 159.
    auto px2 = [&](float wx, float wy) {
        Vector3 s = cam.WorldToScreenPoint({wx, wy, 0});
        return std::pair<int, int>(static_cast<int>(s.x), h - 1 - static_cast<int>(s.y));
    };
    Image img = Draw();
    auto [lx, ty] = px2(-1.5f, 1.5f);
    auto [rx, by] = px2(1.5f, -1.5f);
    ExpectColor(img, lx, ty, {255, 0, 0});
    ExpectColor(img, rx, ty, {0, 255, 0});
    ExpectColor(img, lx, by, {0, 0, 255});
    ExpectColor(img, rx, by, {255, 255, 255});
    // Tiled twice, the picture repeats in each quarter.
    mat->SetMainTextureScale({2, 2});
    img = Draw();
    // Each 3-unit quarter now holds the whole picture, so a texel is 1.5 wide. In the top left
    // quarter the red one is centred at x = -2.25 and the green one at -0.75.
    auto [x1, y1] = px2(-2.25f, 2.25f);
    auto [x2, y2] = px2(-0.75f, 2.25f);
    ExpectColor(img, x1, y1, {255, 0, 0});
    ExpectColor(img, x2, y2, {0, 255, 0});
}

TEST_F(GlRender, SkyFollowsItsExposure) {
    MakeCamera({0, 0, -10}).clearFlags = CameraClearFlags::Skybox;
    Image bright = Draw();
    // Samples two rows in from the edges; h - 3 mirrors row 2.
    Rgb top = At(bright, w / 2, 2), bottom = At(bright, w / 2, h - 3);
    EXPECT_GT(top.b, bottom.b);  // sky above, ground below
    RenderSettings::skybox()->SetFloat("_Exposure", 0.1f);
    Rgb dim = At(Draw(), w / 2, 2);
    // A tenth of the exposure should give a tenth of the brightness, so the sky has to scale
    // linearly.
    EXPECT_NEAR(dim.b, top.b * 0.1, 3);
    // The scene holds nothing but the camera, so the single draw is the sky.
    EXPECT_EQ(gl->lastFrameStats().drawCalls, 1);
}

TEST_F(GlRender, ScreenshotIsWrittenAsPng) {
    Camera& cam = MakeCamera({0, 1, -12});
    cam.clearFlags = CameraClearFlags::Skybox;
    auto& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();
    MeshRenderer& ground = Shape(PrimitiveType::Box, ShaderKind::Lit, {0.45f, 0.4f, 0.35f, 1}, {12, 1, 2});
    ground.transform().SetPosition({0, -2, 0});
    for (int i = 0; i < 2; ++i) {
        MeshRenderer& body = Shape(PrimitiveType::Capsule, ShaderKind::Lit, i ? Vector4(1, 0.3f, 0.2f, 1) : Vector4(0.2f, 0.5f, 1, 1),
                                   {0.5f, 0.7f, 0.5f});
        body.transform().SetPosition({i ? 2.0f : -2.0f, 0, 0});
        if (i) body.material().SetInt("_Glow", 1);
    }
    auto& ps = GameObject::Create("Sparks").AddComponent<ParticleSystem>();
    ps.transform().SetPosition({0, 2, 0});
    ps.startColor = {1, 0.8f, 0.2f, 1};
    ps.startSize = 0.5f;
    // A fixed seed makes the sparks fall the same way on each run.
    ps.randomSeed = 7;
    ps.shape = ParticleSystem::Shape::Sphere;
    // Advances the sparks by half a second in 30 steps, without running any game frames.
    for (int i = 0; i < 30; ++i) ps.Simulate(1.0f / 60);
    auto& line = GameObject::Create("Arrow").AddComponent<LineRenderer>();
    line.SetPositionCount(3);
    line.SetPosition(0, {-3, 3, 0});
    line.SetPosition(1, {0, 3.5f, 0});
    line.SetPosition(2, {3, 3, 0});
    line.startWidth = line.endWidth = 0.2f;
    line.material().depthTest = false;
    Renderer::Get().SubmitUI(WhiteCorner(12));
    // Must stay the last render before SaveScreenshot(), because the saved file is compared with
    // this picture byte for byte.
    Image img = Draw();

    auto path = std::filesystem::temp_directory_path() / "sb_render_gl_screenshot.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(SaveScreenshot(path));
    auto back = ReadPng(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, w);
    EXPECT_EQ(back->height, h);
    // PNG is lossless, so no tolerance is needed. Equality also shows that writing and reading
    // keep the same row order.
    EXPECT_EQ(back->rgba, img.rgba);
    ExpectColor(*back, 4, h - 4, {255, 255, 255});
}

// The same shaders under "#version 300 es", as a phone would build them.
class GlesRender : public GlRender {
protected:
    // Tests of the base fixture are not repeated for this one; only those declared with GlesRender
    // run under GLES.
    bool gles() const override { return true; }
};

TEST_F(GlesRender, KnownSceneReadsBackItsColours) {
    BlueCamera();
    Shape(PrimitiveType::Box, ShaderKind::Lit, {1, 0, 0, 1}).transform().SetPosition({0, 0, 0});
    auto& ps = GameObject::Create("Sparks").AddComponent<ParticleSystem>();
    ps.Emit(5);
    // A second camera that clears only depth draws the same scene again over the first picture.
    // The blue corner checked below shows that the colour was kept.
    MakeCamera({0, 0, -10}, "Untagged").clearFlags = CameraClearFlags::Depth;
    // Full ambient light brings the lit red box to 255 with no light in the scene.
    RenderSettings::SetAmbientLight({1, 1, 1, 1});
    Renderer::Get().SubmitUI(WhiteCorner(20));
    Image img = Draw();
    ExpectColor(img, w / 2, h / 2 + 10, {255, 0, 0});  // below the sparks at the centre
    ExpectColor(img, w - 4, 4, {0, 0, 255});
    ExpectColor(img, 5, h - 5, {255, 255, 255});
}

// The event pump turns SDL's mouse, touch and window events into pointer input and application
// state.
TEST_F(GlRender, WindowEventsDriveThePointerAndThePause) {
    WindowSystem pump(*window);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = window->width() / 2;
    // SDL counts y down from the top and the pointer counts up from the bottom, so a quarter of
    // the way down becomes 0.75.
    e.button.y = window->height() / 4;
    pump.HandleEvent(e);
    // Events are only collected by HandleEvent(). The pointer state that the checks read changes
    // at BeginFrame(), so it has to be called between sending and checking.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_NEAR(Input::pointerPosition().x, 0.5f, 0.02f);
    EXPECT_NEAR(Input::pointerPosition().y, 0.75f, 0.02f);

    // Touch waits while the mouse holds the pointer; the mouse lets go.
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 3;
    f.tfinger.x = 0.2f;
    f.tfinger.y = 0.9f;
    pump.HandleEvent(f);
    // Reuses the earlier event, so the button is released where it was pressed.
    e.type = SDL_MOUSEBUTTONUP;
    pump.HandleEvent(e);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerUp());

    // The first finger drives; a second one is ignored until the first lifts.
    pump.HandleEvent(f);
    // The finger is pressed again above because its first press came while the mouse held the
    // pointer. The copy then becomes a second finger, with another id and position.
    SDL_Event g = f;
    g.tfinger.fingerId = 4;
    g.tfinger.x = 0.9f;
    pump.HandleEvent(g);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    // x stays at 0.2, finger 3's place, and not finger 4's 0.9. Its y of 0.9 from the top becomes
    // 0.1.
    EXPECT_NEAR(Input::pointerPosition().x, 0.2f, 1e-5f);
    EXPECT_NEAR(Input::pointerPosition().y, 0.1f, 1e-5f);
    g.type = SDL_FINGERUP;
    pump.HandleEvent(g);
    Input::BeginFrame();
    // Finger 4 never held the pointer, so lifting it must not release finger 3's press.
    EXPECT_TRUE(Input::GetPointer());

    // Losing focus releases the pointer and pauses; coming back resumes; closing quits.
    SDL_Event win{};
    win.type = SDL_WINDOWEVENT;
    win.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    pump.HandleEvent(win);
    EXPECT_TRUE(app->paused());
    // The pause takes effect within HandleEvent(), but the release of the pointer shows only from
    // the next input frame.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerUp());
    win.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    pump.HandleEvent(win);
    EXPECT_FALSE(app->paused());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump.HandleEvent(quit);
    // Closing the window only raises a request; the app is still there to be asked about it.
    EXPECT_TRUE(app->quitRequested());
}
