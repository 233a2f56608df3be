#pragma once
// The skill tests' engine and arena, plus computer opponents bound to fighters the way the battle
// binds them.
#include "game/ai/ai_control.hpp"
#include "game/ai/ai_field_of_view.hpp"
#include "tests/game/skill/skill_test_support.hpp"

namespace ai_test {

class AIEngineTest : public skill_test::SkillEngineTest {
protected:
    void SetUp() override {
        SkillEngineTest::SetUp();
        gameplay::AIControl::RegisterTemplate();
    }

    gameplay::AIControl& AI(gameplay::Player& p, float responseTime = 1, bool play = true) {
        engine::GameObject* g = engine::Instantiate(gameplay::AIControl::kTemplate);
        EXPECT_NE(g, nullptr);
        auto* ai = g->GetComponent<gameplay::AIControl>();
        ai->InitPlayer(&p);
        ai->m_responseTime = responseTime;
        if (play) ai->Play();
        return *ai;
    }
};

}  // namespace ai_test
