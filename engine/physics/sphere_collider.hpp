#pragma once
#include "engine/physics/collider.hpp"

namespace engine {

class SphereCollider final : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    ColliderShape ShapeAt(const Vector3& lossyScale) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
