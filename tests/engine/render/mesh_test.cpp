/*
 * Checks the geometry of the built-in shapes and the bounds that Mesh::Set derives from its
 * vertices. The shapes run through one loop that tests size, normals and winding triangle by
 * triangle.
 */
#include "engine/render/mesh.hpp"

#include <gtest/gtest.h>

using namespace engine;

// Culling keeps front faces only, so every built-in shape must wind every face outwards, and its
// bounds must hold it.
TEST(Meshes, PrimitivesWindOutwardsWithUnitNormalsAndTheUsualSizes) {
    struct Case {
        PrimitiveType type;
        // Half sizes: a capsule with y = 1 is 2 units tall and 1 wide.
        Vector3 extents;
    };
    const Case cases[] = {
        {PrimitiveType::Box, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Capsule, {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Cylinder, {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Quad, {0.5f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Mesh& m = *Mesh::Primitive(c.type);
        SCOPED_TRACE(static_cast<int>(c.type));
        ASSERT_GT(m.indexCount(), 0u);
        ASSERT_EQ(m.indexCount() % 3, 0u);
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(m.boundsExtents()[a], c.extents[a], 1e-4f);
        const auto& v = m.vertices();
        const auto& idx = m.indices();
        for (const MeshVertex& mv : v) EXPECT_NEAR(glm::length(mv.normal), 1.0f, 1e-4f);
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position, d = v[idx[i + 2]].position;
            // The cross product of two edges points to the side the winding faces. A triangle
            // without area gives zero and fails the strict test too.
            Vector3 n = glm::cross(b - a, d - a);
            // From the centre of a convex solid, a triangle's middle lies outwards. A quad is
            // flat, so that direction would lie in its own plane and give zero; it is tested
            // against back instead.
            Vector3 out = c.type == PrimitiveType::Quad ? vec3::back : (a + b + d) / 3.0f - m.boundsCenter();
            ASSERT_GT(glm::dot(n, out), 0) << "triangle " << i / 3 << " faces inwards";
        }
    }
}

TEST(Meshes, SetRecomputesBoundsAndVersion) {
    Mesh m;
    auto before = m.version();
    m.Set({{{0, 0, 0}, {0, 0, -1}, {0, 0}}, {{4, 0, 0}, {0, 0, -1}, {1, 0}}, {{0, 2, 0}, {0, 0, -1}, {0, 1}}}, {0, 1, 2});
    EXPECT_GT(m.version(), before);
    // The corners span (0, 0, 0) to (4, 2, 0), so centre and extents are both (2, 1, 0) and the
    // radius is sqrt(4 + 1).
    EXPECT_EQ(m.boundsCenter(), Vector3(2, 1, 0));
    EXPECT_EQ(m.boundsExtents(), Vector3(2, 1, 0));
    EXPECT_NEAR(m.boundsRadius(), std::sqrt(5.0f), 1e-5f);
}
