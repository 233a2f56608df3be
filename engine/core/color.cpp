/*
 * Converts colours between float channels, packed 0xRRGGBBAA integers, hex text and names, and
 * blends and compares them. Hex text and names are both reduced to the packed integer first and
 * then unpacked by FromRGBA, so parsed channels come in steps of 1/255. Text that can't be parsed
 * gives an empty optional, not a fallback colour.
 */
#include "engine/core/color.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Clamps first so the result fits 8 bits, then adds 0.5 to round to nearest: 0.5 gives 127.5 +
// 0.5, so 128.
std::uint32_t Channel(float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Names must be stored in lower case, since FromName lowers only its input.
struct Named {
    std::string_view name;
    std::uint32_t rgba;
};
// Rich-text colour names are the web-style ones, so "yellow" here is #FFFF00.
constexpr std::array<Named, 22> kNames{{
    {"aqua", 0x00FFFFFF},      {"black", 0x000000FF}, {"blue", 0x0000FFFF},   {"brown", 0xA52A2AFF},
    {"cyan", 0x00FFFFFF},      {"darkblue", 0x0000A0FF}, {"fuchsia", 0xFF00FFFF}, {"green", 0x008000FF},
    {"grey", 0x808080FF},      {"gray", 0x808080FF},  {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},
    {"magenta", 0xFF00FFFF},   {"maroon", 0x800000FF}, {"navy", 0x000080FF},  {"olive", 0x808000FF},
    {"orange", 0xFFA500FF},    {"purple", 0x800080FF}, {"red", 0xFF0000FF},   {"silver", 0xC0C0C0FF},
    {"white", 0xFFFFFFFF},     {"yellow", 0xFFFF00FF},
}};
}  // namespace

std::uint32_t Color::ToRGBA() const { return (Channel(r) << 24) | (Channel(g) << 16) | (Channel(b) << 8) | Channel(a); }

Color Color::FromRGBA(std::uint32_t v) {
    return {static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
            static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.size() < 2 || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    // All digits are checked up front, so pair and single never work with HexDigit's -1.
    for (char c : text)
        if (HexDigit(c) < 0) return std::nullopt;
    auto pair = [&](std::size_t i) { return static_cast<std::uint32_t>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1])); };
    // Times 17 repeats the digit: A is 10, and 10 * 17 = 170 = 0xAA.
    auto single = [&](std::size_t i) { return static_cast<std::uint32_t>(HexDigit(text[i]) * 17); };
    std::uint32_t r, g, b, a = 255;
    switch (text.size()) {
        case 3:
        case 4:
            r = single(0), g = single(1), b = single(2);
            if (text.size() == 4) a = single(3);
            break;
        case 6:
        case 8:
            r = pair(0), g = pair(2), b = pair(4);
            if (text.size() == 8) a = pair(6);
            break;
        default:
            return std::nullopt;
    }
    return FromRGBA((r << 24) | (g << 16) | (b << 8) | a);
}

std::optional<Color> Color::FromName(std::string_view name) {
    std::string lower(name);
    // tolower needs a value in unsigned char range; a plain char can be negative for non-ASCII
    // bytes.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Named& n : kNames)
        if (n.name == lower) return FromRGBA(n.rgba);
    return std::nullopt;
}

Color LerpUnclamped(const Color& a, const Color& b, float t) { return a + (b - a) * t; }
Color Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

bool ApproximatelyEqual(const Color& a, const Color& b) {
    // A difference in one channel alone passes below about 1e-5, far less than one 8-bit step
    // (about 0.0039).
    Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

}  // namespace engine
