// The battle controller on the real battle scene (stage, camera rig, fighters from their template)
// with a scripted interface: set-up, start, outs, respawns, retries, the final blow, targets.
#include "engine/render/material.hpp"
#include "tests/game/battle/battle_fixture.hpp"
#include "game/fighter/player_control.hpp"
#include "game/fighter/player_equipment.hpp"

namespace battle_test {
namespace {

using gameplay::GamePlay;
using gameplay::GamePlayManager;
using gameplay::Player;

// Whatever the AI module's controller is, the battle only switches its object and calls the hooks.
class StandInAI : public engine::Component {};

TEST_F(BattleTest, TheGodModeOfferHoldsTheSetUpUntilItIsGoneAndTakingItStartsThePlayerInGodMode) {
    Battle(4);
    GamePlayManager::godmodeCount = 0;
    configureUI = [](FakeBattleUI& u) { u.offerGodMode = true; };
    Load();
    ASSERT_EQ(ui->Count("ShowGodModePopup"), 1);
    // Thirty frames without an answer show that the set-up waits for the popup itself and does not
    // go on after a short delay.
    Frames(30);
    EXPECT_FALSE(battle()->ready());
    EXPECT_EQ(battle()->playerCount(), 0) << "no fighter before the offer is answered";
    EXPECT_EQ(ui->Count("ShowSetting(false)"), 1);
    EXPECT_EQ(ui->Count("ShowSetting(true)"), 0);

    GamePlayManager::godmodeCount = 3;  // what taking the offer does
    // The battle holds on to the popup object and continues once it is gone. The count is raised
    // before that, because the set-up reads it as soon as it goes on: 3 becomes 2 and the player
    // starts as god.
    engine::Destroy(ui->offer.get());
    Frames(2);
    ASSERT_EQ(battle()->playerCount(), 4);
    EXPECT_TRUE(battle()->ready());
    EXPECT_EQ(ui->Count("ShowSetting(true)"), 1);
    EXPECT_TRUE(fighter(0)->state().isGod);
    EXPECT_EQ(GamePlayManager::godmodeCount, 2) << "this battle used one of the three";
    EXPECT_FALSE(fighter(1)->state().isGod);
}

// The parameter means something different in each test: the tutorial in the first, the countdown
// in the second.
class BattleStartTest : public BattleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BattleStartTest, NoOfferWhileGodModeBattlesAreLeftNorInTheTutorial) {
    const bool tutorial = GetParam();
    Battle(tutorial ? 2 : 4, tutorial);
    // Set after Battle, which clears the count. With 2 left the battle spends one without asking,
    // so 1 remains and the player is god; the tutorial case keeps 0 and still must not ask.
    if (!tutorial) GamePlayManager::godmodeCount = 2;
    configureUI = [](FakeBattleUI& u) { u.offerGodMode = true; };
    Load();
    EXPECT_EQ(ui->Count("ShowGodModePopup"), 0);
    EXPECT_EQ(battle()->playerCount(), tutorial ? 2 : 4);
    EXPECT_EQ(fighter(0)->state().isGod, !tutorial);
    EXPECT_EQ(GamePlayManager::godmodeCount, tutorial ? 0 : 1);
}

// Released 1 s after the set-up, or 4.5 s with the countdown (1 s, then 3.5 s of count).
TEST_P(BattleStartTest, FightersAreReleasedOneSecondAfterSetUpOrFourAndAHalfWithTheCountdown) {
    const bool countdown = GetParam();
    Battle(4, false, countdown);
    float released = -1;
    // Added before the scene loads, so the release cannot be missed. If the event never fires,
    // released stays at -1 and the time check fails.
    GamePlay::event_BattleStart.Add([&] { released = engine::Time::time(); });
    Load();
    ASSERT_EQ(battle()->playerCount(), 4);
    // Load has already run two frames by now, so the set-up may lie slightly before this moment;
    // the tolerance of 2.5 frames below covers that.
    const float setUp = engine::Time::time();
    EXPECT_FALSE(fighter(0)->isPlay);
    EXPECT_FALSE(battle()->playerControl()->gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([] { return battle()->isPlay(); }, 6));
    EXPECT_NEAR(released - setUp, countdown ? 4.5f : 1.0f, 2.5f * kDt);
    EXPECT_EQ(ui->Count("StartCountdown"), countdown ? 1 : 0);
    EXPECT_TRUE(battle()->isIntroStart());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(fighter(i)->isPlay);
    EXPECT_TRUE(battle()->playerControl()->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Both, BattleStartTest, ::testing::Bool());

TEST_F(BattleTest, FightersStartOnShuffledSlotsFacingTheArenaCentreWithTheirLooksAndStats) {
    Battle(4);
    Load();
    ASSERT_EQ(battle()->playerCount(), 4);
    ASSERT_EQ(ui->status.size(), 4u);
    // Collects the start point each fighter stands on. Four entries that sort to 0, 1, 2, 3 prove
    // that each fighter has a point of its own, whatever the shuffle gave; two fighters on one
    // point would repeat a number.
    std::vector<int> slotOf;
    auto& points = gameplay::GameStage::Instance->_startPoints;
    for (int i = 0; i < 4; ++i) {
        Player* p = fighter(i);
        EXPECT_EQ(p->playerID(), i);
        EXPECT_EQ(p->gameObject().name(), i == 0 ? "Player" : "AI" + std::to_string(i));
        const engine::Vector3 at = p->transform().position();
        for (int k = 0; k < static_cast<int>(points.size()); ++k)
            if (engine::Distance(points[static_cast<std::size_t>(k)], at) < 0.01f) slotOf.push_back(k);
        // Left of the centre a fighter faces right (+1), right of it left (-1), and exactly at x =
        // 0 it faces right. Multiplying the facing by this sign gives about 1 when the fighter
        // looks the correct way and -1 when it looks away.
        const float expected = at.x == 0 ? 1.0f : (at.x < 0 ? 1.0f : -1.0f);
        EXPECT_GT(p->facing().x * expected, 0.99f) << "fighter " << i << " at x " << at.x;
        EXPECT_EQ(ui->status[static_cast<std::size_t>(i)].player.get(), p);
        EXPECT_EQ(p->state().lifes(), 3);
    }
    ASSERT_EQ(slotOf.size(), 4u) << "every fighter on a start point";
    std::sort(slotOf.begin(), slotOf.end());
    EXPECT_EQ(slotOf, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(fighter(0)->state().hasCombo);
    EXPECT_FALSE(fighter(1)->state().hasCombo);
    EXPECT_EQ(ui->status[0].name, gameplay::PlayerInfo::playerName());
    EXPECT_EQ(ui->status[2].name, GamePlayManager::GetAIName(2));
    EXPECT_EQ(ui->status[3].avatar, GamePlayManager::GetAIAvatar(3));
    EXPECT_EQ(fighter(2)->color, gameplay::SO_GamePlaySetting::Shared().GetAIColor(2));
    EXPECT_EQ(fighter(0)->state().stats_attackPoints, gameplay::StatManager::GetPlayerStat().attack);
}

TEST_F(BattleTest, TheAIHookGetsTheSkillSwitchAndResponseTimeAndIsPlayedAndStopped) {
    struct Made {
        std::string name;
        bool canUseSkill;
        float response;
        int plays = 0, stops = 0;
    };
    // Shared pointers, because the play and stop hooks keep counting on a record after the vector
    // has grown, and growth would move records stored by value.
    std::vector<std::shared_ptr<Made>> made;
    gameplay::BattlePort battlePort;
    battlePort.createAI = [&](Player& p, const std::string& name, bool skill, float response) {
        auto m = std::make_shared<Made>(Made{name, skill, response});
        made.push_back(m);
        (void)p;
        auto& go = engine::GameObject::Create(name);
        gameplay::AIHandle h;
        h.control = &go.AddComponent<StandInAI>();
        h.play = [m] { ++m->plays; };
        h.stop = [m] { ++m->stops; };
        return h;
    };
    // The hook has to be in place before the scene loads, since the opponents' controllers are
    // asked for during the set-up.
    gameplay::BattlePort::Install(std::move(battlePort));
    Battle(4);
    // Battle switches the AI off, so this must come after it.
    GamePlayManager::hasAI = true;
    GamePlayManager::canSkill = true;
    LoadAndPlay();
    // Three controllers for four fighters: the player's fighter gets none, and the names start at
    // AI1.
    ASSERT_EQ(made.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(made[static_cast<std::size_t>(i)]->name, "AI" + std::to_string(i + 1) + "_control");
        EXPECT_TRUE(made[static_cast<std::size_t>(i)]->canUseSkill);
        EXPECT_EQ(made[static_cast<std::size_t>(i)]->plays, 1);
    }
    // Ending the battle has to stop each controller exactly once, including those whose fighters
    // are still in play.
    battle()->debug_win();
    for (auto& m : made) EXPECT_EQ(m->stops, 1);
}

class SkillSlotsTest : public BattleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SkillSlotsTest, SlotZeroHoldsTheHeadItemsSkillOnlyWhenOneIsWornAndOpponentsGetOneSkill) {
    const bool headItem = GetParam();
    // The saved progress is loaded before the head item is put on, as a load coming afterwards
    // could replace the item.
    gameplay::LoadSavedProgress();
    if (headItem) gameplay::PlayerInfo::SetEqm_head_id(1001);
    struct Slot {
        int fighter, slot, id, lv;
    };
    std::vector<Slot> slots;
    gameplay::SkillPort skillPort;
    // The port only records what the battle hands out, so the test sees the slot, skill and level
    // without any skill code running.
    skillPort.setSkillSlot = [&](Player& p, int slot, const gameplay::SkillTemplate& skill, int lv) {
        slots.push_back({p.playerID(), slot, skill.id, lv});
    };
    gameplay::SkillPort::Install(std::move(skillPort));
    Battle(4);
    Load();
    ASSERT_EQ(battle()->playerCount(), 4);
    // Looked up with or without the item worn, so the expected skill and level come from the
    // equipment data and are not repeated here.
    auto eqm = gameplay::Equipment::GetEquipment(1001);
    ASSERT_TRUE(eqm);
    int playerSlot0 = 0, playerOther = 0, aiSlot0 = 0, aiOther = 0;
    // Sorts the recorded calls into four counts: slot 0 against the other slots, for the player
    // and for the opponents.
    for (auto& s : slots) {
        if (s.fighter == 0 && s.slot == 0) {
            ++playerSlot0;
            EXPECT_EQ(s.id, eqm->skillID());
            EXPECT_EQ(s.lv, eqm->skillLevel);
        }
        if (s.fighter == 0 && s.slot != 0) ++playerOther;
        if (s.fighter != 0) (s.slot == 0 ? aiSlot0 : aiOther) += 1;
    }
    EXPECT_EQ(playerSlot0, headItem ? 1 : 0);
    EXPECT_EQ(aiOther, 0) << "opponents have nothing in slots 1 and 2";
    EXPECT_EQ(aiSlot0, 3) << "one skill each";
    // Each comparison counts as 0 or 1. A negative value means an empty slot, so one filled slot
    // of the two expects exactly one call.
    EXPECT_EQ(playerOther, (gameplay::PlayerInfo::skill_slot1() >= 0) + (gameplay::PlayerInfo::skill_slot2() >= 0));
    EXPECT_EQ(fighter(0)->playerEquipment()->head != nullptr, headItem);
}

INSTANTIATE_TEST_SUITE_P(HeadItem, SkillSlotsTest, ::testing::Bool());

TEST_F(BattleTest, AnOutTakesALifeCreditsTheAttackerAndRespawnsTwoSecondsLaterFromAbove) {
    Battle(4);
    LoadAndPlay();
    Player& victim = *fighter(2);
    // The credit goes to the last attacker's ID, which is set by hand here because nobody has
    // really hit the victim.
    victim.state().lastAttackerID = 0;
    KnockOut(victim);
    Frames(1);
    EXPECT_TRUE(victim.IsOut);
    EXPECT_EQ(victim.state().lifes(), 2);
    EXPECT_EQ(fighter(0)->state().killCount, 1);

    const float outAt = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return !victim.IsOut; }, 3));
    EXPECT_NEAR(engine::Time::time() - outAt, 2.0f, 2 * kDt);
    EXPECT_TRUE(victim.state().isRespawnInvis);
    const engine::Vector3 at = victim.transform().position();
    // A respawn is 10 above a start point and up to 1 to either side. The height gets a wider
    // tolerance of 0.5, since the fighter may already have started to fall when the wait notices
    // it.
    bool aboveAStartPoint = false;
    for (auto& s : gameplay::GameStage::Instance->_startPoints)
        if (std::abs(at.x - s.x) <= 1.01f && std::abs(at.y - (s.y + 10)) < 0.5f) aboveAStartPoint = true;
    EXPECT_TRUE(aboveAStartPoint) << at.x << ", " << at.y;
    // The respawn point itself must lie inside the limits, or the fighter would be out again at
    // once and lose another life.
    EXPECT_FALSE(battle()->CheckOutOfStage(at));
}

