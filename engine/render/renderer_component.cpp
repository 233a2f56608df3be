/*
 * Keeps the list of renderers that are switched on and the material slots of each one. A slot
 * holds either a material shared with others or this renderer's own clone, and its bit in _owned
 * tells which. Code that fills, replaces or drops a slot has to keep that bit in step, because
 * material() trusts it when deciding whether to clone. OnEnable puts a renderer on the list;
 * OnDisable and the destructor take it off.
 */
#include "engine/render/renderer_component.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace engine {
namespace {
// Never destroyed, so objects that outlive static destruction can still leave it.
std::vector<RendererComponent*>& Registry() {
    static auto* r = new std::vector<RendererComponent*>;
    return *r;
}
std::size_t g_existing = 0;
}  // namespace

// The list has room for every renderer there is, so an effect switched on in the middle of a
// fight never grows it.
RendererComponent::RendererComponent() {
    auto& r = Registry();
    // Erasing never shrinks a vector's capacity, so the room lasts. With room for 4, the fifth
    // renderer reserves at least 10, and no further growth is needed before the eleventh.
    if (++g_existing > r.capacity()) r.reserve(2 * g_existing);
}

const std::vector<RendererComponent*>& RendererComponent::all() { return Registry(); }

RendererComponent::~RendererComponent() {
    // Does nothing when OnDisable already ran; otherwise the list would keep a dangling pointer.
    std::erase(Registry(), this);
    --g_existing;
}

void RendererComponent::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void RendererComponent::OnDisable() { std::erase(Registry(), this); }

const std::shared_ptr<Material>& RendererComponent::sharedMaterial(int index) const {
    // The result is a reference, so the empty answer needs an object that outlives the call.
    static const std::shared_ptr<Material> none;
    if (index < 0 || index >= materialCount()) return none;
    return _materials[static_cast<std::size_t>(index)];
}

// Clamps only at the top: 64 or more becomes 63, while a negative index comes back unchanged.
// Callers must deal with negatives first, since the result is cast to an unsigned index.
int RendererComponent::SlotIndex(int index) const {
    if (index < kMaxMaterials) return index;
    Log::Warning("render: '{}' asked for material slot {}; a renderer has {}, the last is used", gameObject().name(),
                 index, kMaxMaterials);
    return kMaxMaterials - 1;
}

void RendererComponent::SetSharedMaterial(std::shared_ptr<Material> material, int index) {
    if (index < 0) return;
    auto i = static_cast<std::size_t>(SlotIndex(index));
    if (i >= _materials.size()) _materials.resize(i + 1);
    _materials[i] = std::move(material);
    // With the bit cleared, the next material() clones the new material instead of editing one
    // that others may share.
    _owned &= ~(std::uint64_t{1} << i);
}

void RendererComponent::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    if (materials.size() > static_cast<std::size_t>(kMaxMaterials)) {
        Log::Warning("render: '{}' was given {} materials; a renderer has {}, the rest are dropped", gameObject().name(),
                     materials.size(), kMaxMaterials);
        materials.resize(static_cast<std::size_t>(kMaxMaterials));
    }
    _materials = std::move(materials);
    _owned = 0;
}

void RendererComponent::ReserveMaterials(int count) {
    _materials.reserve(static_cast<std::size_t>(std::clamp(count, 0, kMaxMaterials)));
}

void RendererComponent::RemoveLastMaterial() {
    if (_materials.size() <= 1) return;
    _materials.pop_back();
    // After the pop, size() is the index of the slot just removed: 3 slots become 2, and bit 2 is
    // cleared. A stale bit would make material() skip the clone if the slot came back empty, and
    // dereference null.
    _owned &= ~(std::uint64_t{1} << _materials.size());
}

const std::shared_ptr<Material>& RendererComponent::defaultMaterial() const { return DefaultLitMaterial(); }

Material& RendererComponent::material(int index) {
    if (index < 0) index = 0;
    auto i = static_cast<std::size_t>(SlotIndex(index));
    if (i >= _materials.size()) _materials.resize(i + 1);
    // Shifts first, then masks. Only the first call clones; later calls return the same copy until
    // the slot is replaced or dropped.
    if (!(_owned >> i & 1)) {
        _materials[i] = (_materials[i] ? _materials[i] : defaultMaterial())->Clone();
        _owned |= std::uint64_t{1} << i;
    }
    return *_materials[i];
}

}  // namespace engine
