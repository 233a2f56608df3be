#pragma once
// AIGuide: a scene's markers for the computer opponents (a safe point, the side limits, the
// bottom), copied into static values when it starts. Nothing in the AI reads them yet; they are a
// designer's place to mark an arena.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace gameplay {

class AIGuide : public engine::Component {
public:
    engine::Ref<engine::Transform> safePosition;
    engine::Ref<engine::Transform> stageLimitLeft;
    engine::Ref<engine::Transform> stageLimitRight;
    engine::Ref<engine::Transform> stageBottom;

    static inline engine::Vector3 SafePosition{0};
    static inline float StageLimitLeft = 0;
    static inline float StageLimitRight = 0;
    static inline float StageBottom = 0;
    static inline engine::Vector3 LedgeGrabLeft{0};
    static inline engine::Vector3 LedgeGrabRight{0};

protected:
    void Start() override;
};

}  // namespace gameplay
