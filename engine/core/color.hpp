#pragma once
// Colour: RGBA floats, 0..1, straight alpha. The named constants follow the usual engine values
// (yellow is the warm 1, 0.92, 0.016, not pure #FFFF00), because game code compares against them.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/math.hpp"

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Materials hold colours as Vector4.
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr Vector4 vec() const { return {r, g, b, a}; }

    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    std::uint32_t ToRGBA() const;  // 0xRRGGBBAA, clamped
    static Color FromRGBA(std::uint32_t rgba);

    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (the '#' is required); none when malformed.
    static std::optional<Color> FromHex(std::string_view text);
    // The colour names rich text accepts ("yellow", "red", "white", ...); none when unknown.
    static std::optional<Color> FromName(std::string_view name);

    friend constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr bool operator==(const Color& x, const Color& y) = default;
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

// Componentwise a + (b - a) * t, t clamped to 0..1.
Color Lerp(const Color& a, const Color& b, float t);
Color LerpUnclamped(const Color& a, const Color& b, float t);
// Squared distance of the components below 1e-10, the equality the game's rules use.
bool ApproximatelyEqual(const Color& a, const Color& b);

}  // namespace engine
