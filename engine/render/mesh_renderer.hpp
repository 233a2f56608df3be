#pragma once
// MeshRenderer: draws a mesh at its transform with its materials (one draw of the mesh per
// material slot). CreatePrimitive makes an object with a built-in shape and a lit material.
#include <memory>
#include <string>

#include "engine/render/mesh.hpp"
#include "engine/render/renderer_component.hpp"

namespace engine {

class GameObject;
class Transform;

class MeshRenderer : public RendererComponent {
public:
    const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    void CollectDraws(DrawCollector& out) override;

private:
    std::shared_ptr<Mesh> _mesh;
};

// A new object with a MeshRenderer showing the shape, with a white lit material shared by every
// primitive made without one (set a material to change its look).
GameObject& CreatePrimitive(PrimitiveType type, std::string name = {}, Transform* parent = nullptr);
const std::shared_ptr<Material>& DefaultLitMaterial();

}  // namespace engine
