/*
 * Tracks the renderer in use through one global pointer that is never deleted here; while it is
 * null, Get falls back to a null renderer built on first use.
 */
#include "engine/render/renderer.hpp"

#include <atomic>

#include "engine/io/resources.hpp"

#include "engine/render/null/null_renderer.hpp"

namespace engine {
namespace {
Renderer* g_current = nullptr;

// Never destroyed: textures and meshes held in statics release themselves at exit through it.
NullRenderer& BuiltIn() {
    static NullRenderer* r = new NullRenderer;
    return *r;
}
}  // namespace

Renderer::Renderer() {
    static std::atomic<std::uint64_t> next{1};
    _serial = next++;
}

Renderer::~Renderer() {
    // Otherwise Get() would return a destroyed renderer.
    if (g_current == this) g_current = nullptr;
}

// Serial 1 starts at 2 << 20 = 2097152, 1048576 ids below serial 2; the + 1 keeps 0 free for plain
// white.
TextureId Renderer::firstTextureId() const { return static_cast<TextureId>((_serial % 4000 + 1) << 20); }

Renderer& Renderer::Get() { return g_current ? *g_current : BuiltIn(); }
void Renderer::Set(Renderer* renderer) { g_current = renderer; }
bool Renderer::installed() { return g_current != nullptr; }

std::optional<Image> Renderer::ReadPixels() { return std::nullopt; }

const FrameStats& Renderer::lastFrameStats() const {
    static const FrameStats none;
    return none;
}

}  // namespace engine
