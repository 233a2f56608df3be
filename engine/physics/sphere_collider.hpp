/*
 * A collider holding one unscaled radius; the world shape is computed from it on request.
 */
#pragma once
#include "engine/physics/collider.hpp"

namespace engine {

class SphereCollider final : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);
    ColliderShape worldShape() const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
