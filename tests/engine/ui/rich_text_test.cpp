// The rich-text subset: what parses, what stays literal, and how text lays out with it.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text_layout.hpp"

using namespace engine;

namespace {
// One row of the parse table: the tagged text, the characters that should remain after parsing,
// and the number of sprite elements.
struct PlainCase {
    const char* input;
    const char* plain;  // visible characters, sprites left out
    // Counted apart because a sprite adds nothing to plain, so a text made of one sprite would
    // otherwise look the same as an empty text.
    int sprites;
};

// Rows are parsed with a base size of 40. In the row that starts with two opening brackets, the
// first bracket stays as text, the bold tag after it is consumed, and the remaining "b>" follows.
// In the last row 900 is accepted, but +900 adds to the current size and would reach 1800, so that
// second tag stays as text.
const PlainCase kPlainCases[] = {
    {"<sprite index=0> 1,200", " 1,200", 1},
    {"<sprite=2>", "", 1},
    {"<sprite name=\"coin\">x", "x", 1},
    {"<size=100%><color=\"yellow\">Fire\n<size=70%><color=\"white\">Burns", "Fire\nBurns", 0},
    {"<size=25>MAX</size>", "MAX", 0},
    {"<color=#FF000080>r</color>g", "rg", 0},
    {"<b>B</b>n <i>i</i>", "Bn i", 0},
    {"<#00FF00>x", "x", 0},
    {"a<br>b", "a\nb", 0},
    {"<noparse><b></noparse>", "<b>", 0},
    // Malformed or unknown: kept as text.
    {"a < b", "a < b", 0},
    {"<color=nonsense>x", "<color=nonsense>x", 0},
    {"<size=abc>x", "<size=abc>x", 0},
    {"<size=>x", "<size=>x", 0},
    {"<b", "<b", 0},
    {"<<b>b>", "<b>", 0},
    {"<unknown>x", "<unknown>x", 0},
    {"<sprite>", "<sprite>", 0},
    {"<sprite index=x>", "<sprite index=x>", 0},
    {"<sprite index=1 wobble=2>", "<sprite index=1 wobble=2>", 0},
    {"<color=\"yellow>x", "<color=\"yellow>x", 0},
    {"<color=#12345>x", "<color=#12345>x", 0},
    {"<b=1>x", "<b=1>x", 0},
    {"</b>x", "x", 0},  // a stray closing tag draws nothing either way
    {"<>", "<>", 0},
    {"", "", 0},
    // Sizes no label can use would make infinite or atlas-sized glyphs: kept as text.
    {"<size=+3e38>x", "<size=+3e38>x", 0},
    {"<size=3e38%>x", "<size=3e38%>x", 0},
    {"<size=1e30em>x", "<size=1e30em>x", 0},
    {"<size=5000px>x", "<size=5000px>x", 0},
    {"<size=900><size=+900>x", "<size=+900>x", 0},
};

class PlainText : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainText, ParsesOrKeepsLiteral) {
    const PlainCase& c = GetParam();
    RichText rt = ParseRichText(c.input, 40);
    EXPECT_EQ(rt.PlainText(), c.plain) << c.input;
    int sprites = 0;
    // Sprites sit in the same element list as the characters, so isSprite() has to tell them
    // apart.
    for (auto& e : rt.elements) sprites += e.isSprite() ? 1 : 0;
    EXPECT_EQ(sprites, c.sprites) << c.input;
}
// TEST_P alone runs nothing. This line turns each table row into a test of its own, so a new row
// needs no other change.
INSTANTIATE_TEST_SUITE_P(Cases, PlainText, ::testing::ValuesIn(kPlainCases));
}  // namespace

