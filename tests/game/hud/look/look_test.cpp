// The battle HUD as a player sees it, through the GL renderer: the fight (bars, lives, damage
// numbers, skill buttons cooling down), the reward popup, the revive offer and the ranking screen,
// at 540 x 960 and at 1080 x 2340. Each screen is written as hud_<screen>_<w>x<h>.png in the
// working folder.
#include <cstdlib>
#include <set>

#include "engine/camera/camera_rig_system.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screenshot.hpp"
#include "game/fighter/cooldown.hpp"
#include "game/hud/in_game_rewards.hpp"
#include "game/hud/ui_ranking_screen.hpp"
#include "game/hud/ui_retry_screen.hpp"
#include "game/hud/ui_reward_popup_on_battle_end.hpp"
#include "game/progress/player_info.hpp"
#include "game/setup/game_ports.hpp"
#include "game/skill/player_skill.hpp"
#include "game/skill/skill_module.hpp"
#include "tests/game/hud/hud_fixture.hpp"
#include "tests/support/look_window.hpp"

using namespace gameplay;

namespace {

struct Size {
    int w, h;
};

class HudLookTest : public hud_test::HudTest, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The rasterised pictures live in the build's assets.
        engine::Resources::SetRoots({SB_ASSETS_DIR, SB_BUILD_ASSETS_DIR});
        engine::Resources::ClearCache();
        if (auto why = look.Open(*app, GetParam().w, GetParam().h, &rig); !why.empty()) GTEST_SKIP() << why;
        SkillModule::Register();
        InstallSkillPort();  // the game's own wiring of the skill module
        PlayerInfo::SetSkill_slot1(1001);
        PlayerInfo::SetSkill_slot2(1004);
        engine::Prefs::SetInt(InGameRewards::key_guide, 0);
    }
    void TearDown() override {
        look.Close();
        HudTest::TearDown();
    }
    std::string File(const char* screen) const {
        return std::string("hud_") + screen + "_" + std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) + ".png";
    }
    // Writes the last frame and checks it holds a picture, not one flat colour.
    void Shot(const char* screen) {
        Frames(1);
        ASSERT_TRUE(engine::SaveScreenshot(File(screen)));
        auto image = engine::Renderer::Get().ReadPixels();
        ASSERT_TRUE(image.has_value());
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i + 3 < image->rgba.size() && colours.size() < 64; i += 4 * 97)
            colours.insert(image->rgba[i] << 16 | image->rgba[i + 1] << 8 | image->rgba[i + 2]);
        EXPECT_GE(colours.size(), 16u) << screen;
    }
    void Touch() {
        engine::Input::FeedPointer(true, {0.5f, 0.9f});
        Frames(3);
        engine::Input::FeedPointer(false, {0.5f, 0.9f});
        Frames(1);
    }
    // A few hits on the rivals and a combo, so numbers float over the fight.
    void Hits() {
        for (int i = 1; i < battle()->playerCount(); ++i)
            if (Player* p = fighter(i)) p->GotDamage({1, 0.2f, 0}, 9.0f + 7 * i, 2, i == 2, 0);
        player::PlayerEvent::OnCombo.Raise(4, 1.3f);
    }
    engine::CameraRigSystem rig;
    test_support::LookWindow look;
};

}  // namespace

TEST_P(HudLookTest, FightRewardAndRanking) {
    mediation->rewardedReady = false;
    LaunchIntoLobby();
    PlayRanked();
    mediation->rewardedReady = true;
    Touch();
    Frames(90);
    fighter(1)->state().hp *= 0.55f;
    fighter(0)->state().hp *= 0.8f;
    Hits();
    Frames(8);
    Shot("battle");

    WinBattle();
    ASSERT_TRUE(RunUntil([] {
        auto* p = Find<UI_RewardPopupOnBattleEnd>();
        return p && p->_rewardPanel->activeInHierarchy();
    }, 6));
    Frames(20);
    Shot("reward");

    Find<UI_RewardPopupOnBattleEnd>()->OnNoThanks();
    ASSERT_TRUE(RunUntil([] { return Find<utils::UI_RankingScreen>() != nullptr; }, 3));
    Frames(40);
    Shot("ranking");
}

TEST_P(HudLookTest, ReviveOffer) {
    mediation->rewardedReady = false;
    LaunchIntoLobby();
    PlayRanked();
    mediation->rewardedReady = true;
    engine::Ref<Player> me = fighter(0);
    for (int i = 0; i < 3 && me; ++i) {
        KnockOut(*me);
        if (me->state().lifes() > 0) RunUntil([&] { return !me->IsOut; }, 3);
        Frames(1);
        if (auto* offer = Find<InGameRewards>(); offer && offer->screen->activeSelf()) {
            Frames(20);
            Shot("boosts");
            offer->Close();
        }
    }
    ASSERT_TRUE(RunUntil([] { return Find<UI_RetryScreen>() != nullptr; }, 3));
    Frames(20);
    Shot("retry");
}

INSTANTIATE_TEST_SUITE_P(Phones, HudLookTest, ::testing::Values(Size{540, 960}, Size{1080, 2340}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });
