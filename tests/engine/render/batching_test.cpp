/*
 * Builds small scenes, renders one frame and checks how the renderers were grouped into draws.
 * Each test places objects, calls Render() and reads the returned view: its batches point into a
 * shared instance array, or into a shared vertex array for geometry built per frame. Totals come
 * from the stats of the recording renderer, null, so no window or GPU is involved. Materials
 * decide most of the outcomes: what they differ in either splits a draw or travels as instance
 * data.
 */
#include <algorithm>

#include "engine/render/line_renderer.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture2d.hpp"
#include "render_test_support.hpp"

using namespace engine;

namespace {
// Passing a null material leaves the primitive with the one CreatePrimitive gave it.
MeshRenderer& Box(Vector3 at, const std::shared_ptr<Material>& mat) {
    GameObject& go = CreatePrimitive(PrimitiveType::Box);
    go.transform().SetPosition(at);
    auto* mr = go.GetComponent<MeshRenderer>();
    if (mat) mr->SetSharedMaterial(mat);
    return *mr;
}

std::shared_ptr<Texture2D> Checker() {
    // 2 x 2 texels of 4 bytes make the 16 bytes. They all hold 200, which is enough here because
    // these tests count draws and never look at the picture.
    return std::make_shared<Texture2D>(2, 2, std::vector<std::uint8_t>(16, 200));
}
}  // namespace

class Batching : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A solid colour clear keeps the sky out of the frame. A sky costs a draw of its own and
        // would upset the exact draw counts below.
        MakeCamera({0, 0, -20}).clearFlags = CameraClearFlags::SolidColor;
    }
    // The result refers to data owned by system, so read what you need from it before rendering
    // the next frame.
    const RenderView& Render() {
        system.RenderFrame();
        return system.lastView();
    }
    RenderSystem system;
};

TEST_F(Batching, CopiesThatDifferOnlyInColourShareOneDraw) {
    auto red = Material::Create();
    red->SetColor("_BaseColor", {1, 0, 0, 1});
    auto blue = Material::Create();
    blue->SetColor("_BaseColor", {0, 0, 1, 1});
    // Fills a grid of 10 columns (x from -5 to 4) and 3 rows (y from -1 to 1). Red and blue
    // alternate, so neighbours never share a material object and the single draw cannot come from
    // comparing material pointers.
    for (int i = 0; i < 30; ++i) Box({i % 10 - 5.0f, i / 10 - 1.0f, 0}, i % 2 ? red : blue);
    // Per-renderer copies made by material() batch too, glow included.
    Box({0, 3, 0}, red).material().SetInt("_Glow", 1);

    const RenderView& v = Render();
    ASSERT_EQ(v.batches.size(), 1u);
    EXPECT_EQ(v.batches[0].count, 31u);
    EXPECT_EQ(null->lastFrameStats().drawCalls, 1);
    EXPECT_EQ(null->lastFrameStats().instances, 31);
    // A box has 24 vertices, four for each of its six faces, because corners cannot share normals.
    // Instanced vertices count once per copy.
    EXPECT_EQ(null->lastFrameStats().vertices, 31 * 24);
    // The glowing copy carries its glow colour; the others none.
    int glowing = 0;
    // Emission travels per instance, which is why a glowing copy does not need a draw of its own.
    for (const InstanceData& d : v.instances) glowing += d.emission.r > 0 ? 1 : 0;
    EXPECT_EQ(glowing, 1);
}

TEST_F(Batching, TexturesShadersAndShapesSplitDraws) {
    auto plain = Material::Create();
    auto textured = Material::Create();
    textured->SetMainTexture(Checker());
    auto unlit = Material::Create(ShaderKind::Unlit);
    Box({-2, 0, 0}, plain);
    Box({0, 0, 0}, textured);
    Box({2, 0, 0}, unlit);
    GameObject& ball = CreatePrimitive(PrimitiveType::Sphere);
    // The sphere reuses the plain material, so only its mesh separates it from the first box. With
    // the texture and the shader kind that makes four draws.
    ball.GetComponent<MeshRenderer>()->SetSharedMaterial(plain);
    EXPECT_EQ(Render().batches.size(), 4u);
    EXPECT_EQ(null->lastFrameStats().drawCalls, 4);
}