TEST_F(BattleTest, AnOpponentWithoutLivesLeavesTheListAndCountsAsEliminated) {
    Battle(4);
    LoadAndPlay();
    // Both pointers are taken before the knock-outs, because positions shift when a fighter leaves
    // the list: afterwards fighter(1) is the one that was fighter(2). The beaten fighter's object
    // is only switched off, so its pointer can still be used.
    Player* gone = fighter(1);
    Player* next = fighter(2);
    KnockOutTimes(*gone, 3);
    EXPECT_EQ(battle()->killCount(), 1);
    EXPECT_EQ(battle()->killTarget(), 3);
    EXPECT_EQ(battle()->playerCount(), 3);
    EXPECT_EQ(fighter(1), next) << "positions shift down";
    EXPECT_FALSE(gone->gameObject().activeSelf());
    EXPECT_FALSE(battle()->isGameOver());
}

TEST_F(BattleTest, AfterTheLastLifeTheRetryScreenComesAndARetryWithGodRevivesOnceOnly) {
    Battle(4);
    LoadAndPlay();
    // The interface is created while the scene loads, so its answer can only be scripted after
    // that.
    ui->retry = FakeBattleUI::Retry::WithGod;
    Player& p1 = *fighter(0);
    KnockOutTimes(p1, 3);
    EXPECT_FALSE(p1.gameObject().activeSelf());
    // Stops 0.1 s short of the 1.5 s delay to prove that the retry screen does not come early; the
    // wait after it then has to find it within half a second.
    Frames(static_cast<int>(1.4f / kDt));
    EXPECT_EQ(ui->retryScreens, 0) << "1.5 s after the last life";
    ASSERT_TRUE(RunUntil([&] { return ui->retryScreens == 1; }, 0.5f));
    EXPECT_EQ(battle()->retryAmount, 0);
    EXPECT_TRUE(p1.gameObject().activeSelf());
    EXPECT_EQ(p1.state().lifes(), 3);
    EXPECT_TRUE(p1.state().isGod);
    EXPECT_FALSE(battle()->isGameOver());

    // The second round of knock-outs waits until god mode has run out, so it takes the three lives
    // from an ordinary fighter.
    ASSERT_TRUE(RunUntil([&] { return !p1.state().isGod; }, 12)) << "10 s of god mode";
    KnockOutTimes(p1, 3);
    // With the single retry used up, the last life ends the battle at once, without the 1.5 s
    // wait.
    EXPECT_TRUE(battle()->isGameOver());
    EXPECT_FALSE(battle()->isPlayerWin());
    // Two seconds are longer than the delay before a retry screen, so a second one would have
    // appeared by now.
    Frames(static_cast<int>(2 / kDt));
    EXPECT_EQ(ui->retryScreens, 1);
    EXPECT_EQ(ui->Count("ShowLose"), 1);
}

