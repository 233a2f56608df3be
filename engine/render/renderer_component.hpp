#pragma once
// RendererComponent: what every visible component shares (mesh, sprite, line and particle
// renderers): its materials and whether it is drawn. Slot 0 is the main material; further slots
// draw the same shape again with their material (an overlay look such as a steel coat).
//
// sharedMaterial is the material as given, possibly used by many renderers; material() makes
// this renderer's own copy on first use, so changing it changes this renderer only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/material.hpp"

namespace engine {

class DrawCollector;

class RendererComponent : public Component {
public:
    RendererComponent();
    ~RendererComponent() override;

    // Renderers that are active and enabled, in the order they were switched on.
    static const std::vector<RendererComponent*>& all();

    static constexpr int kMaxMaterials = 64;  // slots a renderer has

    int materialCount() const { return static_cast<int>(_materials.size()); }
    const std::shared_ptr<Material>& sharedMaterial(int index = 0) const;
    void SetSharedMaterial(std::shared_ptr<Material> material, int index = 0);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Room for `count` slots, so that overlay slots added and dropped in play allocate nothing.
    void ReserveMaterials(int count);
    // Drops the last slot (an overlay that is taken off); slot 0 stays.
    void RemoveLastMaterial();
    // This renderer's own copy of slot `index` (made from the shared one, or a default material
    // when the slot is empty).
    Material& material(int index = 0);

    // Drawn within the transparent queue after lower orders (sprites, effects).
    int sortingOrder = 0;

    // What an empty slot draws with, and what material() copies for it.
    virtual const std::shared_ptr<Material>& defaultMaterial() const;

    // Hands this renderer's draws for one camera to the collector.
    virtual void CollectDraws(DrawCollector& out) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int SlotIndex(int index) const;

    std::vector<std::shared_ptr<Material>> _materials;
    std::uint64_t _owned = 0;  // bit i: slot i holds this renderer's own copy
};

}  // namespace engine
