#include "game/stage/stage_looks.hpp"

#include <array>
#include <cmath>
#include <compare>
#include <map>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture2d.hpp"

namespace gameplay {

namespace {

constexpr int kSize = 64;

std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(engine::Clamp01(v) * 255.0f + 0.5f); }

// Fills a texture from a function of the pixel giving colour and alpha. The noise comes from its
// own generator seeded by the pattern, so drawing textures never moves the battle's random stream.
std::shared_ptr<engine::Texture2D> Paint(std::string_view seedName, const std::function<engine::Vector4(int, int, float)>& px) {
    engine::Rng rng(Fnv1a(seedName));
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSize * kSize * 4));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const engine::Vector4 c = px(x, y, rng.Value());
            const std::size_t i = static_cast<std::size_t>((y * kSize + x) * 4);
            rgba[i] = Byte(c.x);
            rgba[i + 1] = Byte(c.y);
            rgba[i + 2] = Byte(c.z);
            rgba[i + 3] = Byte(c.w);
        }
    return std::make_shared<engine::Texture2D>(kSize, kSize, std::move(rgba), true);
}

engine::Vector4 Mix(const engine::Vector3& a, const engine::Vector3& b, float t, float noise) {
    const engine::Vector3 c = a + (b - a) * engine::Clamp01(t);
    return engine::Vector4(c * (0.92f + 0.16f * noise), 1);
}

}  // namespace

namespace {
std::shared_ptr<engine::Texture2D> PaintSurface(const StageContent::SurfaceDef& def) {
    const engine::Vector3 base = def.base, dark = def.dark, light = def.light;
    if (def.pattern == "bricks") {
        // Four rows of bricks, every other row offset by half a brick; mortar in the dark colour.
        return Paint(def.name, [=](int x, int y, float n) {
            const int row = y / 16;
            const int bx = (x + (row % 2) * 16) % 32;
            const int by = y % 16;
            if (by < 2 || bx < 2) return Mix(dark, dark, 0, n);
            const float edge = (by < 4 || bx < 4) ? 1.0f : 0.0f;  // a lit upper-left bevel
            return Mix(base, light, edge * 0.6f, n);
        });
    }
    if (def.pattern == "planks") {
        // Horizontal planks with a grain that waves along them and dark joints.
        return Paint(def.name, [=](int x, int y, float n) {
            const int by = y % 16;
            if (by == 0) return Mix(dark, dark, 0, n);
            const float grain = 0.5f + 0.5f * std::sin((static_cast<float>(x) * 0.2f) + static_cast<float>(y) * 1.7f);
            const bool joint = (y / 16) % 2 == 0 ? x == 40 : x == 8;
            if (joint) return Mix(dark, base, 0.3f, n);
            return Mix(dark, base, 0.55f + 0.45f * grain, n);
        });
    }
    if (def.pattern == "plates") {
        // Square metal plates with seams and a rivet in each corner.
        return Paint(def.name, [=](int x, int y, float n) {
            const int px = x % 32, py = y % 32;
            if (px == 0 || py == 0) return Mix(dark, dark, 0, n * 0.3f);
            const int rx = px < 16 ? px - 4 : px - 28, ry = py < 16 ? py - 4 : py - 28;
            if (rx * rx + ry * ry <= 3) return Mix(base, light, 1, n * 0.3f);
            const float sheen = static_cast<float>(px + py) / 64.0f;
            return Mix(base, light, sheen * 0.5f, n * 0.3f);
        });
    }
    if (def.pattern != "tiles")
        engine::Log::Warning("[gameplay] surface {} has the unknown pattern \"{}\"; tiles are drawn", def.name, def.pattern);
    // Square tiles with a light top edge and a dark bottom edge, speckled.
    return Paint(def.name, [=](int x, int y, float n) {
        const int px = x % 16, py = y % 16;
        if (px == 0 || py == 0) return Mix(dark, dark, 0, n);
        if (py == 15) return Mix(base, light, 0.8f, n);
        if (py == 1) return Mix(base, dark, 0.5f, n);
        return Mix(base, n > 0.93f ? light : base, 0.6f, n);
    });
}

// What a surface's pixels depend on: the name seeds its noise.
struct SurfaceKey {
    std::string name, pattern;
    std::array<float, 9> colours;
    auto operator<=>(const SurfaceKey&) const = default;
};
}  // namespace