// When the player and the last opponent go out in the same frame, the battle is won.
TEST_F(BattleTest, PlayerAndLastOpponentOutInTheSameFrameIsAWinWithoutARetry) {
    Battle(2);
    LoadAndPlay();
    Player& p1 = *fighter(0);
    Player& last = *fighter(1);
    // Two outs each leave both fighters with one life, so the next out is the last for either of
    // them.
    KnockOutTimes(p1, 2);
    KnockOutTimes(last, 2);
    ASSERT_EQ(p1.state().lifes(), 1);
    ASSERT_EQ(last.state().lifes(), 1);
    // Both are moved before any frame runs, so the battle finds the two outs in the same check.
    // The opponent's has to decide the result although the player comes first in the list.
    KnockOut(p1, {-30, 5, 0});
    KnockOut(last, {30, 5, 0});
    Frames(1);
    EXPECT_TRUE(battle()->isGameOver());
    EXPECT_TRUE(battle()->isPlayerWin());
    EXPECT_EQ(p1.state().lifes(), 1) << "the player's out fell into the game-over phase";
    // Long enough for both the 1.5 s retry delay and the 2 s respawn, so a wrongly started retry
    // would show up here.
    Frames(static_cast<int>(2.5f / kDt));
    EXPECT_EQ(ui->retryScreens, 0);
    EXPECT_EQ(ui->Count("ShowWin"), 1);
    EXPECT_EQ(ui->Count("ShowLose"), 0);
    EXPECT_FALSE(p1.IsOut) << "respawned as usual";
}