TEST(RichText, AnOversizedSizeTagIsNamedInAWarning) {
    std::string warning;
    // The handler writes to the local warning by reference, so it must be removed before the test
    // returns. The text arrives as a view and is copied into the string, which can then be read
    // after the log call has ended.
    auto token = Log::onLine().Add([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warning = text;
    });
    RichText rt = ParseRichText("<size=3e38%>x", 40);
    Log::onLine().Remove(token);
    EXPECT_NE(warning.find("<size>"), std::string::npos) << warning;
    // The rejected tag must not leave its size behind in a style that no character uses, so the
    // whole list is checked and not just the style of x.
    for (auto& style : rt.styles) EXPECT_LE(style.size, 1000.0f);
}

// Follows nested sizes and colours from a base of 50: F gets 50 and yellow, B gets 35 (70 %) and
// white, m gets 25. Closing the size brings back 35 for n, and closing the colour uncovers yellow
// for o.
TEST(RichText, StylesFollowTags) {
    RichText rt = ParseRichText("<size=100%><color=\"yellow\">F\n<size=70%><color=\"white\">B<size=25>m</size>n</color>o", 50);
    // Takes the style of the first element with that character, so a letter looked up here must
    // occur only once in the text.
    auto style = [&](char32_t ch) {
        for (auto& e : rt.elements)
            if (e.ch == ch) return rt.styles[static_cast<std::size_t>(e.style)];
        // ADD_FAILURE marks the test as failed without stopping it, so the lambda still has to
        // return a style.
        ADD_FAILURE() << "no element " << static_cast<char>(ch);
        return RichTextStyle{};
    };
    EXPECT_FLOAT_EQ(style('F').size, 50);
    // Stops the test when there is no colour, because the next line dereferences it.
    ASSERT_TRUE(style('F').color.has_value());
    EXPECT_EQ(*style('F').color, Color(1, 1, 0, 1));  // rich-text yellow is #FFFF00
    EXPECT_FLOAT_EQ(style('B').size, 35);
    EXPECT_EQ(*style('B').color, Color::white);
    EXPECT_FLOAT_EQ(style('m').size, 25);  // absolute
    EXPECT_FLOAT_EQ(style('n').size, 35);  // popped back
    EXPECT_EQ(*style('n').color, Color::white);
    EXPECT_EQ(*style('o').color, Color(1, 1, 0, 1));  // the white was closed, yellow remains

    // Signed sizes add to the current size, not to the base of 20: 30, then 30 + 10 = 40, then 40
    // - 35 = 5. Tags make no elements, so a, b and c are elements 0, 1 and 2.
    RichText rel = ParseRichText("<size=30>a<size=+10>b<size=-35>c", 20, true);
    EXPECT_FLOAT_EQ(rel.styles[static_cast<std::size_t>(rel.elements[1].style)].size, 40);
    EXPECT_FLOAT_EQ(rel.styles[static_cast<std::size_t>(rel.elements[2].style)].size, 5);
    // The text has no bold tag, so the bold can only come from the third argument.
    EXPECT_TRUE(rel.styles[static_cast<std::size_t>(rel.elements[0].style)].bold);  // bold text

    RichText sprite = ParseRichText("<sprite name=\"coin\" tint=1 color=#FF0000>", 20);
    ASSERT_EQ(sprite.elements.size(), 1u);
    EXPECT_EQ(sprite.elements[0].spriteName, "coin");
    EXPECT_TRUE(sprite.elements[0].spriteTint);
    EXPECT_EQ(*sprite.elements[0].spriteColor, Color::red);

    // Tags off: every character is literal.
    EXPECT_EQ(ParseRichText("<b>x</b>", 20, false, false).PlainText(), "<b>x</b>");
    // Broken UTF-8 and very long tags never break parsing.
    EXPECT_EQ(ParseRichText("\xff<b>x", 20).PlainText(), "\xEF\xBF\xBDx");
    // The tag is 7 + 300 + 1 = 308 characters long and its value is no colour, so it must come
    // back whole, neither cut short nor dropped.
    std::string longTag = "<color=" + std::string(300, 'a') + ">";
    EXPECT_EQ(ParseRichText(longTag, 20).PlainText(), longTag);
}

