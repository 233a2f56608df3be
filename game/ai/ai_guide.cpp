/*
 * Copies each marker's position or coordinate into static fields once at start; a marker that is
 * not set leaves its field alone, so a value from an earlier scene stays.
 */
#include "game/ai/ai_guide.hpp"

#include "engine/core/transform.hpp"

namespace gameplay {

void AIGuide::Start() {
    if (auto* t = safePosition.get()) SafePosition = t->position();
    if (auto* t = stageLimitLeft.get()) StageLimitLeft = t->position().x;
    if (auto* t = stageLimitRight.get()) StageLimitRight = t->position().x;
    if (auto* t = stageBottom.get()) StageBottom = t->position().y;
}

}  // namespace gameplay
