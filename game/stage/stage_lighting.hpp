#pragma once
// Picks one of the arena's light-and-sky looks when it is created.
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace gameplay {

class StageLighting : public engine::Component {
public:
    struct EnvironmentSetting {
        engine::Ref<engine::GameObject> DirectionalLight;
        std::shared_ptr<engine::Material> Skybox;
    };
    std::vector<EnvironmentSetting> _enviromentalSettings;

    // The entry chosen when the component woke; -1 when there was none to choose.
    int chosen() const { return _chosen; }

protected:
    void Awake() override;

private:
    int _chosen = -1;
};

}  // namespace gameplay