std::shared_ptr<engine::Texture2D> StageLooks::SurfaceTexture(const StageContent::SurfaceDef& def) {
    // Painting is most of an arena's build, and a definition always gives the same pixels: each is
    // painted once per process and shared by every arena that uses it, as loaded textures are.
    static std::map<SurfaceKey, std::shared_ptr<engine::Texture2D>> painted;
    SurfaceKey key{def.name, def.pattern,
                   {def.base.x, def.base.y, def.base.z, def.dark.x, def.dark.y, def.dark.z, def.light.x, def.light.y, def.light.z}};
    auto it = painted.find(key);
    if (it == painted.end()) it = painted.emplace(std::move(key), PaintSurface(def)).first;
    return it->second;
}

std::shared_ptr<engine::Texture2D> StageLooks::WindTexture() {
    static std::shared_ptr<engine::Texture2D> texture = [] {
        // A few thin streaks of different lengths; the rest is fully transparent.
        struct Streak {
            int y, x0, length;
        };
        const Streak streaks[] = {{6, 4, 30}, {17, 30, 22}, {29, 10, 40}, {41, 44, 18}, {52, 2, 26}, {60, 36, 24}};
        return Paint("wind", [&](int x, int y, float) {
            float a = 0;
            for (const Streak& s : streaks) {
                const int dx = (x - s.x0 + kSize) % kSize;
                if (std::abs(y - s.y) > 1 || dx >= s.length) continue;
                const float along = std::sin(static_cast<float>(dx) / static_cast<float>(s.length) * engine::kPi);
                a = std::max(a, along * (y == s.y ? 1.0f : 0.35f));
            }
            return engine::Vector4(1, 1, 1, a);
        });
    }();
    return texture;
}

std::shared_ptr<engine::Material> StageLooks::Surface(const StageContent::SurfaceDef& def) {
    auto mat = engine::Material::Create(engine::ShaderKind::Lit, def.name);
    mat->SetMainTexture(SurfaceTexture(def));
    mat->SetColor(engine::Vector4(1));
    mat->SetFloat("_Smoothness", def.pattern == "plates" ? 0.5f : 0.15f);
    return mat;
}

std::shared_ptr<engine::Material> StageLooks::Sky(const StageContent::LookDef& def) {
    auto mat = engine::Material::Create(engine::ShaderKind::Sky, "sky_" + def.name);
    mat->SetColor("_SkyTint", def.skyTop);
    mat->SetColor("_HorizonColor", def.skyHorizon);
    mat->SetColor("_GroundColor", def.skyBottom);
    mat->SetFloat("_Exposure", def.exposure);
    return mat;
}

std::shared_ptr<engine::Material> StageLooks::Solid(std::string_view name, engine::Vector4 color, float smoothness) {
    auto mat = engine::Material::Create(engine::ShaderKind::Lit, std::string(name));
    mat->SetColor(color);
    mat->SetFloat("_Smoothness", smoothness);
    return mat;
}

std::shared_ptr<engine::Material> StageLooks::Glow(std::string_view name, engine::Vector4 color, engine::Vector4 glowColor) {
    auto mat = engine::Material::Create(engine::ShaderKind::Lit, std::string(name));
    mat->SetColor(color);
    mat->SetInt("_Glow", 1);
    mat->SetColor("_GlowColor", glowColor);
    mat->SetColor("_EmissionColor", glowColor * 0.6f);
    return mat;
}

std::shared_ptr<engine::Material> StageLooks::Clear(std::string_view name, engine::Vector4 color, bool additive) {
    auto mat = engine::Material::Create(engine::ShaderKind::Unlit, std::string(name));
    mat->blend = additive ? engine::BlendMode::Additive : engine::BlendMode::Transparent;
    mat->SetColor(color);
    return mat;
}

}  // namespace gameplay
