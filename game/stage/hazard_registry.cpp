#include "game/stage/hazard_registry.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/render/particle_system.hpp"
#include "game/stage/hazard_pulse.hpp"
#include "game/stage/stage_content.hpp"
#include "game/stage/stage_prefabs.hpp"

namespace gameplay {

namespace {

using Store = std::map<std::string, HazardType, std::less<>>;

Store BuiltIns() {
    Store store;
    for (HazardType& type : StagePrefabs::Hazards()) store.emplace(type.name, std::move(type));
    return store;
}

Store& S() {
    static Store store = BuiltIns();
    return store;
}

// A hazard's looks stay switched off until its first cycle in the fight: what they would make on
// their first wake (a throbbing material's own copy, the particles' room) is made with the stage.
void ReadyForTheFight(engine::GameObject& root) {
    for (HazardPulse* pulse : root.GetComponentsInChildren<HazardPulse>(true)) pulse->MakeOwnMaterial();
    for (engine::ParticleSystem* ps : root.GetComponentsInChildren<engine::ParticleSystem>(true)) ps->ReserveForEmission();
}

// The template looks its hazard up when it is built, so a replaced hazard builds the new way and
// the tuning is the content's current one.
void RegisterPrefab(const HazardType& type) {
    engine::Prefabs::Register(type.prefab, [name = type.name](engine::GameObject& root) {
        const HazardType* hazard = HazardRegistry::Find(name);
        if (!hazard || !hazard->build) {
            engine::Log::Warning("[gameplay] hazard {} has no builder; its template stays empty", name);
            return;
        }
        hazard->build(root, StageContent::Get().Tuning(name));
        ReadyForTheFight(root);
    });
}

}  // namespace

void HazardRegistry::Register(HazardType type) {
    if (type.name.empty() || type.prefab.empty()) {
        engine::Log::Warning("[gameplay] a hazard needs a name and a template path; it is not registered");
        return;
    }
    Store& store = S();
    auto it = store.find(type.name);
    if (it == store.end())
        it = store.emplace(type.name, std::move(type)).first;
    else
        it->second = std::move(type);  // the node stays, so pointers handed out stay valid
    RegisterPrefab(it->second);
}

const HazardType* HazardRegistry::Find(std::string_view name) {
    const Store& store = S();
    auto it = store.find(name);
    return it == store.end() ? nullptr : &it->second;
}

const std::map<std::string, HazardType, std::less<>>& HazardRegistry::All() { return S(); }

void HazardRegistry::RegisterPrefabs() {
    for (const auto& [name, type] : S()) RegisterPrefab(type);
}

void HazardRegistry::Reset() { S() = BuiltIns(); }

}  // namespace gameplay
