// A sample screen drawn by the GL backend: rich text with an inline coin sprite, a button and a
// filled bar. The picture is written to ui_sample_screen.png (or $SB_UI_SCREENSHOT) for a person
// to look at; the test checks the pixels it can know.
#include <cmath>
#include <cstdlib>

#include "engine/io/image_io.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform_utility.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/texture.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/window/window.hpp"
#include "tests/engine/ui/ui_test_support.hpp"

using namespace engine;

namespace {
// A coin drawn by code: a gold disc with a darker rim, transparent around it.
std::shared_ptr<Sprite> Coin() {
    Image img;
    img.width = img.height = 64;
    // Starts with every byte zero, alpha included, so the pixels skipped below stay transparent.
    img.rgba.assign(64 * 64 * 4, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Pixels run from 0 to 63, so the centre lies between 31 and 32, at 31.5.
            float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f);
            std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 4];
            if (d > 31) continue;
            // The outer band from 25 to 31 is the rim. Its colour (200, 140, 0) fails the test's
            // gold check, which only the inner (255, 210, 40) passes.
            bool rim = d > 25;
            p[0] = rim ? 200 : 255;
            p[1] = rim ? 140 : 210;
            p[2] = rim ? 0 : 40;
            p[3] = 255;
        }
    return Sprite::FromImage(img, "coin");
}

struct Px {
    int r, g, b;
};
// Reads one pixel at a screen position. Screen y counts up from the bottom while image rows count
// down from the top, so y 0.5 in a 960-high image is row 959. The position must lie inside the
// image, as it is turned straight into an index.
Px At(const Image& img, Vector2 screen) {
    int x = static_cast<int>(screen.x), yTop = img.height - 1 - static_cast<int>(screen.y);
    const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(yTop) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
}
// Counts the pixels in the box that satisfy want, taking min as inside and max as outside. It
// samples at pixel centres (+ 0.5). The predicate is a plain function pointer, so the lambdas
// passed in cannot capture anything.
int Count(const Image& img, Vector2 min, Vector2 max, bool (*want)(Px)) {
    int n = 0;
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
        for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x) n += want(At(img, {x + 0.5f, y + 0.5f})) ? 1 : 0;
    return n;
}
}  // namespace

// Runs the engine with a real GL renderer on a hidden window, where the other UI fixture only
// records the draw lists.
class SampleScreen : public test_support::EngineTest {
protected:
    void SetUp() override {
        test_support::EngineTest::SetUp();
        Window::Options o;
        o.hidden = true;
        o.width = 540;
        o.height = 960;
        o.vsync = false;
        window = Window::Open(o);
        // Skipping here means the test body does not run, but gtest still calls TearDown, where
        // resetting the empty pointers does nothing.
        if (!window) GTEST_SKIP() << "no display to open a GL window on";
        GlRenderer::Options ro;
        // The callback holds a bare pointer to the window, so the window has to outlive the
        // renderer.
        ro.present = [w = window.get()] { w->Swap(); };
        gl = GlRenderer::Create(ro);
        ASSERT_NE(gl, nullptr);
        Renderer::Set(gl.get());
        window->UpdateScreen();
        app->AddSystem(rs);
    }
    void TearDown() override {
        // The engine lets go of the GL renderer before its context goes.
        test_support::EngineTest::TearDown();
        gl.reset();
        window.reset();
    }
    // Declared before gl, so that even without TearDown the members are destroyed in the right
    // order: renderer first, window last.
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> gl;
    RenderSystem rs;
};

