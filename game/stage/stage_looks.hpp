#pragma once
// The arena's looks drawn by code: tiled surface textures, the materials made from them, the sky
// materials, and the hazards' glowing and see-through materials.
#include <memory>
#include <string_view>

#include "engine/core/math.hpp"
#include "game/stage/stage_content.hpp"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

namespace gameplay {

struct StageLooks {
    // A 64 x 64 texture that tiles seamlessly: "bricks", "planks", "plates" or "tiles" in the
    // surface's colours. An unknown pattern gives "tiles" and a warning line. Painted once per
    // process for each definition (name, pattern and colours) and shared: do not change its pixels.
    static std::shared_ptr<engine::Texture2D> SurfaceTexture(const StageContent::SurfaceDef& def);
    // Soft horizontal streaks on a transparent ground, for the wind picture.
    static std::shared_ptr<engine::Texture2D> WindTexture();

    static std::shared_ptr<engine::Material> Surface(const StageContent::SurfaceDef& def);
    static std::shared_ptr<engine::Material> Sky(const StageContent::LookDef& def);
    // A solid lit material.
    static std::shared_ptr<engine::Material> Solid(std::string_view name, engine::Vector4 color, float smoothness = 0.2f);
    // A lit material that glows: the warning looks.
    static std::shared_ptr<engine::Material> Glow(std::string_view name, engine::Vector4 color, engine::Vector4 glowColor);
    // A see-through unlit material (flames, sparks, the wind picture); additive when `additive`.
    static std::shared_ptr<engine::Material> Clear(std::string_view name, engine::Vector4 color, bool additive = false);
};

}  // namespace gameplay
