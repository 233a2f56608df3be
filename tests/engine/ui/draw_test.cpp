// What the canvases hand the renderer: fills, group alpha, clipping, sorting, text, the one atlas
// page a canvas draws from, and lists kept while nothing changed.
#include <cmath>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/io/resources.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/detail/ui_atlas.hpp"
#include "engine/ui/ui_builder.hpp"
#include "tests/engine/ui/ui_test_support.hpp"

using namespace engine;

namespace {
// The page's texel under a page coordinate.
const std::uint8_t* PageTexel(float u, float v) {
    const Texture& page = UIAtlas::Get().page();
    const int x = std::min(static_cast<int>(u * static_cast<float>(page.width())), page.width() - 1);
    const int y = std::min(static_cast<int>(v * static_cast<float>(page.height())), page.height() - 1);
    return &page.pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width()) + static_cast<std::size_t>(x)) * 4];
}

std::shared_ptr<Sprite> Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, const char* name) {
    Image pixels;
    pixels.width = 16;
    pixels.height = 8;
    for (int i = 0; i < 16 * 8; ++i) pixels.rgba.insert(pixels.rgba.end(), {r, g, b, 255});
    return Sprite::FromImage(pixels, name);
}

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

TEST_F(DrawTest, TextDrawsFromTheUIAtlasPage) {
    Text& t = ui::CreateText("Label", canvas->transform(), "12,345", 40);
    t.SetColor(Color::yellow);
    const UIDrawList& l = Only();
    ASSERT_EQ(l.commands.size(), 1u);  // one page, one draw
    EXPECT_FALSE(l.commands[0].alphaTexture) << "glyphs are white with coverage in alpha: an ordinary draw";
    EXPECT_EQ(l.commands[0].indexCount, 6u * 6u);
    ASSERT_TRUE(renderer.textures.count(l.commands[0].texture));
    EXPECT_EQ(renderer.textures[l.commands[0].texture].w, UIAtlas::kSize);
    EXPECT_EQ(l.vertices[0].rgba, Color::yellow.ToRGBA());
    // The middle of the "1" glyph's quad is covered, in white.
    float u = 0, v = 0;
    for (int k = 0; k < 4; ++k) u += l.vertices[static_cast<std::size_t>(k)].u / 4, v += l.vertices[static_cast<std::size_t>(k)].v / 4;
    const std::uint8_t* texel = PageTexel(u, v);
    EXPECT_EQ(texel[0], 255);
    EXPECT_GT(texel[3], 0);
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
    Vector4 where;  // the sprite's place in the atlas page
    ASSERT_TRUE(UIAtlas::Get().Place(*sprite->texture(), where));
    EXPECT_NEAR(c.u, where.x + 10.0f / 30.0f * where.z, 1e-6f);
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

TEST_F(DrawTest, ACanvasOfSpritesPanelsAndTextIsOneDrawFromOnePage) {
    auto red = Solid(255, 0, 0, "red"), blue = Solid(0, 0, 255, "blue");
    ui::CreateImage("Panel", canvas->transform(), Color::white);
    UIImage& a = ui::CreateImage("Red", canvas->transform(), Color::white, red);
    ui::CreateText("Label", canvas->transform(), "Fight!", 40);
    UIImage& b = ui::CreateImage("Blue", canvas->transform(), Color::white, blue);
    a.rectTransform().SetSizeDelta({100, 50});
    b.rectTransform().SetSizeDelta({100, 50});
    const UIDrawList& l = Only();
    ASSERT_EQ(l.commands.size(), 1u) << "two sprites, a plain panel and text from one texture";
    // Each sprite's corners map into its own copy in the page: the texel inside each corner is
    // the sprite's colour, not a neighbour's.
    auto check = [&](std::size_t firstVertex, std::uint8_t r, std::uint8_t bl) {
        const UIVertex &lo = l.vertices[firstVertex], &hi = l.vertices[firstVertex + 2];
        for (float f : {0.001f, 0.5f, 0.999f}) {
            const std::uint8_t* t = PageTexel(lo.u + (hi.u - lo.u) * f, lo.v + (hi.v - lo.v) * f);
            EXPECT_EQ(t[0], r);
            EXPECT_EQ(t[2], bl);
            EXPECT_EQ(t[3], 255);
        }
    };
    check(4, 255, 0);  // the panel's quad comes first, then the red sprite's
    check(l.vertices.size() - 4, 0, 255);

    // A list kept from the last frame still follows what changes: a colour, a move.
    b.SetColor(Color(1, 1, 1, 0.5f));
    EXPECT_EQ(Only().vertices.back().rgba & 0xFFu, 128u);
    const float x = Only().vertices.back().x;
    b.rectTransform().SetAnchoredPosition({30, 0});
    EXPECT_FLOAT_EQ(Only().vertices.back().x, x + 30 * canvas->scaleFactor());
}