TEST_F(BattleTest, NoRetryIsTakenOnceTheBattleIsOver) {
    Battle(2);
    LoadAndPlay();
    battle()->debug_win();
    // The refusal must not use up the retry, so the amount stays at the 1 it started with.
    EXPECT_FALSE(battle()->RetryBattle(true));
    EXPECT_EQ(battle()->retryAmount, 1);
}

TEST_F(BattleTest, TheFinalBlowSlowsTimeInRealTimeOnlyWithTwoFightersLeft) {
    Battle(4);
    LoadAndPlay();
    EXPECT_FALSE(battle()->FinalBlow()) << "four fighters";
    // The last fighter goes first, so that position 2 still holds the same fighter for the next
    // round.
    KnockOutTimes(*fighter(3), 3);
    EXPECT_FALSE(battle()->FinalBlow()) << "three fighters";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    KnockOutTimes(*fighter(2), 3);
    ASSERT_EQ(battle()->playerCount(), 2);

    auto& sky = engine::RenderSettings::skybox();
    ASSERT_TRUE(sky);
    // Read before the blow darkens the sky to 0.1, to check afterwards that the scene's own value
    // comes back and not some fixed one.
    const float exposure = sky->GetFloat("_Exposure");
    // Game time runs slowed during the blow, so the 0.6 s are measured on the real-time clock,
    // which the time scale does not touch.
    const double realStart = engine::Time::realtimeSinceStartup();
    EXPECT_TRUE(battle()->FinalBlow());
    EXPECT_EQ(engine::Time::timeScale(), GamePlay::kFinalBlowTimeScale);
    EXPECT_FLOAT_EQ(sky->GetFloat("_Exposure"), 0.1f);
    EXPECT_FALSE(battle()->playerControl()->gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() == 1; }, 1));
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - realStart, 0.6, 2 * kDt);
    EXPECT_FLOAT_EQ(sky->GetFloat("_Exposure"), exposure);
    EXPECT_TRUE(battle()->playerControl()->gameObject().activeSelf());
}