TEST_F(SampleScreen, TextWithSpriteButtonAndBar) {
    // The coin is the first sprite added, which makes it index 0, the one the price text asks for.
    // The set becomes the default because the text names no set of its own.
    auto coins = std::make_shared<SpriteAsset>();
    coins->Add(Coin());
    SpriteAsset::SetDefault(coins);

    // The order of -10 puts the backdrop behind the other canvas. Its dark blue, about (26, 36,
    // 64), matches none of the colours counted below.
    Canvas& back = ui::CreateCanvas("Background", -10);
    UIImage& bg = ui::CreateImage("Back", back.transform(), Color(0.10f, 0.14f, 0.25f, 1));
    ui::Fill(bg.rectTransform());

    Canvas& c = ui::CreateCanvas("Screen");
    // From a base of 80 the first line is 80 high in yellow and the second 56 in white, so only
    // the first line can pass the yellow check.
    Text& title = ui::CreateText("Title", c.transform(), "<size=100%><color=\"yellow\">Fireball\n<size=70%><color=\"white\">Burns what it <b>hits</b>", 80);
    title.SetAlignment(TextAnchor::UpperCenter);
    title.rectTransform().SetSizeDelta({1000, 300});
    title.rectTransform().SetAnchoredPosition({0, 600});

    Text& price = ui::CreateText("Price", c.transform(), "<sprite index=0> " + std::string("12,345"), 90);
    price.SetAlignment(TextAnchor::MiddleCenter);
    price.rectTransform().SetSizeDelta({900, 140});
    price.rectTransform().SetAnchoredPosition({0, 300});

    Button& play = ui::CreateButton("Play", c.transform(), "PLAY");
    UIImage& playImage = *play.GetComponent<UIImage>();
    playImage.SetColor(Color(0.30f, 0.80f, 0.35f, 1));
    playImage.rectTransform().SetSizeDelta({500, 160});
    // The label is looked up by the name "Text", a child that CreateButton made.
    playImage.transform().Find("Text")->GetComponent<Text>()->SetFontSize(72);
    playImage.transform().Find("Text")->GetComponent<Text>()->SetColor(Color::white);

    UIImage& frame = ui::CreateImage("BarFrame", c.transform(), Color(0.2f, 0.2f, 0.2f, 1));
    frame.rectTransform().SetSizeDelta({800, 60});
    frame.rectTransform().SetAnchoredPosition({0, -300});
    // The fill is a child of the frame and stretched over it, so the frame's grey shows wherever
    // the fill stops.
    UIImage& fill = ui::CreateImage("Fill", frame.transform(), Color(0.9f, 0.15f, 0.1f, 1));
    ui::Fill(fill.rectTransform());
    fill.SetType(UIImage::Type::Filled);
    fill.SetFillMethod(UIImage::FillMethod::Horizontal);
    fill.SetFillAmount(0.65f);

    // Here for the person looking at the picture; no pixel of it is checked.
    UIImage& cooldown = ui::CreateImage("Cooldown", c.transform(), Color(0.3f, 0.6f, 1, 1));
    cooldown.rectTransform().SetSizeDelta({200, 200});
    cooldown.rectTransform().SetAnchoredPosition({0, -600});
    cooldown.SetType(UIImage::Type::Filled);
    cooldown.SetFillAmount(0.3f);

    Frames(2);
    auto shot = gl->ReadPixels();
    ASSERT_TRUE(shot.has_value());
    const char* env = std::getenv("SB_UI_SCREENSHOT");
    // An empty variable counts as unset and falls back to the default name in the working
    // directory.
    std::string path = env && *env ? env : "ui_sample_screen.png";
    ASSERT_TRUE(WritePng(path, *shot));
    std::printf("sample screen written to %s (%dx%d)\n", path.c_str(), shot->width, shot->height);
    const Image& img = *shot;
    // The checks below use screen positions as pixel positions, which works only if the picture is
    // as wide as the screen.
    ASSERT_EQ(img.width, Screen::width());

    // The bar: red over its first 65 %, the frame's grey after.
    Vector3 bc[4];
    frame.rectTransform().GetWorldCorners(bc);
    // Corner 0 is the lower left, 1 the upper left and 2 the upper right, so this is the bar's
    // middle height and its left and right ends.
    float y = (bc[0].y + bc[1].y) / 2, x0 = bc[0].x, x1 = bc[2].x;
    // The samples at 30 % and 90 % lie well to either side of the 65 % edge. The grey should be
    // 0.2 * 255 = 51.
    Px red = At(img, {x0 + (x1 - x0) * 0.3f, y}), grey = At(img, {x0 + (x1 - x0) * 0.9f, y});
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 80);
    EXPECT_NEAR(grey.r, 51, 4);
    EXPECT_NEAR(grey.g, 51, 4);

    // The button: green at its edge, white letters at its middle.
    Vector3 pc[4];
    playImage.rectTransform().GetWorldCorners(pc);
    // Eight pixels in from the left edge at mid height, away from the centred label. The button's
    // green is about (77, 204, 89).
    Px edge = At(img, {pc[0].x + 8, (pc[0].y + pc[1].y) / 2});
    EXPECT_GT(edge.g, 170);
    EXPECT_LT(edge.r, 110);
    int white = Count(img, Vector2(pc[0]), Vector2(pc[2]), [](Px p) { return p.r > 220 && p.g > 220 && p.b > 220; });
    EXPECT_GT(white, 100) << "the label is drawn on the button";

    // The price: a gold coin and white digits on the line.
    Vector3 tc[4];
    price.rectTransform().GetWorldCorners(tc);
    // White digits fail this check on blue and the coin fails the white check below on blue too,
    // so neither is counted as the other.
    int gold = Count(img, Vector2(tc[0]), Vector2(tc[2]), [](Px p) { return p.r > 230 && p.g > 180 && p.g < 230 && p.b < 80; });
    int digits = Count(img, Vector2(tc[0]), Vector2(tc[2]), [](Px p) { return p.r > 220 && p.g > 220 && p.b > 220; });
    EXPECT_GT(gold, 300) << "the inline coin sprite is drawn";
    EXPECT_GT(digits, 300) << "the number is drawn";

    // The title's first line is yellow (rich-text yellow, #FFFF00).
    Vector3 hc[4];
    title.rectTransform().GetWorldCorners(hc);
    int yellow = Count(img, Vector2(hc[0]), Vector2(hc[2]), [](Px p) { return p.r > 220 && p.g > 220 && p.b < 60; });
    EXPECT_GT(yellow, 200);
}
