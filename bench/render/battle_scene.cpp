/*
 * Builds a fixed scene and a fixed UI draw list, so that a renderer can be measured on repeatable
 * work. BuildBattleScene() adds its objects through GameObject::Create and Piece(), returning no
 * handles and clearing nothing first. Hud() touches no scene object and hands out plain vertices,
 * indices and commands, so neither call depends on the other.
 */
#include "battle_scene.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/texture2d.hpp"

namespace bench_render {
using namespace engine;

namespace {
// A 16 by 16 checkerboard of 4-pixel cells, four bytes a pixel. At x = 5, y = 0 the cell sum is 1,
// odd, giving (200, 180, 150, 255); at x = 5, y = 4 it is 2, giving (150, 130, 100, 255).
std::shared_ptr<Texture2D> Stripes() {
    std::vector<std::uint8_t> px(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t v = ((x / 4 + y / 4) % 2) ? 200 : 150;
            std::uint8_t* p = &px[static_cast<std::size_t>((y * 16 + x) * 4)];
            p[0] = v, p[1] = static_cast<std::uint8_t>(v - 20), p[2] = static_cast<std::uint8_t>(v - 50), p[3] = 255;
        }
    return std::make_shared<Texture2D>(16, 16, std::move(px));
}

// The renderer found here is used at once, so the type must be a primitive that comes with a
// MeshRenderer.
MeshRenderer& Piece(PrimitiveType type, Vector3 at, Vector3 scale, const std::shared_ptr<Material>& mat) {
    GameObject& go = CreatePrimitive(type);
    go.transform().SetPosition(at);
    go.transform().SetLocalScale(scale);
    auto* mr = go.GetComponent<MeshRenderer>();
    mr->SetSharedMaterial(mat);
    return *mr;
}
}  // namespace

void BuildBattleScene() {
    auto& camGo = GameObject::Create("Main Camera");
    camGo.SetTag("MainCamera");
    camGo.transform().SetPosition({0, 2, -26});
    camGo.AddComponent<Camera>();
    auto& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();

    auto stone = Material::Create(ShaderKind::Lit, "Stone");
    stone->SetMainTexture(Stripes());
    auto fire = Material::Create(ShaderKind::Lit, "Trap");
    fire->SetColor({1, 0.35f, 0.1f, 1});
    // Tiling follows the box's size at 0.2 per unit: 16 wide gives 3.2, 3 high gives 0.6. Change
    // both together.
    Piece(PrimitiveType::Box, {0, -4, 0}, {16, 3, 4}, stone).material().SetMainTextureScale({16 * 0.2f, 3 * 0.2f});
    // Nine to a row: i = 50 is column 5 of row 5, at x = 2, y = 9, so the sixth row holds six
    // boxes.
    for (int i = 0; i < 51; ++i)  // platforms and blocks
        Piece(PrimitiveType::Box, {(i % 9) * 2.2f - 9, 1 + (i / 9) * 1.6f, 1.5f}, {1.8f, 0.3f, 2}, stone);
    for (int i = 0; i < 8; ++i) Piece(PrimitiveType::Box, {i * 2.0f - 7, -2.3f, 0}, {0.6f, 0.4f, 0.6f}, fire);

    const Vector4 colors[4] = {{0.2f, 0.5f, 1, 1}, {1, 0.3f, 0.2f, 1}, {0.3f, 0.9f, 0.3f, 1}, {1, 0.85f, 0.2f, 1}};
    for (int f = 0; f < 4; ++f) {
        // One material per fighter, shared by its ten capsules and head.
        auto body = Material::Create(ShaderKind::Lit, "Body");
        body->SetColor(colors[f]);
        Vector3 base(f * 3.0f - 4.5f, -1.5f, 0);
        // Torso, neck, two arms and two legs of two bones each, a spare bone for the pose.
        const Vector3 bones[10] = {{0, 1.2f, 0},     {0, 1.8f, 0},     {-0.35f, 1.4f, 0}, {-0.6f, 1.0f, 0}, {0.35f, 1.4f, 0},
                                   {0.6f, 1.0f, 0},  {-0.2f, 0.6f, 0}, {-0.25f, 0.2f, 0}, {0.2f, 0.6f, 0},  {0.25f, 0.2f, 0}};
        for (const Vector3& b : bones) Piece(PrimitiveType::Capsule, base + b, {0.15f, 0.22f, 0.15f}, body);
        Piece(PrimitiveType::Sphere, base + Vector3(0, 2.2f, 0), Vector3(0.45f), body);
    }
    for (int e = 0; e < 3; ++e) {
        auto& ps = GameObject::Create("Effect").AddComponent<ParticleSystem>();
        ps.transform().SetPosition({e * 4.0f - 4, 0, 0});
        // 100 a second, each living one second, levels off at the cap of 100, so an effect needs
        // about a second of simulated time to fill.
        ps.rateOverTime = 100;
        ps.startLifetime = 1;
        ps.startSpeed = {1, 3};
        ps.startSize = 0.3f;
        ps.maxParticles = 100;
        ps.shape = ParticleSystem::Shape::Sphere;
        ps.randomSeed = static_cast<std::uint32_t>(e + 1);
    }
    auto& arrow = GameObject::Create("Arrow").AddComponent<LineRenderer>();
    arrow.SetPositionCount(3);
    arrow.SetPosition(0, {-2, 0.5f, 0});
    arrow.SetPosition(1, {-0.5f, 0.8f, 0});
    arrow.SetPosition(2, {1, 1.1f, 0});
    arrow.startWidth = 0.3f;
    arrow.endWidth = 0.05f;
    arrow.material().depthTest = false;
}

const UIDrawList& Hud() {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid.
    static const UIDrawList hud = [] {
        UIDrawList l;
        // Fighter cards, bars and skill buttons: 15 quads whose clips alternate, so none merge,
        // as many draws as a HUD that changes texture at every element.
        for (int i = 0; i < 15; ++i) {
            auto base = static_cast<std::uint32_t>(l.vertices.size());
            float x = static_cast<float>(20 + (i % 5) * 200), y = static_cast<float>(1700 - (i / 5) * 80);
            for (int k = 0; k < 4; ++k)
                l.vertices.push_back({x + (k % 2) * 180.0f, y + (k / 2) * 60.0f, float(k % 2), float(k / 2), 0xffffffc0u});
            l.indices.insert(l.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            UIClipRect clip;
            if (i % 2) clip = {0, 0, 1080, 1920};
            // Each pass appends exactly six indices, so quad 7 starts at 42.
            l.commands.push_back({0, static_cast<std::uint32_t>(i * 6), 6, clip, false});
        }
        return l;
    }();
    return hud;
}

}  // namespace bench_render
