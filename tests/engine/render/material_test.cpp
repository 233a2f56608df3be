/*
 * Checks the values a material reports back, the copies it hands out and the copies a mesh
 * renderer makes of it. Properties go in by name and come out through typed getters, through
 * resolved() and through the effective queue and blend, which follow from the current settings.
 * The fixture installs a null renderer before each test, and the upload test looks texture ids up
 * in it. Tests on copies compare addresses and reference counts, since equal values alone would
 * not show who owns what.
 */
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/texture2d.hpp"
#include "render_test_support.hpp"

using namespace engine;

using Materials = RenderTest;

TEST_F(Materials, ShadersStartWithTheirPropertiesAtDefaults) {
    Material lit(ShaderKind::Lit);
    EXPECT_EQ(lit.GetColor("_BaseColor"), Vector4(1));
    EXPECT_EQ(lit.GetFloat("_Alpha"), 1);
    EXPECT_EQ(lit.GetInt("_Glow"), 0);
    EXPECT_TRUE(lit.HasProperty("_MainTex"));
    EXPECT_FALSE(lit.HasProperty("_Exposure"));
    // A name the shader lacks reads as zero instead of failing, so a missing colour is (0, 0, 0,
    // 0) and not the white of an untouched _BaseColor.
    EXPECT_EQ(lit.GetFloat("_Nothing"), 0);
    EXPECT_EQ(lit.GetColor("_Nothing"), Vector4(0));
    EXPECT_EQ(lit.GetTextureScale("_MainTex"), Vector2(1));

    const auto& sky = RenderSettings::skybox();
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->GetFloat("_Exposure"), 1);
}

TEST_F(Materials, PropertiesKeepTheirTypes) {
    Material m;
    m.SetFloat("_Glow", 1.7f);  // an int property stays whole
    EXPECT_EQ(m.GetInt("_Glow"), 1);
    EXPECT_EQ(m.GetFloat("_Glow"), 1);
    m.SetInt("_Alpha", 0);  // a float property read as float
    EXPECT_EQ(m.GetFloat("_Alpha"), 0);
    m.SetFloat("_Custom", 0.25f);  // unknown names are kept
    EXPECT_EQ(m.GetFloat("_Custom"), 0.25f);
    m.SetTextureScale("_MainTex", {3, 0.5f});
    m.SetTextureOffset("_MainTex", {0.1f, 0.2f});
    // Scale fills x and y, offset fills z and w: (3, 0.5) and (0.1, 0.2) become one vector.
    EXPECT_EQ(m.resolved().st, Vector4(3, 0.5f, 0.1f, 0.2f));
    EXPECT_EQ(m.resolved().alpha, 0);
    EXPECT_EQ(m.resolved().glow, 1);
}

TEST_F(Materials, FadingAnOpaqueMaterialMovesItToTheTransparentQueue) {
    Material m;
    EXPECT_EQ(m.effectiveQueue(), 2000);
    // Nothing sets the queue here. An alpha below 1 is enough to go from 2000 to 3000, and an
    // alpha of 1 brings 2000 back, so the queue has to be worked out from the current values.
    m.SetFloat("_Alpha", 0.25f);
    EXPECT_EQ(m.effectiveBlend(), BlendMode::Transparent);
    EXPECT_EQ(m.effectiveQueue(), 3000);
    m.SetFloat("_Alpha", 1);
    EXPECT_EQ(m.effectiveQueue(), 2000);
    m.depthTest = false;
    EXPECT_EQ(m.effectiveQueue(), 4000);
}

TEST_F(Materials, CloneIsIndependentAndTexturesUploadToTheCurrentRenderer) {
    auto a = Material::Create(ShaderKind::Unlit, "Wind");
    // 4 x 2 texels of four bytes make the 32 bytes, filled with 9 to be recognised in the
    // renderer's record.
    auto tex = std::make_shared<Texture2D>(4, 2, std::vector<std::uint8_t>(32, 9));
    a->SetMainTexture(tex);
    auto b = a->Clone();
    b->SetColor({1, 0, 0, 1});
    EXPECT_EQ(a->color(), Vector4(1));
    EXPECT_EQ(b->name(), "Wind (Instance)");
    EXPECT_EQ(b->mainTexture(), tex);

    TextureId id = tex->id();
    const auto* rec = null->texture(id);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->width, 4);
    EXPECT_EQ(rec->rgba[0], 9);
    // A renderer swap uploads again; the old renderer's id is not reused.
    NullRenderer other;
    Renderer::Set(&other);
    TextureId id2 = tex->id();
    EXPECT_NE(other.texture(id2), nullptr);
    EXPECT_NE(id2, id);
    // The local renderer dies with this test body, before TearDown runs, so the fixture's own must
    // be current again by then.
    Renderer::Set(null.get());
}

