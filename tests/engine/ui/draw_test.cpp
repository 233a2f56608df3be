// What the canvases hand the renderer: fills, group alpha, clipping, sorting and text batches.
#include <cmath>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/io/resources.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_builder.hpp"
#include "tests/engine/ui/ui_test_support.hpp"

using namespace engine;

namespace {
float Area(const UIDrawList& l) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < l.indices.size(); i += 3) {
        const UIVertex &p = l.vertices[l.indices[i]], &q = l.vertices[l.indices[i + 1]], &r = l.vertices[l.indices[i + 2]];
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}
}  // namespace

class DrawTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = &ui::CreateCanvas("Canvas");
    }
    const UIDrawList& Only() {
        auto lists = UISystem::Get().BuildDrawLists();
        EXPECT_EQ(lists.size(), 1u);
        return lists[0];
    }
    Canvas* canvas = nullptr;
};

TEST_F(DrawTest, FilledImagesCoverTheirFraction) {
    UIImage& bar = ui::CreateImage("Bar", canvas->transform(), Color::red);
    bar.rectTransform().SetSizeDelta({400, 400});
    bar.SetType(UIImage::Type::Filled);
    const float full = 400 * 400;
    struct Case {
        UIImage::FillMethod method;
        int origin;
        float amount;
    } cases[] = {
        {UIImage::FillMethod::Horizontal, UIImage::Left, 0.3f}, {UIImage::FillMethod::Vertical, UIImage::Top, 0.6f},
        {UIImage::FillMethod::Radial360, UIImage::Top360, 0.125f}, {UIImage::FillMethod::Radial360, UIImage::Bottom360, 0.75f},
        {UIImage::FillMethod::Radial180, UIImage::Bottom180, 0.5f}, {UIImage::FillMethod::Radial90, UIImage::BottomLeft, 0.5f},
        {UIImage::FillMethod::Radial360, UIImage::Left360, 1.0f}, {UIImage::FillMethod::Radial360, UIImage::Left360, 0.0f},
    };
    for (const Case& c : cases) {
        bar.SetFillMethod(c.method);
        bar.SetFillOrigin(c.origin);
        bar.SetFillAmount(c.amount);
        auto lists = UISystem::Get().BuildDrawLists();
        float area = lists.empty() ? 0 : Area(lists[0]);
        EXPECT_NEAR(area / full, c.amount, 1e-3f) << static_cast<int>(c.method) << " origin " << c.origin;
    }
    // A quarter clockwise from the top covers the top-right quarter exactly.
    bar.SetFillMethod(UIImage::FillMethod::Radial360);
    bar.SetFillOrigin(UIImage::Top360);
    bar.SetFillAmount(0.25f);
    const UIDrawList& l = Only();
    for (const UIVertex& v : l.vertices) {
        EXPECT_GE(v.x, 540 - 1e-3f);
        EXPECT_GE(v.y, 960 - 1e-3f);
    }
    // Horizontal from the right keeps the right part.
    bar.SetFillMethod(UIImage::FillMethod::Horizontal);
    bar.SetFillOrigin(UIImage::Right);
    bar.SetFillAmount(0.25f);
    for (const UIVertex& v : Only().vertices) EXPECT_GE(v.x, 540 + 100 - 1e-3f);
}

TEST_F(DrawTest, GroupAlphaTintAndColourReachVertices) {
    Button& b = ui::CreateButton("Button", canvas->transform());
    UIImage& img = *b.GetComponent<UIImage>();
    img.SetColor(Color(1, 0.5f, 0, 0.8f));
    auto& group = canvas->gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    std::uint32_t want = Color(1, 0.5f, 0, 0.4f).ToRGBA();
    EXPECT_EQ(Only().vertices[0].rgba, want);
    // A disabled button shows the disabled tint (after its fade, in real time).
    b.SetInteractable(false);
    Frames(10);
    EXPECT_EQ(Only().vertices[0].rgba, (Color(1, 0.5f, 0, 0.4f) * b.colors.disabledColor).ToRGBA());
    // Fully transparent graphics are not sent at all.
    group.alpha = 0;
    EXPECT_TRUE(UISystem::Get().BuildDrawLists().empty());
}