TEST_F(Batching, TransparentDrawsGoBackToFrontAfterOpaque) {
    auto glass = Material::Create();
    glass->SetFloat("_Alpha", 0.5f);  // a faded opaque material counts as transparent
    // Added in the order 5, -5, 15, which is neither front to back nor back to front. From the
    // camera at z = -20 the distances are 25, 15 and 35, so the expected order is 15, 5, -5.
    Box({0, 0, 5}, glass);
    Box({0, 0, -5}, glass);
    Box({0, 0, 15}, glass);
    Box({3, 0, 0}, nullptr);  // opaque, default material

    const RenderView& v = Render();
    ASSERT_EQ(v.batches.size(), 2u);
    EXPECT_EQ(v.batches[0].state.blend, BlendMode::Opaque);
    EXPECT_TRUE(v.batches[0].state.depthWrite);
    const DrawBatch& t = v.batches[1];
    EXPECT_EQ(t.state.blend, BlendMode::Transparent);
    // Transparent surfaces test depth against the opaque ones but do not write it, or a near pane
    // could hide one drawn later.
    EXPECT_FALSE(t.state.depthWrite);
    ASSERT_EQ(t.count, 3u);
    // Column 3 of the model matrix is the translation. The three panes share one batch, so the
    // sorting has to show in the order of its instances, starting at t.first.
    float z0 = v.instances[t.first].model[3].z, z1 = v.instances[t.first + 1].model[3].z,
          z2 = v.instances[t.first + 2].model[3].z;
    EXPECT_EQ(z0, 15);
    EXPECT_EQ(z1, 5);
    EXPECT_EQ(z2, -5);
    EXPECT_FLOAT_EQ(v.instances[t.first].color.a, 0.5f);
}

TEST_F(Batching, HiddenThingsCostNothing) {
    auto faded = Material::Create();
    faded->SetFloat("_Alpha", 0);
    Box({0, 0, 0}, faded);              // fully faded
    Box({0, 0, -40}, nullptr);          // behind the camera
    Box({500, 0, 0}, nullptr);          // far off to the side
    Box({0, 0, 0}, nullptr).gameObject().SetLayer(5);
    // Clears bit 5 only, so the camera skips the box just put on layer 5 and still sees the
    // others.
    Camera::main()->cullingMask = ~(1 << 5);
    MeshRenderer& off = Box({0, 0, 0}, nullptr);
    off.SetEnabled(false);
    EXPECT_TRUE(Render().batches.empty());
    EXPECT_EQ(null->lastFrameStats().drawCalls, 0);

    // The one batch that appears now proves the camera does draw, so the empty result above came
    // from the culling and not from a broken set-up.
    off.SetEnabled(true);
    EXPECT_EQ(Render().batches.size(), 1u);
}

TEST_F(Batching, DrawnOverTheSceneComesLast) {
    auto& go = GameObject::Create("Arrow");
    auto& line = go.AddComponent<LineRenderer>();
    line.SetPositionCount(3);
    line.SetPosition(0, {-1, 0, 0});
    line.SetPosition(1, {0, 0, 0});
    line.SetPosition(2, {1, 0, 0});
    line.SetPosition(7, {9, 9, 9});  // out of range: ignored
    // material() gives the line its own copy, so switching the depth test off here does not touch
    // other renderers.
    line.material().depthTest = false;
    Box({0, 0, 0}, nullptr);
    Box({0, 0, 2}, nullptr).material().SetFloat("_Alpha", 0.5f);

    const RenderView& v = Render();
    ASSERT_EQ(v.batches.size(), 3u);
    const DrawBatch& last = v.batches.back();
    // A batch without a mesh takes its geometry from v.vertices. Its count is then in indices, 2
    // segments x 2 triangles x 3 = 12, whereas the mesh batches above count instances.
    EXPECT_EQ(last.mesh, nullptr);
    EXPECT_FALSE(last.state.depthTest);
    EXPECT_EQ(last.count, 12u);        // two segments, two triangles each
    EXPECT_EQ(last.vertexCount, 6u);   // two vertices per point
    // The ribbon faces the camera: its two edges differ only across the line (in y).
    EXPECT_FLOAT_EQ(v.vertices[0].position.z, v.vertices[1].position.z);
    EXPECT_NEAR(std::fabs(v.vertices[0].position.y - v.vertices[1].position.y), line.startWidth, 1e-5f);
}

