/*
 * Turns marked-up text into a flat list of elements, each a character or a sprite with an index
 * into a shared list of styles. Run walks the decoded text and hands what stands between angle
 * brackets to Apply, which uses Tokenize to split it and then changes the open bold, italic,
 * colour and size state. StyleIndex turns that state into a style whenever an element is added. A
 * refused tag must leave the state untouched, because its characters are then added as ordinary
 * text.
 */
#include "engine/ui/rich_text.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/core/log.hpp"
#include "engine/core/from_chars.hpp"
#include "engine/ui/utf8.hpp"

namespace engine {
namespace {
// Counted in code points between the brackets, as Run measures the decoded text; anything longer
// stays text.
constexpr std::size_t kMaxTagLength = 128;
constexpr float kMaxSize = 1000;  // four times the largest title; a whole portrait screen is 1920

// The parts of one tag. No value means no '=' followed the name, while an empty value means
// nothing came after it; Apply tells the two apart.
struct Tag {
    bool closing = false;
    std::string name;
    std::optional<std::string> value;
    std::vector<std::pair<std::string, std::string>> attrs;
};

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for negative values, which the bytes of non-ASCII
    // characters can be where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Splits "name=value key=value key="quoted value"" into its parts; none when it does not read.
std::optional<Tag> Tokenize(std::string_view s) {
    Tag tag;
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < s.size() && s[i] == ' ') ++i;
    };
    auto readWord = [&] {
        std::size_t start = i;
        while (i < s.size() && s[i] != '=' && s[i] != ' ' && s[i] != '"' && s[i] != '\'') ++i;
        return std::string(s.substr(start, i - start));
    };
    // An unquoted value runs to the next space and may hold '=' or quotes; only an unterminated
    // quote gives none.
    auto readValue = [&]() -> std::optional<std::string> {
        if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
            char q = s[i++];
            std::size_t start = i;
            while (i < s.size() && s[i] != q) ++i;
            if (i >= s.size()) return std::nullopt;  // unterminated quote
            std::string v(s.substr(start, i - start));
            ++i;
            return v;
        }
        std::size_t start = i;
        while (i < s.size() && s[i] != ' ') ++i;
        return std::string(s.substr(start, i - start));
    };
    skipSpaces();
    if (i < s.size() && s[i] == '/') {
        tag.closing = true;
        ++i;
    }
    // The name must follow a slash directly: "/ b" reads an empty word here and is refused.
    tag.name = Lower(readWord());
    if (tag.name.empty()) return std::nullopt;
    if (i < s.size() && s[i] == '=') {
        ++i;
        tag.value = readValue();
        if (!tag.value) return std::nullopt;
    }
    for (;;) {
        skipSpaces();
        if (i >= s.size()) break;
        std::string key = Lower(readWord());
        // Each further word needs its own '=' right after it, so both "b x" and "color = red" are
        // refused.
        if (key.empty() || i >= s.size() || s[i] != '=') return std::nullopt;
        ++i;
        auto v = readValue();
        if (!v) return std::nullopt;
        tag.attrs.emplace_back(std::move(key), std::move(*v));
    }
    // A closing tag is a bare name; "/color=red" stays text.
    if (tag.closing && (tag.value || !tag.attrs.empty())) return std::nullopt;
    return tag;
}