TEST_F(BattleTest, TargetQueriesNeverReturnTheExcludedFighterAndSkipFarOnes) {
    Battle(4);
    LoadAndPlay();
    Player* p[4] = {fighter(0), fighter(1), fighter(2), fighter(3)};
    // Hold them still where the test puts them.
    for (Player* f : p) f->rb()->SetIsKinematic(true);
    p[0]->rb()->SetPosition({0, 2, 0});
    p[1]->rb()->SetPosition({5, 2, 0});
    p[2]->rb()->SetPosition({-3, 2, 0});
    p[3]->rb()->SetPosition({0, 15, 0});
    // From (0, 2) the others are 5, 3 and 13 away, so the fighter at x = -3 is closest. From (0,
    // 15) it is a near thing: 13 to fighter 0, about 13.3 to fighter 2 and 13.9 to fighter 1.
    EXPECT_EQ(battle()->GetClosedTarget(p[0]), p[2]);
    EXPECT_EQ(battle()->GetClosedTarget(p[3]), p[0]);
    // The choice is random, so it is drawn 40 times. If the excluded fighter had an equal one in
    // four chance, all 40 draws would miss it only about once in 100,000 runs.
    for (int i = 0; i < 40; ++i) EXPECT_NE(battle()->GetRandomTarget(p[1]), p[1]);

    // Fighters waiting to respawn are parked too far away to be chosen.
    p[0]->OnOut();
    // The outs are called directly, with no frame in between, so the fighters are still in the
    // list and only their distance can rule them out.
    p[2]->OnOut();
    p[3]->OnOut();
    EXPECT_EQ(battle()->GetClosedTarget(p[1]), nullptr);
}