TEST_F(DrawTest, MasksClipAndCanvasesSortByOrder) {
    RectTransform& view = ui::CreateRect("View", canvas->transform(), {200, 100});
    view.gameObject().AddComponent<RectMask2D>();
    ui::CreateImage("Inside", view.transform()).rectTransform().SetSizeDelta({500, 500});
    Canvas& top = ui::CreateCanvas("Popup", 20);
    ui::CreateImage("Panel", top.transform());
    Canvas& under = ui::CreateCanvas("Background", -5);
    ui::CreateImage("Back", under.transform());

    auto lists = UISystem::Get().BuildDrawLists();
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0].sortingOrder, -5);
    EXPECT_EQ(lists[1].sortingOrder, 0);
    EXPECT_EQ(lists[2].sortingOrder, 20);
    const UIDrawCommand& clipped = lists[1].commands.at(0);
    EXPECT_FLOAT_EQ(clipped.clip.x, 540 - 100);
    EXPECT_FLOAT_EQ(clipped.clip.y, 960 - 50);
    EXPECT_FLOAT_EQ(clipped.clip.w, 200);
    EXPECT_FLOAT_EQ(clipped.clip.h, 100);
    EXPECT_LT(lists[0].commands[0].clip.w, 0);  // unclipped elsewhere

    // The frame loop hands them to the renderer in that order.
    renderer.submitted.clear();
    Frames(1);
    ASSERT_EQ(renderer.submitted.size(), 3u);
    EXPECT_EQ(renderer.submitted[2].sortingOrder, 20);
}

TEST_F(DrawTest, TextDrawsFromTheGlyphAtlas) {
    Text& t = ui::CreateText("Label", canvas->transform(), "12,345", 40);
    t.SetColor(Color::yellow);
    const UIDrawList& l = Only();
    ASSERT_EQ(l.commands.size(), 1u);  // one atlas, one draw
    EXPECT_TRUE(l.commands[0].alphaTexture);
    EXPECT_EQ(l.commands[0].indexCount, 6u * 6u);
    ASSERT_TRUE(renderer.textures.count(l.commands[0].texture));
    EXPECT_EQ(renderer.textures[l.commands[0].texture].w, Font::Default()->atlas().width());
    EXPECT_EQ(l.vertices[0].rgba, Color::yellow.ToRGBA());
    // A rich-text colour replaces the text's rgb but keeps its alpha.
    t.SetColor(Color(1, 1, 1, 0.5f));
    t.SetText("<color=#FF0000>x");
    EXPECT_EQ(Only().vertices[0].rgba, Color(1, 0, 0, 0.5f).ToRGBA());
}

TEST_F(DrawTest, SlicedKeepsBordersAndAutoSizeFits) {
    Image pixels;
    pixels.width = pixels.height = 30;
    pixels.rgba.assign(30 * 30 * 4, 255);
    auto sprite = Sprite::FromImage(pixels, "panel");
    sprite->SetBorder({10, 10, 10, 10});
    UIImage& panel = ui::CreateImage("Panel", canvas->transform(), Color::white, sprite);
    panel.SetType(UIImage::Type::Sliced);
    panel.rectTransform().SetSizeDelta({300, 100});
    const UIDrawList& l = Only();
    ASSERT_EQ(l.indices.size(), 9u * 6u);
    // The lower-left corner piece stays 10 x 10 and shows the sprite's corner texels.
    const UIVertex &a = l.vertices[0], &c = l.vertices[2];
    EXPECT_FLOAT_EQ(c.x - a.x, 10);
    EXPECT_FLOAT_EQ(c.y - a.y, 10);
    EXPECT_FLOAT_EQ(a.x, 540 - 150);
    EXPECT_NEAR(c.u, 10.0f / 30.0f, 1e-6f);
    // Smaller than its borders, the panel squeezes them instead of turning inside out.
    panel.rectTransform().SetSizeDelta({12, 12});
    for (std::size_t i = 0; i + 2 < Only().vertices.size(); i += 4) EXPECT_LE(Only().vertices[i].x, Only().vertices[i + 2].x);

    Text& t = ui::CreateText("Fit", canvas->transform(), "A long label that cannot fit at its full size", 80);
    t.rectTransform().SetSizeDelta({300, 120});
    t.SetAutoSize(true, 10, 80);
    float size = t.effectiveFontSize();
    EXPECT_LT(size, 80);
    EXPECT_GE(size, 10);
    EXPECT_LE(t.layout().height, 120.01f);
    EXPECT_LE(t.layout().width, 300.01f);
}
