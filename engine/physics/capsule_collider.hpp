#pragma once
// A capsule: a cylinder with half-sphere caps. height is the whole length, caps included; a height
// below twice the radius makes it a sphere.
#include "engine/physics/collider.hpp"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    int direction() const { return _direction; }  // the long axis: 0 x, 1 y, 2 z
    void SetDirection(int axis);
    ColliderShape worldShape() const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