std::optional<float> ParseFloat(std::string_view s) {
    if (s.empty()) return std::nullopt;
    float v = 0;
    auto [p, ec] = engine::FromChars(s.data(), s.data() + s.size(), v);
    // The whole string has to be consumed, so "12abc" is refused rather than read as 12.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}
// std::from_chars takes a minus sign but no plus sign, so "+1" gives none.
std::optional<int> ParseInt(std::string_view s) {
    if (s.empty()) return std::nullopt;
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}
std::optional<Color> ParseColor(const std::string& v) {
    if (!v.empty() && v[0] == '#') return Color::FromHex(v);
    return Color::FromName(v);
}

// Holds the state of one text. Run moves the result out, so each text needs a new Parser.
class Parser {
public:
    Parser(float baseSize, bool baseBold) : _baseSize(baseSize), _baseBold(baseBold) {}

    RichText Run(std::string_view text, bool parseTags) {
        std::u32string s = utf8::Decode(text);
        std::size_t i = 0;
        while (i < s.size()) {
            if (parseTags && s[i] == U'<') {
                // Stops at another '<' too. In "a < b <i>c" the first bracket meets the second
                // before any '>', so it stays text and the second still opens a tag.
                std::size_t end = s.find_first_of(U"<>", i + 1);
                if (end != std::u32string::npos && s[end] == U'>' && end - i - 1 <= kMaxTagLength &&
                    Apply(utf8::Encode(std::u32string_view(s).substr(i + 1, end - i - 1)))) {
                    i = end + 1;
                    continue;
                }
            }
            AddChar(s[i]);
            ++i;
        }
        return std::move(_out);
    }

private:
    // True means the tag is consumed and Run skips past it; false makes Run add the '<' as a
    // character and go on with the one after it. Every check therefore comes before the change it
    // guards.
    bool Apply(const std::string& content) {
        auto tag = Tokenize(content);
        if (!tag) return false;
        const std::string& n = tag->name;
        // Nothing but the closing noparse tag has an effect here; other tags, even a second
        // noparse, come out as text.
        if (_noparse) {
            if (tag->closing && n == "noparse") {
                _noparse = false;
                return true;
            }
            return false;
        }
        if (tag->closing) {
            if (n == "b") return Pop(_bold);
            if (n == "i") return Pop(_italic);
            if (n == "color") return Pop(_colors);
            if (n == "size") return Pop(_sizes);
            if (n == "noparse") return true;
            return false;
        }
        // Bold and italic are counters, so nested tags need as many closings: in
        // "<b><b>x</b>y</b>" the y is still bold. A value or attribute, as in "<b=1>", makes the
        // tag text.
        if (n == "b" && !tag->value && tag->attrs.empty()) return ++_bold, true;
        if (n == "i" && !tag->value && tag->attrs.empty()) return ++_italic, true;
        if (n == "br" && !tag->value && tag->attrs.empty()) return AddChar(U'\n'), true;
        if (n == "noparse" && !tag->value && tag->attrs.empty()) return _noparse = true, true;
        // The word after the bracket is itself the colour. It goes on the same stack as the color
        // tag, so "</color>" closes it. Tokenize refuses empty names, which makes n[0] valid.
        if (n[0] == '#' && !tag->value && tag->attrs.empty()) {
            auto c = Color::FromHex(n);
            if (!c) return false;
            _colors.push_back(*c);
            return true;
        }
        if (n == "color" && tag->value && tag->attrs.empty()) {
            auto c = ParseColor(*tag->value);
            if (!c) return false;
            _colors.push_back(*c);
            return true;
        }
        if (n == "size" && tag->value && tag->attrs.empty()) {
            auto sz = ParseSize(*tag->value);
            if (!sz) return false;
            // Tests the resolved size, so relative forms are covered as well: 300% of a base of
            // 400 is 1200 and is refused, while exactly 1000 passes.
            if (*sz > kMaxSize) {
                // Glyphs that large would take the atlas and the frame with them.
                Log::Warning("rich text: a <size> tag asks for more than {} units; it is shown as text", kMaxSize);
                return false;
            }
            _sizes.push_back(*sz);
            return true;
        }
        if (n == "sprite") return AddSprite(*tag);
        return false;
    }

    // Percent and em scale the base size, whereas a leading sign adds to the innermost open size.
    // With base 40 inside "<size=80>", "50%" gives 20 and "+10" gives 90. The suffixes are tested
    // first, so a negative percentage is refused instead of being taken as a step down.
    std::optional<float> ParseSize(const std::string& v) const {
        float current = CurrentSize();
        if (v.size() > 1 && v.back() == '%') {
            auto p = ParseFloat(std::string_view(v).substr(0, v.size() - 1));
            if (!p || *p < 0) return std::nullopt;
            return _baseSize * *p / 100.0f;
        }
        if (v.size() > 2 && v.ends_with("em")) {
            auto p = ParseFloat(std::string_view(v).substr(0, v.size() - 2));
            if (!p || *p < 0) return std::nullopt;
            return _baseSize * *p;
        }
        if (v.size() > 2 && v.ends_with("px")) {
            auto p = ParseFloat(std::string_view(v).substr(0, v.size() - 2));
            if (!p || *p < 0) return std::nullopt;
            return *p;
        }
        if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
            auto p = ParseFloat(std::string_view(v).substr(1));
            if (!p) return std::nullopt;
            float r = current + (v[0] == '+' ? *p : -*p);
            // A step down stops at zero: 30 with "-50" gives 0.
            return r < 0 ? 0 : r;
        }
        auto p = ParseFloat(v);
        if (!p || *p < 0) return std::nullopt;
        return *p;
    }

    // Builds the element aside and appends it only once all attributes have passed. An unknown
    // attribute or a bad value refuses the whole tag, and a later index replaces an earlier one.
    bool AddSprite(const Tag& tag) {
        RichTextElement e;
        bool have = false;
        if (tag.value) {
            if (auto idx = ParseInt(*tag.value)) {
                e.spriteIndex = *idx;
                have = true;
            }
            // A non-numeric value names a sprite set; only the default set exists here, so it
            // needs an index or name attribute to mean anything.
        }
        for (auto& [k, v] : tag.attrs) {
            if (k == "index") {
                auto idx = ParseInt(v);
                if (!idx) return false;
                e.spriteIndex = *idx;
                have = true;
            } else if (k == "name") {
                if (v.empty()) return false;
                e.spriteName = v;
                have = true;
            } else if (k == "tint") {
                e.spriteTint = v == "1" || Lower(v) == "true";
            } else if (k == "color") {
                auto c = ParseColor(v);
                if (!c) return false;
                e.spriteColor = c;
            } else {
                return false;
            }
        }
        // Tint or colour alone does not pick a sprite. An index of -1 is the default that a sprite
        // given by name keeps, so only lower ones are refused.
        if (!have || e.spriteIndex < -1) return false;
        e.ch = 0;
        e.style = StyleIndex();
        _out.elements.push_back(std::move(e));
        return true;
    }

    // Serves both the int counters and the vectors, and leaves an empty one as it is.
    template <class V>
    static bool Pop(V& stack) {
        if constexpr (std::is_same_v<V, int>) {
            if (stack > 0) --stack;
        } else {
            if (!stack.empty()) stack.pop_back();
        }
        return true;  // a stray closing tag is swallowed, as it draws nothing either way
    }

    float CurrentSize() const { return _sizes.empty() ? _baseSize : _sizes.back(); }

    // Reuses an equal style if there is one, so "a<b>b</b>c" yields styles 0, 1, 0 with two
    // entries. The search runs from the newest entry back.
    int StyleIndex() {
        RichTextStyle st;
        if (!_colors.empty()) st.color = _colors.back();
        st.size = CurrentSize();
        // A base that is bold stays bold whatever tags are closed.
        st.bold = _baseBold || _bold > 0;
        st.italic = _italic > 0;
        for (std::size_t k = _out.styles.size(); k-- > 0;)
            if (_out.styles[k] == st) return static_cast<int>(k);
        _out.styles.push_back(st);
        return static_cast<int>(_out.styles.size() - 1);
    }

    void AddChar(char32_t c) {
        RichTextElement e;
        e.ch = c;
        e.style = StyleIndex();
        _out.elements.push_back(std::move(e));
    }

    float _baseSize;
    bool _baseBold;
    int _bold = 0, _italic = 0;
    bool _noparse = false;
    // Open colours and sizes, innermost last; closing a tag brings back the one before it.
    std::vector<Color> _colors;
    std::vector<float> _sizes;
    RichText _out;
};
}  // namespace

// Line breaks from br tags come out as newlines, and refused tags appear as they were written.
std::string RichText::PlainText() const {
    std::string out;
    for (auto& e : elements)
        if (!e.isSprite()) utf8::Append(out, e.ch);
    return out;
}

RichText ParseRichText(std::string_view text, float baseSize, bool baseBold, bool parseTags) {
    return Parser(baseSize, baseBold).Run(text, parseTags);
}

}  // namespace engine