TEST_F(BattleTest, WithTwoFightersTheOtherOneIsTheTargetAndAloneThereIsNone) {
    Battle(2);
    LoadAndPlay();
    Player* p0 = fighter(0);
    Player* p1 = fighter(1);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(battle()->GetRandomTarget(p0), p1);
        EXPECT_EQ(battle()->GetRandomTarget(p1), p0);
    }
    EXPECT_EQ(battle()->GetClosedTarget(p1), p0);
    KnockOutTimes(*p1, 3);
    ASSERT_EQ(battle()->playerCount(), 1);
    EXPECT_EQ(battle()->GetRandomTarget(p0), nullptr);
    // With nobody excluded the only fighter left is a valid answer, so the null result before this
    // comes from the exclusion and not from the short list.
    EXPECT_EQ(battle()->GetRandomTarget(nullptr), p0);
    EXPECT_EQ(battle()->GetClosedTarget(p0), nullptr);
}

TEST_F(BattleTest, ABrokenFighterTemplateKeepsTheBattleFromStartingInsteadOfGivingAFreeWin) {
    // Replaces the fighter template with one that adds no components, before the load that would
    // build fighters from it.
    engine::Prefabs::Register(gameplay::FighterPrefab::kPlayer, [](engine::GameObject&) {});
    Battle(4);
    Load();
    // Six seconds are well past the 1 s start delay. A battle that started with an empty list
    // could take the missing opponents for beaten ones and end as a win.
    Frames(static_cast<int>(6 / kDt));
    EXPECT_EQ(battle()->playerCount(), 0);
    EXPECT_FALSE(battle()->isPlay());
    EXPECT_FALSE(battle()->isGameOver());
}

// The limits are 20 to either side, 22 above and 15 below. A fighter exactly on a limit is still
// in, and 0.01 beyond it is out; z = 500 stays in because depth is ignored.
TEST_F(BattleTest, ArenaLimitsAreTheOpenBoundsAndZDoesNotCount) {
    Battle(2);
    Load();
    struct Case {
        engine::Vector3 p;
        bool out;
    } cases[] = {{{20, 0, 0}, false},   {{20.01f, 0, 0}, true}, {{-20.01f, 0, 0}, true},
                 {{0, 22, 0}, false},   {{0, 22.01f, 0}, true}, {{0, -15, 0}, false},
                 {{0, -15.01f, 0}, true}, {{0, 0, 500}, false}};
    for (auto& c : cases) EXPECT_EQ(battle()->CheckOutOfStage(c.p), c.out) << c.p.x << ", " << c.p.y << ", " << c.p.z;
}

}  // namespace
}  // namespace battle_test
