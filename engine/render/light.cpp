/*
 * Tracks the enabled lights and holds the scene-wide sky, ambient colour and chosen sun. Lights
 * add and remove themselves as they are switched on and off, and sun() checks its choice against
 * that list.
 */
#include "engine/render/light.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_settings.hpp"

namespace engine {
namespace {
// Kept in the order of enabling and never freed, so a light destroyed during program exit can
// still erase itself.
std::vector<Light*>& Registry() {
    static auto* r = new std::vector<Light*>;
    return *r;
}

struct Settings {
    std::shared_ptr<Material> sky;
    Vector4 ambient{0.45f, 0.45f, 0.50f, 1};
    Ref<Light> sun;
};
Settings& S() {
    static auto* s = [] {
        auto* x = new Settings;
        x->sky = Material::Create(ShaderKind::Sky, "Default-Skybox");
        return x;
    }();
    return *s;
}
}  // namespace

Light::~Light() { std::erase(Registry(), this); }
void Light::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void Light::OnDisable() { std::erase(Registry(), this); }
const std::vector<Light*>& Light::all() { return Registry(); }

const std::shared_ptr<Material>& RenderSettings::skybox() { return S().sky; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> sky) { S().sky = std::move(sky); }
Vector4 RenderSettings::ambientLight() { return S().ambient; }
void RenderSettings::SetAmbientLight(const Vector4& color) { S().ambient = color; }

// A chosen sun that is disabled is passed over but not forgotten: it wins again once enabled. Null
// when no light is enabled.
Light* RenderSettings::sun() {
    Light* l = S().sun.get();
    if (l && std::find(Registry().begin(), Registry().end(), l) != Registry().end()) return l;
    return Registry().empty() ? nullptr : Registry().front();
}
void RenderSettings::SetSun(Light* light) { S().sun = light; }

// The light registry is left alone, so sun() then returns the earliest enabled light.
void RenderSettings::Reset() {
    Settings& s = S();
    s.sky = Material::Create(ShaderKind::Sky, "Default-Skybox");
    s.ambient = Vector4(0.45f, 0.45f, 0.50f, 1);
    s.sun = nullptr;
}

}  // namespace engine
