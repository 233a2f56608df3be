#pragma once
// Mesh: triangles with positions, normals and texture coordinates, plus the built-in shapes. The
// shapes follow the usual engine sizes: a unit box, a sphere of diameter 1, a capsule and a
// cylinder 2 high with radius 0.5 along y, and a 1 x 1 quad in the x-y plane facing -z (the
// camera of a side view looks along +z).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Quad };

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;  // v grows upwards (0 at the bottom of a picture)
};

class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Shared, built once.
    static const std::shared_ptr<Mesh>& Primitive(PrimitiveType type);
    static std::shared_ptr<Mesh> MakeBox(Vector3 size = Vector3(1));
    static std::shared_ptr<Mesh> MakeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int capRings = 6);
    static std::shared_ptr<Mesh> MakeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 20);
    static std::shared_ptr<Mesh> MakeQuad(Vector2 size = Vector2(1));

    // Triangles are wound so that glm::cross(b - a, c - a) points out of the front face, which in
    // the engine's left-handed world reads as clockwise seen from the front.
    void Set(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
    const std::vector<MeshVertex>& vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }
    std::size_t vertexCount() const { return _vertices.size(); }
    std::size_t indexCount() const { return _indices.size(); }

    // Bounds in the mesh's own space.
    Vector3 boundsCenter() const { return _center; }
    Vector3 boundsExtents() const { return _extents; }
    float boundsRadius() const { return _radius; }

    std::uint64_t id() const { return _id; }
    // Grows with every Set, so a backend knows to upload again.
    std::uint64_t version() const { return _version; }

private:
    std::vector<MeshVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    Vector3 _center{0}, _extents{0};
    float _radius = 0;
    std::uint64_t _id;
    std::uint64_t _version = 0;
};

}  // namespace engine
