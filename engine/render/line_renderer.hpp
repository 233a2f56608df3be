#pragma once
// LineRenderer: a ribbon through a list of points that always turns its face to the camera.
// Width and colour run from the start values at the first point to the end values at the last.
// Its material is a transparent particle-style material; turn off its depth test to draw it over
// the scene (an aiming arrow that stays readable behind platforms).
#include <span>
#include <vector>

#include "engine/render/renderer_component.hpp"

namespace engine {

class LineRenderer : public RendererComponent {
public:
    int positionCount() const { return static_cast<int>(_points.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& position);  // out-of-range indices are ignored
    Vector3 GetPosition(int index) const;                  // zero when out of range
    void SetPositions(std::span<const Vector3> positions);

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1;
    Vector4 startColor{1};
    Vector4 endColor{1};
    bool useWorldSpace = true;  // false: the points are in this object's local space
    bool loop = false;          // joins the last point back to the first

    const std::shared_ptr<Material>& defaultMaterial() const override;
    void CollectDraws(DrawCollector& out) override;

private:
    std::vector<Vector3> _points;
    std::vector<Vector3> _world;  // scratch, kept between frames
};

}  // namespace engine
