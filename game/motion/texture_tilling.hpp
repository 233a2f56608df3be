#pragma once
// Scrolls its object's main texture (a flowing surface, drifting clouds).
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include <memory>

namespace engine {
class Material;
}

namespace gameplay::utils {

class TextureTilling : public engine::Component {
public:
    engine::Vector2 tilling{0};        // texture units per second
    std::shared_ptr<engine::Material> mat;  // the object's own material, taken when it starts

protected:
    void Start() override;
    void Update() override;
};

}  // namespace gameplay::utils