TEST_F(Batching, SharedMaterialStaysWhenARendererTakesItsOwnCopy) {
    auto shared = Material::Create();
    shared->SetColor({0, 1, 0, 1});
    MeshRenderer& a = Box({0, 0, 0}, shared);
    MeshRenderer& b = Box({1, 0, 0}, shared);
    // The first call to material() clones the shared material and makes the clone this renderer's
    // own, so the colour change must not reach b.
    a.material().SetColor({1, 0, 0, 1});
    EXPECT_EQ(b.sharedMaterial(), shared);
    EXPECT_NE(a.sharedMaterial(), shared);
    EXPECT_EQ(shared->color(), Vector4(0, 1, 0, 1));
    EXPECT_EQ(a.material().color(), Vector4(1, 0, 0, 1));
    EXPECT_EQ(a.sharedMaterial()->name(), "Material (Instance)");
    // Taking the copy again gives the same copy.
    EXPECT_EQ(&a.material(), a.sharedMaterial().get());
}

// A battle frame: the arena's boxes, four stick figures, three effects with 300 particles, the aim
// arrow and a HUD. Batching must keep it within the frame budget of 40 draws.
TEST_F(Batching, BattleFrameStaysWithinTheDrawBudget) {
    auto ground = Material::Create();
    ground->SetMainTexture(Checker());
    ground->SetMainTextureScale({4, 1});
    auto trap = Material::Create();
    trap->SetColor({1, 0.3f, 0, 1});
    // Five rows of twelve boxes: the first 50 share the textured ground and the last 10 the trap
    // colour, which gives two groups at most.
    for (int i = 0; i < 60; ++i) Box({i % 12 - 6.0f, i / 12 - 3.0f, 2}, i < 50 ? ground : trap);
    for (int f = 0; f < 4; ++f) {
        auto body = Material::Create();
        body->SetColor({0.2f * f, 0.5f, 1 - 0.2f * f, 1});
        for (int b = 0; b < 10; ++b) {
            GameObject& limb = CreatePrimitive(PrimitiveType::Capsule);
            limb.transform().SetPosition({f * 2.0f - 3, b * 0.2f, 0});
            limb.transform().SetLocalScale({0.2f, 0.3f, 0.2f});
            limb.GetComponent<MeshRenderer>()->SetSharedMaterial(body);
        }
        GameObject& head = CreatePrimitive(PrimitiveType::Sphere);
        head.transform().SetPosition({f * 2.0f - 3, 2.2f, 0});
        head.GetComponent<MeshRenderer>()->SetSharedMaterial(body);
        // Only the second figure's head takes its own copy, and its alpha moves it from the opaque
        // group to the transparent one.
        if (f == 1) head.GetComponent<MeshRenderer>()->material().SetFloat("_Alpha", 0.25f);  // blinking
    }
    for (int e = 0; e < 3; ++e) {
        auto& ps = GameObject::Create("Effect").AddComponent<ParticleSystem>();
        // With no continuous emission and a long lifetime, Emit() alone sets the number of live
        // particles at 100 per effect.
        ps.rateOverTime = 0;
        ps.startLifetime = 10;
        ps.Emit(100);
    }
    auto& line = GameObject::Create("Arrow").AddComponent<LineRenderer>();
    line.SetPositionCount(3);
    line.SetPosition(0, {-1, 1, 0});
    line.SetPosition(2, {1, 1, 0});
    line.material().depthTest = false;
    UIDrawList hud;
    for (int i = 0; i < 12; ++i) {
        auto base = static_cast<std::uint32_t>(hud.vertices.size());
        for (int k = 0; k < 4; ++k) hud.vertices.push_back({float(i * 10 + k % 2), float(k / 2), 0, 0, 0xffffffffu});
        hud.indices.insert(hud.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        // Textures cycle 0, 1, 2, so no command can merge with its neighbour and all 12 remain
        // separate draws.
        hud.commands.push_back({TextureId(i % 3), std::uint32_t(i * 6), 6, {}, false});
    }

    // The HUD must be submitted before Render(), because a frame draws the lists waiting at that
    // moment.
    Renderer::Get().SubmitUI(hud);
    Render();
    const FrameStats& s = null->lastFrameStats();
    EXPECT_LE(s.drawCalls, 40);
    // 60 boxes plus 4 figures of 11 parts, ten limbs and a head.
    EXPECT_GE(s.instances, 60 + 44);
    EXPECT_EQ(s.uiDrawCalls, 12);
    EXPECT_GT(s.vertices, 300 * 4);
}