// Copies let go are reused by later clones: the reused one must carry nothing of its earlier
// life, and must not keep that life's textures alive meanwhile.
TEST_F(Materials, AReusedCopyIsAFaithfulCopyOfItsNewSource) {
    auto tex = std::make_shared<Texture2D>(2, 2, std::vector<std::uint8_t>(16, 3));
    auto first = Material::Create(ShaderKind::Unlit, "A rather long material name, past any short-string room");
    first->SetMainTexture(tex);
    // The extra property, the blend, the queue, the texture and the long name all differ from what
    // the second material has, so anything left over in a reused copy shows up below.
    first->SetFloat("_OnlyOnTheFirst", 5);
    first->blend = BlendMode::Additive;
    first->renderQueue = 3100;
    auto copy = first->Clone();
    // With the source gone, the texture's owners are this test and the copy. Otherwise the count
    // would be 3 and say less about the copy.
    first.reset();
    ASSERT_EQ(tex.use_count(), 2);  // ours and the copy's
    copy.reset();
    EXPECT_EQ(tex.use_count(), 1) << "a copy let go still holds its texture";

    auto second = Material::Create(ShaderKind::Lit, "B");
    second->SetColor({0, 1, 0, 1});
    auto again = second->Clone();
    EXPECT_EQ(again->name(), "B (Instance)");
    EXPECT_EQ(again->shader(), ShaderKind::Lit);
    EXPECT_FALSE(again->HasProperty("_OnlyOnTheFirst"));
    EXPECT_EQ(again->mainTexture(), nullptr);
    EXPECT_EQ(again->resolved().mainTexture, nullptr);
    EXPECT_EQ(again->color(), Vector4(0, 1, 0, 1));
    EXPECT_EQ(again->blend, BlendMode::Opaque);
    EXPECT_EQ(again->renderQueue, -1);
    EXPECT_EQ(again->Clone()->name(), "B (Instance)") << "a copy of a copy keeps one suffix";
}

// material() copies a slot once, for this renderer only; giving the slot a shared material again
// ends the copy. A slot past the last warns and lands on the last.
TEST_F(Materials, ARendererCopiesEachSlotOnceUntilItIsSharedAgain) {
    auto& r = GameObject::Create("Crate").AddComponent<MeshRenderer>();
    auto a = Material::Create(ShaderKind::Lit, "A"), b = Material::Create(ShaderKind::Lit, "B");
    r.SetSharedMaterial(a, 0);
    // Setting slot 2 while slot 1 was never set stretches the count to 3.
    r.SetSharedMaterial(b, 2);
    Material* own = &r.material(2);
    EXPECT_NE(own, b.get());
    EXPECT_EQ(&r.material(2), own) << "the copy is made once";
    EXPECT_EQ(r.sharedMaterial(0), a) << "other slots stay shared";
    EXPECT_EQ(r.materialCount(), 3);
    r.SetSharedMaterial(b, 2);
    EXPECT_EQ(r.sharedMaterial(2), b);
    // Compared with b and not with the earlier copy, because a released copy can be reused and may
    // come back at the same address.
    EXPECT_NE(&r.material(2), b.get()) << "shared again, so copied again";

    // Taken as a difference, so warnings logged earlier do not matter.
    int warnings = Log::Count(LogLevel::Warning);
    r.SetSharedMaterial(a, MeshRenderer::kMaxMaterials + 6);
    EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 1);
    EXPECT_EQ(r.materialCount(), MeshRenderer::kMaxMaterials);
    EXPECT_EQ(r.sharedMaterial(MeshRenderer::kMaxMaterials - 1), a);
}
