/*
 * Builds one lit skin material, tints it when a JSON colour can be read, and hands the same shared
 * object to every caller.
 */
#include "game/fighter/player_skin.hpp"

#include "engine/io/resources.hpp"
#include "engine/render/material.hpp"

namespace gameplay {

std::shared_ptr<const PlayerSkin> PlayerSkin::GetSkin(int /*playerID*/) {
    static std::shared_ptr<const PlayerSkin> cached;
    if (cached) return cached;
    auto skin = std::make_shared<PlayerSkin>();
    skin->material = engine::Material::Create(engine::ShaderKind::Lit, "skin-000");
    if (auto j = engine::Resources::LoadJson(kPath)) {
        auto c = j->find("color");
        // A missing or malformed colour keeps the material as created; entries past the third are
        // ignored and alpha is set to 1.
        if (c != j->end() && c->is_array() && c->size() >= 3 && (*c)[0].is_number() && (*c)[1].is_number() &&
            (*c)[2].is_number())
            skin->material->SetColor("_BaseColor", {(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(), 1});
    }
    cached = skin;
    return cached;
}

}  // namespace gameplay
