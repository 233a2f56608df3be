#pragma once
// Light: the scene's one directional light (the sun). It shines along its transform's forward.
// When several are active, the one RenderSettings names wins, else the first switched on.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Light final : public Component {
public:
    ~Light() override;
    static const std::vector<Light*>& all();  // active and enabled lights

    Vector4 color{1, 0.96f, 0.9f, 1};
    float intensity = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
