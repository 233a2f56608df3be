// What the canvases hand the renderer: fills, group alpha, clipping, sorting, text, the one atlas
// page a canvas draws from, and lists kept while nothing changed.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>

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

// A font of the test's own, so filling its glyph pages leaves the game's font alone.
std::shared_ptr<Font> FreshFont() {
    const std::filesystem::path file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    EXPECT_TRUE(std::filesystem::exists(file)) << "fonts-dejavu-core is one of the game's dependencies";
    return Font::Load(file);
}

// Every glyph quad of `text` (its layout's quads follow `firstVertex` in the list) shows in the
// UI atlas page exactly the texels of its bitmap in its glyph page.
void ExpectGlyphsCopiedExactly(Text& text, const UIDrawList& l, std::size_t firstVertex) {
    const Texture& ui = UIAtlas::Get().page();
    const TextLayout& layout = text.layout();
    ASSERT_GE(l.vertices.size(), firstVertex + 4 * layout.quads.size());
    int covered = 0;
    for (std::size_t q = 0; q < layout.quads.size(); ++q) {
        const TextQuad& quad = layout.quads[q];
        const Texture& page = *quad.texture;
        ASSERT_EQ(page.width(), Font::kPageSize);
        // Bottom-left vertex holds (u0, v1), top-right (u1, v0).
        const UIVertex &bl = l.vertices[firstVertex + 4 * q], &tr = l.vertices[firstVertex + 4 * q + 2];
        const int gx = static_cast<int>(std::lround(quad.uv[0].x * Font::kPageSize));
        const int gy = static_cast<int>(std::lround(quad.uv[2].y * Font::kPageSize));
        const int w = static_cast<int>(std::lround((quad.uv[1].x - quad.uv[0].x) * Font::kPageSize));
        const int h = static_cast<int>(std::lround((quad.uv[0].y - quad.uv[2].y) * Font::kPageSize));
        const int ux = static_cast<int>(std::lround(bl.u * UIAtlas::kSize));
        const int uy = static_cast<int>(std::lround(tr.v * UIAtlas::kSize));
        ASSERT_EQ(static_cast<int>(std::lround(tr.u * UIAtlas::kSize)) - ux, w);
        ASSERT_EQ(static_cast<int>(std::lround(bl.v * UIAtlas::kSize)) - uy, h);
        for (int row = 0; row < h; ++row) {
            const std::uint8_t* a = &page.pixels()[(static_cast<std::size_t>(gy + row) * Font::kPageSize + static_cast<std::size_t>(gx)) * 4];
            const std::uint8_t* b = &ui.pixels()[(static_cast<std::size_t>(uy + row) * UIAtlas::kSize + static_cast<std::size_t>(ux)) * 4];
            ASSERT_EQ(std::memcmp(a, b, static_cast<std::size_t>(w) * 4), 0) << "glyph " << q << ", row " << row;
            for (int col = 0; col < w; ++col) covered += a[col * 4 + 3] > 0;
        }
    }
    EXPECT_GT(covered, 0) << "the glyphs have ink";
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

TEST_F(DrawTest, TextOverSeveralGlyphPagesStaysInPlaceAndInOneDraw) {
    auto font = FreshFont();
    ASSERT_TRUE(font);
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::uint32_t version = font->atlasVersion();
    const Font::Glyph first = font->GetGlyph(U'A', 200, false);
    for (char c : letters) font->GetGlyph(static_cast<char32_t>(c), 200, false);  // a handful a page at this size
    ASSERT_GE(font->pageCount(), 3);
    EXPECT_EQ(font->atlasVersion(), version) << "opening a page moves no glyph";
    const Font::Glyph& again = font->GetGlyph(U'A', 200, false);
    EXPECT_EQ(again.page, first.page);
    EXPECT_EQ(again.atlasX, first.atlasX);
    EXPECT_EQ(again.atlasY, first.atlasY);
    for (int p = 0; p < font->pageCount(); ++p) EXPECT_EQ(font->page(p).width(), Font::kPageSize);

    // Those glyphs between two sprites: one draw from the UI atlas page, each glyph's texels
    // copied there exactly.
    auto red = Solid(255, 0, 0, "red"), blue = Solid(0, 0, 255, "blue");
    UIImage& a = ui::CreateImage("Red", canvas->transform(), Color::white, red);
    Text& t = ui::CreateText("Big", canvas->transform(), letters, 200);
    t.SetFont(font);
    t.rectTransform().SetSizeDelta({1000, 1000});
    t.SetWrap(true);
    UIImage& b = ui::CreateImage("Blue", canvas->transform(), Color::white, blue);
    a.rectTransform().SetSizeDelta({100, 50});
    b.rectTransform().SetSizeDelta({100, 50});
    const UIDrawList& l = Only();
    ASSERT_EQ(l.commands.size(), 1u);
    std::set<const Texture*> pages;
    for (const TextQuad& q : t.layout().quads) pages.insert(q.texture);
    EXPECT_GE(pages.size(), 3u) << "the label's glyphs come from several pages";
    ExpectGlyphsCopiedExactly(t, l, 4);
}

TEST_F(DrawTest, FullGlyphPagesStartOverAndTextDrawsAgain) {
    auto font = FreshFont();
    ASSERT_TRUE(font);
    Text& t = ui::CreateText("Label", canvas->transform(), "Go!", 60);
    t.SetFont(font);
    ASSERT_EQ(Only().commands.size(), 1u);
    // Fill every page with large glyphs until the font has to start over.
    const std::uint32_t version = font->atlasVersion();
    int maxPages = 0;
    for (int px = 120; px < 320 && font->atlasVersion() == version; px += 2)
        for (char c = 'A'; c <= 'Z' && font->atlasVersion() == version; ++c) {
            font->GetGlyph(static_cast<char32_t>(c), px, true);
            maxPages = std::max(maxPages, font->pageCount());
        }
    ASSERT_NE(font->atlasVersion(), version);
    EXPECT_EQ(maxPages, Font::kMaxPages);
    EXPECT_EQ(font->pageCount(), 1) << "cleared pages start again from the first";
    // The label lays out again from the cleared pages and draws its own glyphs.
    const UIDrawList& l = Only();
    ASSERT_EQ(l.commands.size(), 1u);
    EXPECT_EQ(t.layout().atlasVersion, font->atlasVersion());
    ASSERT_EQ(t.layout().quads.size(), 3u);
    ExpectGlyphsCopiedExactly(t, l, 0);
}