TEST(ColorText, HexAndNames) {
    // The last pair of digits is alpha: 80 in hex is 128, hence 128/255. A failed parse fails this
    // check too, since an empty optional equals no colour.
    EXPECT_EQ(Color::FromHex("#FF000080"), Color(1, 0, 0, 128.0f / 255.0f));
    // In the short form each digit is doubled, so 0f0 means 00FF00. Alpha is 1 when it is not
    // given.
    EXPECT_EQ(Color::FromHex("#0f0"), Color(0, 1, 0, 1));
    EXPECT_EQ(Color::FromHex("#00FF00"), Color(0, 1, 0, 1));
    // Three refusals: no leading #, a G that is no hex digit, and five digits, which fit neither
    // the short nor the long form.
    EXPECT_FALSE(Color::FromHex("00FF00").has_value());
    EXPECT_FALSE(Color::FromHex("#00FG00").has_value());
    EXPECT_FALSE(Color::FromHex("#00FF0").has_value());
    EXPECT_EQ(Color::FromName("Yellow"), Color(1, 1, 0, 1));
    EXPECT_FALSE(Color::FromName("nonsense").has_value());
}

TEST(NumberFormat, ThousandsSeparators) {
    // 999 and 1000 lie on either side of the first separator. The smallest int64 is included
    // because its magnitude is one more than the largest int64, so negating it before formatting
    // would overflow.
    struct {
        std::int64_t v;
        const char* s;
    } cases[] = {{0, "0"},           {7, "7"},         {999, "999"},         {1000, "1,000"},
                 {12345, "12,345"},  {2500, "2,500"},  {1234567, "1,234,567"}, {-1234, "-1,234"},
                 {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"}};
    for (auto& c : cases) EXPECT_EQ(FormatThousands(c.v), c.s);
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        // A fatal failure in SetUp keeps gtest from running the test body, so no layout is tried
        // with a font that has no face.
        ASSERT_TRUE(font->hasFace()) << "DejaVu Sans (fonts-dejavu-core) is needed for layout tests";
    }
    TextLayout Lay(const std::string& text, float width, float height, TextAnchor align = TextAnchor::UpperLeft,
                   bool wrap = true, const SpriteAsset* sprites = nullptr, TextOverflow overflow = TextOverflow::Overflow) {
        TextSettings st;
        st.width = width;
        st.height = height;
        st.alignment = align;
        st.wrap = wrap;
        st.sprites = sprites;
        // Matches the 40 given to ParseRichText below, so that parser and layout work from the
        // same base size.
        st.baseSize = 40;
        st.overflow = overflow;
        TextLayout out;
        LayoutText(ParseRichText(text, 40), *font, st, out);
        return out;
    }
    std::shared_ptr<Font> font;
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndInsideLongWords) {
    TextLayout one = Lay("aaa bbb ccc", 0, 100, TextAnchor::UpperLeft, false);
    EXPECT_EQ(one.lineCount, 1);
    // Measured rather than written as a number, since it depends on the font's advances.
    float wordAndSpace = Lay("aaa bbb", 0, 100, TextAnchor::UpperLeft, false).width;
    // Room for two words but not three: the third goes to the next line.
    TextLayout two = Lay("aaa bbb ccc", wordAndSpace + 1, 100);
    EXPECT_EQ(two.lineCount, 2);
    // The space at the break is not counted: the first line is exactly as wide as "aaa bbb".
    EXPECT_NEAR(two.width, wordAndSpace, 0.01f);
    // Stops are indexed by character: "aaa" is 0 to 2, a space 3, "bbb" 4 to 6, a space 7, so 8 is
    // the first c.
    EXPECT_EQ(two.stops[8].line, 1);  // 'c' starts the second line...
    EXPECT_NEAR(two.stops[8].x, 0, 0.01f);  // ...at its left edge
    // A word longer than the line breaks inside itself rather than overflowing.
    TextLayout word = Lay("abcdefghijklmnop", 100, 100);
    EXPECT_GT(word.lineCount, 1);
    EXPECT_LE(word.width, 100.01f);
    // Explicit newlines, and more lines than fit when truncating.
    TextLayout lines = Lay("1\n2\n3\n4\n5", 200, 100, TextAnchor::UpperLeft, true, nullptr, TextOverflow::Truncate);
    EXPECT_TRUE(lines.truncated);
    EXPECT_LE(lines.height, 100.01f);
    EXPECT_GE(lines.lineCount, 1);
}

TEST_F(TextLayoutTest, AlignsLinesInTheRectangle) {
    TextLayout left = Lay("Hi", 400, 200, TextAnchor::UpperLeft);
    TextLayout centre = Lay("Hi", 400, 200, TextAnchor::MiddleCenter);
    TextLayout right = Lay("Hi", 400, 200, TextAnchor::LowerRight);
    ASSERT_FALSE(left.quads.empty());
    float w = left.width;
    // Taking the difference from the left-aligned text cancels the first glyph's own offset and
    // leaves the free space: half of 400 - w when centred, all of it on the right.
    EXPECT_NEAR(centre.quads[0].pos[0].x - left.quads[0].pos[0].x, (400 - w) / 2, 0.01f);
    EXPECT_NEAR(right.quads[0].pos[0].x - left.quads[0].pos[0].x, 400 - w, 0.01f);
    // Top alignment puts the first ascender at the top; bottom puts the descender at the bottom.
    EXPECT_NEAR(left.stops[0].baseline + left.stops[0].ascender, 200, 0.01f);
    // y grows upwards from the bottom of the rectangle, and the descender is a negative offset
    // from the baseline, so it is added and not subtracted.
    EXPECT_NEAR(right.stops[0].baseline + right.stops[0].descender, 0, 0.01f);
    EXPECT_NEAR(centre.stops[0].baseline + (centre.stops[0].ascender + centre.stops[0].descender) / 2, 100, 0.01f);
}

TEST_F(TextLayoutTest, InlineSpritesUseTheirTextureAndWidth) {
    Image img;
    img.width = 64;
    img.height = 32;
    img.rgba.assign(64 * 32 * 4, 200);
    SpriteAsset set;
    set.Add(Sprite::FromImage(img, "coin"));
    TextLayout t = Lay("<sprite index=0>100", 0, 100, TextAnchor::UpperLeft, false, &set);
    // One quad for the coin and one for each of the three digits, in text order, which the indexes
    // below rely on.
    ASSERT_EQ(t.quads.size(), 4u);
    const TextQuad& s = t.quads[0];
    EXPECT_EQ(s.texture, set.Get(0)->texture().get());
    EXPECT_FALSE(s.alphaTexture);
    // Corner 0 to 1 runs right and corner 1 to 2 runs up, so these two differences are the width,
    // 80, and the height, 40.
    EXPECT_NEAR(s.pos[1].x - s.pos[0].x, 2 * 40, 0.01f);  // 2:1 sprite at the text's size
    EXPECT_NEAR(s.pos[2].y - s.pos[1].y, 40, 0.01f);
    EXPECT_TRUE(s.replaceRgb);  // its own colours; only alpha follows the text
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(t.quads[static_cast<std::size_t>(i)].texture->width(), Font::kPageSize);  // a glyph page
        EXPECT_TRUE(t.quads[static_cast<std::size_t>(i)].alphaTexture);
        EXPECT_GT(t.quads[static_cast<std::size_t>(i)].pos[0].x, s.pos[1].x);  // digits after the icon
    }
    // By name too; an unknown sprite or a missing set draws nothing and does not crash.
    EXPECT_EQ(Lay("<sprite name=coin>", 0, 100, TextAnchor::UpperLeft, false, &set).quads.size(), 1u);
    // The set holds a single sprite, so index 5 finds nothing. The tag is still well formed and
    // parses to an element; it is the layout that makes no quad for it.
    EXPECT_TRUE(Lay("<sprite index=5>", 0, 100, TextAnchor::UpperLeft, false, &set).quads.empty());
    EXPECT_TRUE(Lay("<sprite name=gem>", 0, 100, TextAnchor::UpperLeft, false, nullptr).quads.empty());
}
