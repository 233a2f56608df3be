/*
 * A box collider defined by its unscaled size, a unit cube until SetSize changes it.
 */
#pragma once
#include "engine/physics/collider.hpp"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 size() const { return _size; }
    void SetSize(const Vector3& size);
    ColliderShape worldShape() const override;

private:
    Vector3 _size{1};
};

}  // namespace engine
