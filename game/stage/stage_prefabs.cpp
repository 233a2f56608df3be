/*
 * Builds the stage's object tree from the loaded content. Register files BuildGameStage under its
 * prefab name and has the hazard registry add its own. BuildGameStage makes the surface materials
 * first, because the tutorial arena looks one up by name, then the lighting, the tutorial arena
 * and the generator arena. Both arenas go through BuildGround and BuildPlatforms, which share
 * Model for the visible slab. The references left in GameStage, StageGround and StagePlatform lead
 * later code to these children.
 */
#include "game/stage/stage_prefabs.hpp"

#include <map>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/fighter/physics_layers.hpp"
#include "game/stage/game_stage.hpp"
#include "game/stage/hazard_registry.hpp"
#include "game/stage/stage_content.hpp"
#include "game/stage/stage_ground.hpp"
#include "game/stage/stage_lighting.hpp"
#include "game/stage/stage_looks.hpp"
#include "game/stage/stage_platform.hpp"

namespace gameplay {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// A ledge marker's grab point sits a little outside the block's edge: a fighter hangs one unit
// below it, and this keeps the hanging body just clear of the wall.
constexpr float kLedgeOutset = 0.3f;

// Hangs the box below the parent's origin so that the origin lies on the top face: a height of 4
// puts the centre at -2 and the box from 0 down to -4. The colliders use the same offset and size,
// so what is seen matches what is stood on.
GameObject& Model(Transform& parent, const Vector3& size) {
    GameObject& model = engine::CreatePrimitive(engine::PrimitiveType::Box, "Model", &parent);
    model.transform().SetLocalPosition(Vector3(0, -size.y / 2, 0));
    model.transform().SetLocalScale(size);
    return model;
}

StageGround& BuildGround(Transform& parent, const StageContent::Block& block) {
    GameObject& go = GameObject::Create("Ground", &parent);
    go.SetTag("Ground");
    go.SetLayer(PhysicsLayers::kGround);
    go.transform().SetLocalPosition(block.top);
    const Vector3 size(block.width, block.height, block.depth);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetCenter(Vector3(0, -size.y / 2, 0));
    box.SetSize(size);
    GameObject& model = Model(go.transform(), size);

    auto& ground = go.AddComponent<StageGround>();
    ground._model = &model.transform();
    ground._collider = &box;
    for (float side : {-1.0f, 1.0f}) {
        GameObject& marker = GameObject::Create(side < 0 ? "LedgeLeft" : "LedgeRight", &go.transform());
        // For a block 20 wide the markers sit on the edges at x = -10 and 10, and the grab
        // triggers at -10.3 and 10.3. The ground keeps the markers, not the grab points.
        marker.transform().SetLocalPosition(Vector3(side * size.x / 2, 0, 0));
        GameObject& grab = GameObject::Create("Ledge", &marker.transform());
        grab.SetTag("Ledge");
        grab.transform().SetLocalPosition(Vector3(side * kLedgeOutset, 0, 0));
        auto& trigger = grab.AddComponent<engine::BoxCollider>();
        trigger.SetSize(Vector3(0.2f));
        trigger.SetIsTrigger(true);
        (side < 0 ? ground._ledgeLeft : ground._ledgeRight) = &marker.transform();
    }
    return ground;
}

Transform& BuildPlatforms(Transform& parent, const StageContent::Arena& arena) {
    GameObject& container = GameObject::Create("Platforms", &parent);
    int index = 0;
    for (const StageContent::PlatformDef& def : arena.platforms) {
        GameObject& go = GameObject::Create("Platform" + std::to_string(index++), &container.transform());
        go.SetLayer(PhysicsLayers::kGround);
        go.transform().SetLocalPosition(def.top);
        const Vector3 size(def.length, arena.platformThickness, arena.platformDepth);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetCenter(Vector3(0, -size.y / 2, 0));
        box.SetSize(size);
        GameObject& model = Model(go.transform(), size);
        auto& platform = go.AddComponent<StagePlatform>();
        // StagePlatform reads its length from this model's scale x, so the scale must stay the
        // size given here.
        platform._model = &model.transform();
        platform._collider = &box;
    }
    return container.transform();
}

}  // namespace

void StagePrefabs::Register() {
    engine::Prefabs::Register(kGameStage, BuildGameStage);
    HazardRegistry::RegisterPrefabs();
}

void StagePrefabs::BuildGameStage(GameObject& root) {
    const StageContent& content = StageContent::Get();
    auto& stage = root.AddComponent<GameStage>();
    stage._groundScale = content.groundScale;
    stage._leagueHazards = content.leagueHazards;

    std::map<std::string, std::shared_ptr<engine::Material>> byName;
    for (const StageContent::SurfaceDef& def : content.surfaces) {
        auto mat = StageLooks::Surface(def);
        // If two surfaces share a name, the later one wins the lookup, while the list keeps both
        // in content order.
        byName[def.name] = mat;
        stage._materials.push_back(mat);
    }

    GameObject& lights = GameObject::Create("Lighting", &root.transform());
    auto& lighting = lights.AddComponent<StageLighting>();
    for (const StageContent::LookDef& look : content.looks) {
        GameObject& sun = GameObject::Create(look.name.empty() ? "Sun" : look.name, &lights.transform());
        // The suns start switched off, so that the looks do not light the arena together.
        sun.SetActive(false);
        sun.transform().SetLocalEulerAngles(look.lightEuler);
        auto& light = sun.AddComponent<engine::Light>();
        light.color = look.lightColor;
        light.intensity = look.intensity;
        // A sun and its sky share one entry, so a single index picks a matching pair.
        lighting._enviromentalSettings.push_back({&sun, StageLooks::Sky(look)});
    }

    // The tutorial arena is fixed: its own surface, no draw.
    GameObject& tutorial = GameObject::Create("Tutorial", &root.transform());
    StageGround& tutorialGround = BuildGround(tutorial.transform(), content.tutorial.ground);
    Transform& tutorialPlatforms = BuildPlatforms(tutorial.transform(), content.tutorial);
    std::shared_ptr<engine::Material> tutorialMat;
    if (auto it = byName.find(content.tutorial.material); it != byName.end()) {
        tutorialMat = it->second;
    } else if (!stage._materials.empty()) {
        engine::Log::Warning("[gameplay] the tutorial arena's surface \"{}\" does not exist; the first one is used",
                             content.tutorial.material);
        tutorialMat = stage._materials.front();
    }
    tutorialGround.SetMaterial(tutorialMat);
    // StagePlatform::SetMaterial ignores a null material, which is what arrives here when the
    // content has no surfaces.
    for (Transform* child : tutorialPlatforms.children())
        if (auto* platform = child->gameObject().GetComponent<StagePlatform>()) platform->SetMaterial(tutorialMat);

    GameObject& generate = GameObject::Create("Generate", &root.transform());
    // The generator arena gets its shapes here but no material, and the container of its platforms
    // is handed to the stage.
    BuildGround(generate.transform(), content.generate.ground);
    stage._platforms = &BuildPlatforms(generate.transform(), content.generate);
    stage._tutorial = &tutorial;
    stage._generate = &generate;
}

}  // namespace gameplay
