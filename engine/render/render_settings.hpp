#pragma once
// The scene-wide look: the sky material, the ambient light and the sun.
//
//   float e = RenderSettings::skybox()->GetFloat("_Exposure");  // a darker sky for a moment
//   RenderSettings::skybox()->SetFloat("_Exposure", 0.1f);
#include <memory>

#include "engine/core/math.hpp"

namespace engine {

class Light;
class Material;

class RenderSettings {
public:
    // Starts as a built-in sky material; null draws the cameras' background colour instead.
    static const std::shared_ptr<Material>& skybox();
    static void SetSkybox(std::shared_ptr<Material> sky);
    static Vector4 ambientLight();
    static void SetAmbientLight(const Vector4& color);
    // The light that lights the scene: the one set here while it is active, else the first
    // active light; none leaves only the ambient light.
    static Light* sun();
    static void SetSun(Light* light);
    static void Reset();  // the built-in sky, default ambient, no sun (tests, scene changes)
};

}  // namespace engine
