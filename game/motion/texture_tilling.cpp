/*
 * Takes a material at start and moves its texture offset a little each frame; without a renderer
 * it does nothing.
 */
#include "game/motion/texture_tilling.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer_component.hpp"

namespace gameplay::utils {

void TextureTilling::Start() {
    if (auto* renderer = GetComponent<engine::RendererComponent>()) {
        // Called for its effect alone, and before the slot is read, so that mat is the copy and
        // the scrolling stays on this object.
        renderer->material();  // makes this renderer's own copy
        mat = renderer->sharedMaterial(0);
    }
}

void TextureTilling::Update() {
    if (!mat) return;
    mat->SetMainTextureOffset(mat->mainTextureOffset() + tilling * engine::Time::deltaTime());
}

}  // namespace gameplay::utils
