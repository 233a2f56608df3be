/*
 * Builds the lobby's world in one call: a camera, a sun with ambient light and sky, and a stage
 * root holding the ground, the scenery and the unseen walls. Drawn shapes come from Block and bare
 * colliders from Wall, so what the fighter sees and what stops it are set separately. The stage
 * root is what the caller gets back; the camera and the sun are created without a parent, so
 * destroying the stage leaves them in place.
 */
#include "game/lobby/lobby_stage.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_settings.hpp"
#include "game/fighter/physics_layers.hpp"
#include "game/lobby/lobby_names.hpp"

namespace gameplay {

namespace {
using engine::GameObject;
using engine::Vector3;
using engine::Vector4;

// The camera frames the stage from negative z with the stage's top about 40% up the screen, so
// the top bar and the buttons below leave the fighter in the clear.
const Vector3 kCameraAt{0, 1.05f, -11};
// Read as a vertical angle in degrees, 50 shows about 10.26 units of height at the stage's
// distance of 11. The stage top lies 1.05 below the camera, a tenth of that height under the
// middle, which gives the 40% above. Changing the angle or the camera's position moves that line.
constexpr float kFieldOfView = 50;

// The size goes in as the local scale, so anything parented to a block would be stretched with it.
// That is why blocks hang from unscaled parents. A new material per call keeps a colour change on
// one block away from the others.
GameObject& Block(const char* name, engine::Transform& parent, Vector3 centre, Vector3 size, const Vector4& color) {
    auto& go = engine::CreatePrimitive(engine::PrimitiveType::Box, name, &parent);
    go.transform().SetLocalPosition(centre);
    go.transform().SetLocalScale(size);
    auto mat = engine::Material::Create(engine::ShaderKind::Lit, name);
    mat->SetColor(color);
    mat->SetFloat("_Smoothness", 0.2f);
    go.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);
    return go;
}

// A collider with nothing drawn: keeps the fighter inside the frame.
void Wall(const char* name, engine::Transform& parent, Vector3 centre, Vector3 size) {
    auto& go = GameObject::Create(name, &parent);
    // Same layer as the ground, so physics that works by layer treats walls and floor alike.
    go.SetLayer(PhysicsLayers::kGround);
    go.transform().SetLocalPosition(centre);
    go.AddComponent<engine::BoxCollider>().SetSize(size);
}
}  // namespace

// Nothing here looks for an earlier stage, so a second call adds a second camera, sun and stage.
GameObject& LobbyStage::Build() {
    auto& camObj = GameObject::Create(LobbyNames::kCamera);
    camObj.SetTag("MainCamera");
    camObj.transform().SetPosition(kCameraAt);
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.fieldOfView = kFieldOfView;
    cam.farClipPlane = 200;
    cam.backgroundColor = {0.06f, 0.08f, 0.15f, 1};

    auto& sunObj = GameObject::Create("Sun");
    sunObj.transform().SetLocalEulerAngles({40, 25, 0});
    auto& sun = sunObj.AddComponent<engine::Light>();
    sun.color = {1, 0.95f, 0.88f, 1};
    sun.intensity = 1.1f;
    engine::RenderSettings::SetSun(&sun);
    engine::RenderSettings::SetAmbientLight({0.38f, 0.42f, 0.55f, 1});
    auto sky = engine::Material::Create(engine::ShaderKind::Sky, "sky_lobby");
    sky->SetColor("_SkyTint", Vector4(0.10f, 0.16f, 0.34f, 1));
    sky->SetColor("_HorizonColor", Vector4(0.36f, 0.30f, 0.52f, 1));
    sky->SetColor("_GroundColor", Vector4(0.05f, 0.06f, 0.12f, 1));
    sky->SetFloat("_Exposure", 1.0f);
    engine::RenderSettings::SetSkybox(sky);

    auto& stage = GameObject::Create(LobbyNames::kStage);
    auto& ground = GameObject::Create("Ground", &stage.transform());
    ground.SetTag("Ground");
    ground.SetLayer(PhysicsLayers::kGround);
    ground.transform().SetLocalPosition({0, kGroundY, 0});
    auto& box = ground.AddComponent<engine::BoxCollider>();
    box.SetSize({kHalfWidth * 2, 1.2f, 2});
    // The centre is half the height below the object's origin, so the top face lies exactly at
    // kGroundY: -0.6 + 1.2 / 2 = 0. Change the height and the centre together or the fighter's
    // spots no longer match the surface.
    box.SetCenter({0, -0.6f, 0});
    // Same centre and size as the collider above, so the drawn block ends where the collision
    // does.
    Block("Model", ground.transform(), {0, -0.6f, 0}, {kHalfWidth * 2, 1.2f, 2}, {0.30f, 0.36f, 0.52f, 1});
    // A lighter rim on the top face and a back wall give the stage its depth.
    Block("Rim", ground.transform(), {0, -0.04f, -0.9f}, {kHalfWidth * 2 + 0.04f, 0.1f, 0.24f}, {0.95f, 0.74f, 0.26f, 1});
    Block("BackWall", stage.transform(), {0, 3, 2.2f}, {14, 9, 0.4f}, {0.16f, 0.19f, 0.32f, 1});
    Block("Floor", stage.transform(), {0, -3.5f, 3}, {30, 0.5f, 12}, {0.09f, 0.11f, 0.19f, 1});

    // The walls are 1 thick and centred half a unit outwards, which puts their inner faces exactly
    // at -2.2 and 2.2. The ground reaches 2.6, so a strip of 0.4 stays visible beyond the
    // fighter's reach on either side. The ceiling works the same way: its underside is at 4.6, and
    // its width of 6.4 ends flush with the walls' outer faces at 3.2.
    Wall("WallLeft", stage.transform(), {-kWallX - 0.5f, 3, 0}, {1, 10, 4});
    Wall("WallRight", stage.transform(), {kWallX + 0.5f, 3, 0}, {1, 10, 4});
    Wall("Ceiling", stage.transform(), {0, kCeilingY + 0.5f, 0}, {kWallX * 2 + 2, 1, 4});
    return stage;
}

}  // namespace gameplay
