/*
 * Turns a mesh and its material slots into draws, and builds ready-made objects showing the
 * built-in shapes. CreatePrimitive attaches a MeshRenderer with a shared mesh and the shared
 * default material; CollectDraws later adds one draw for each slot that has a material.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/detail/draw_collector.hpp"

namespace engine {

const std::shared_ptr<Material>& DefaultLitMaterial() {
    static const std::shared_ptr<Material> m = Material::Create(ShaderKind::Lit, "Default-Material");
    return m;
}

void MeshRenderer::CollectDraws(DrawCollector& out) {
    if (!_mesh) return;
    const Matrix4& model = transform().localToWorldMatrix();
    // At least one pass runs even with no slots, so a mesh without materials still reaches the
    // fallback for slot 0.
    int n = std::max(materialCount(), 1);
    for (int i = 0; i < n; ++i) {
        const Material* m = sharedMaterial(i).get();
        // An empty extra slot draws nothing; an empty first slot draws the default look.
        if (!m && i == 0) m = defaultMaterial().get();
        if (m) out.AddMesh(*_mesh, *m, model, sortingOrder);
    }
}

GameObject& CreatePrimitive(PrimitiveType type, std::string name, Transform* parent) {
    if (name.empty()) {
        switch (type) {
            case PrimitiveType::Box: name = "Cube"; break;
            case PrimitiveType::Sphere: name = "Sphere"; break;
            case PrimitiveType::Capsule: name = "Capsule"; break;
            case PrimitiveType::Cylinder: name = "Cylinder"; break;
            case PrimitiveType::Quad: name = "Quad"; break;
        }
    }
    GameObject& go = GameObject::Create(std::move(name), parent);
    auto& mr = go.AddComponent<MeshRenderer>();
    // Mesh and material are shared with other primitives, so editing either in place shows on all
    // of them.
    mr.SetMesh(Mesh::Primitive(type));
    mr.SetSharedMaterial(DefaultLitMaterial());
    return go;
}

}  // namespace engine
