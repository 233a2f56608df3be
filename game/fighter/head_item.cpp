/*
 * Turns the JSON look of a head item into a small group of primitives under a parent transform.
 * Create loads the look by item id and hands it to BuildFromLook, which checks the shape of each
 * part and passes its numbers to AddPart, with defaults for what is absent or malformed. The count
 * of parts built travels back to Create, where zero leads to one plain band.
 */
#include "game/fighter/head_item.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/progress/equipment.hpp"

namespace gameplay {

namespace {

// A vector is taken whole or not at all: fewer than three entries, or a non-number among the first
// three, gives the fallback. Later entries are ignored.
engine::Vector3 Vec(const nlohmann::json& j, const char* key, engine::Vector3 fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 3) return fallback;
    for (int i = 0; i < 3; ++i)
        if (!(*it)[static_cast<std::size_t>(i)].is_number()) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

engine::Vector4 Color(const nlohmann::json& j, engine::Vector4 fallback) {
    auto it = j.find("color");
    if (it == j.end() || !it->is_array() || it->size() < 3) return fallback;
    // Tests the whole array, because a fourth entry is read as alpha below and get<float> throws
    // on a string.
    for (auto& v : *it)
        if (!v.is_number()) return fallback;
    float a = it->size() > 3 ? (*it)[3].get<float>() : 1.0f;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), a};
}

// Leaves `out` unset for an unknown name, so a caller must not read it after false.
bool Shape(const std::string& s, engine::PrimitiveType& out) {
    if (s == "box") out = engine::PrimitiveType::Box;
    else if (s == "sphere") out = engine::PrimitiveType::Sphere;
    else if (s == "capsule") out = engine::PrimitiveType::Capsule;
    else if (s == "cylinder") out = engine::PrimitiveType::Cylinder;
    else return false;
    return true;
}

void AddPart(engine::Transform& parent, engine::PrimitiveType type, engine::Vector3 pos, engine::Vector3 size,
             engine::Vector3 rot, engine::Vector4 color, bool glow) {
    auto& g = engine::CreatePrimitive(type, "part", &parent);
    g.transform().SetLocalPosition(pos);
    g.transform().SetLocalEulerAngles(rot);
    // Capsules and cylinders are 2 high in their mesh; sizes in the data are whole sizes.
    bool tall = type == engine::PrimitiveType::Capsule || type == engine::PrimitiveType::Cylinder;
    // A capsule given as 0.6 high gets a y scale of 0.3, and the mesh's 2 brings it back to 0.6.
    g.transform().SetLocalScale(tall ? engine::Vector3(size.x, size.y / 2, size.z) : size);
    auto mat = engine::Material::Create(engine::ShaderKind::Lit, "head_item");
    mat->SetColor("_BaseColor", color);
    if (glow) {
        mat->SetColor("_EmissionColor", color * 0.5f);
        mat->SetFloat("_Smoothness", 0.8f);
    }
    g.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);
}

int BuildFromLook(engine::Transform& root, const nlohmann::json& look, const std::string& path) {
    auto parts = look.find("parts");
    if (parts == look.end() || !parts->is_array()) {
        engine::Log::Warning("[gameplay] head look {} has no parts", path);
        return 0;
    }
    int built = 0;
    for (const auto& p : *parts) {
        engine::PrimitiveType type;
        // The order of the tests matters: on a const object operator[] needs the key to exist, so
        // contains comes first.
        if (!p.is_object() || !p.contains("shape") || !p["shape"].is_string() || !Shape(p["shape"].get<std::string>(), type)) {
            engine::Log::Warning("[gameplay] head look {}: a part with no known shape is skipped", path);
            continue;
        }
        // Only a non-zero number makes a part glow; a JSON true is not a number and leaves it
        // dull.
        AddPart(root, type, Vec(p, "pos", {0, 0, 0}), Vec(p, "size", {0.2f, 0.2f, 0.2f}), Vec(p, "rot", {0, 0, 0}),
                Color(p, {1, 1, 1, 1}), p.contains("glow") && p["glow"].is_number() && p["glow"].get<double>() != 0);
        ++built;
    }
    return built;
}

}  // namespace

HeadItem& HeadItem::Create(std::shared_ptr<const Equipment> eqm, engine::Transform& parent) {
    // Without equipment the object is named "-1" and the look of id 0 is tried.
    int id = eqm ? eqm->id : 0;
    int skill = eqm ? eqm->skillID() : -1;
    // Named with the item's skill id, as the shop and the skill props expect to find it.
    auto& g = engine::GameObject::Create(std::to_string(skill), &parent);
    auto& item = g.AddComponent<HeadItem>();
    item.itemId = id;
    item.equipment = eqm;
    std::string path = kLookFolder + std::to_string(id);
    int built = 0;
    if (auto look = engine::Resources::LoadJson(path)) built = BuildFromLook(g.transform(), *look, path);
    if (built == 0) {
        engine::Log::Warning("[gameplay] no look for head item {}, wearing a plain band", id);
        // Derives the band's colour from the id. Id 5 gives 185 % 100 = 85, so h is 0.85, red 0.91
        // and blue 0.49; ids 100 apart share a colour.
        float h = static_cast<float>((id * 37) % 100) / 100.0f;
        AddPart(g.transform(), engine::PrimitiveType::Cylinder, {0, -0.06f, 0}, {0.36f, 0.08f, 0.36f}, {0, 0, 0},
                {0.4f + 0.6f * h, 0.3f, 1.0f - 0.6f * h, 1}, false);
    }
    return item;
}

}  // namespace gameplay
