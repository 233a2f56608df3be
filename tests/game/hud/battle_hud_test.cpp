// The HUD in a running battle: the settings panel's pause, the bars and life panels following the
// fighters, the first-touch hint, the skill buttons, and the rewarded offers before and during a
// battle.
#include "engine/ui/rect_transform.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/flow/game_setting.hpp"
#include "game/hud/in_game_rewards.hpp"
#include "game/hud/ui_motion.hpp"
#include "game/hud/player_status_ui_controller.hpp"
#include "game/hud/ui_god_mode_popup.hpp"
#include "game/hud/ui_player_hp_bar.hpp"
#include "game/hud/ui_player_life_panel.hpp"
#include "game/hud/ui_skill_button.hpp"
#include "game/setup/game_ports.hpp"
#include "game/widgets/popup_confirm.hpp"
#include "game/widgets/setting_screen.hpp"
#include "game/fighter/cooldown.hpp"
#include "game/skill/player_skill.hpp"
#include "game/skill/skill.hpp"
#include <cmath>
#include <set>
#include "game/skill/skill_module.hpp"
#include "hud_fixture.hpp"

using namespace gameplay;
using hud_test::HudTest;

namespace {
// Brings a ranked battle up with the HUD and gives short ways to the parts the tests look at.
// Begin has to come after the preferences and skill ports a test needs, because the battle reads
// them while it sets itself up.
class BattleHudTest : public HudTest {
protected:
    // Keeps rewarded ads away while the battle sets itself up, since a ready ad would bring up the
    // god mode popup, which holds the set-up until it is answered. The argument takes effect once
    // the battle is running, for the offers made in it.
    void Begin(bool rewardedAd = false) {
        mediation->rewardedReady = false;
        LaunchIntoLobby();
        PlayRanked();
        mediation->rewardedReady = rewardedAd;
    }
    // Goes by the fighter a controller follows and not by its place in the list, and skips empty
    // entries. Null means that no controller follows that fighter.
    PlayerStatusUIController* Status(int position) {
        for (auto& s : GameUI::Instance->statusControllers())
            if (s && s->_player.get() == fighter(position)) return s.get();
        return nullptr;
    }
    // Feeds the middle of the screen and runs one frame so that the game sees the change. A touch
    // lasts until it is fed again with false.
    void Touch(bool down) {
        engine::Input::FeedPointer(down, {0.5f, 0.5f});
        Frames(1);
    }
    // The true includes objects that are switched off: in the tutorial the offer is disabled and
    // must still be found.
    InGameRewards* Offer() { return engine::GameObject::FindObjectOfType<InGameRewards>(true); }
};
}  // namespace

TEST_F(BattleHudTest, TheSettingsPanelPausesTheFightAndResumesItAtTheSameMoment) {
    Begin();
    SettingScreen* settings = Find<SettingScreen>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(Tap(Child(settings->gameObject(), "BtnSetting")));
    EXPECT_TRUE(settings->isPanelShown());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Time and position are compared exactly after 60 frames: at a time scale of 0 nothing is
    // added, so not even a rounding difference is allowed.
    const float t = engine::Time::time();
    const engine::Vector3 at = fighter(1)->transform().position();
    Frames(60);
    EXPECT_EQ(engine::Time::time(), t) << "game time stands still";
    EXPECT_EQ(fighter(1)->transform().position(), at);

    // The switches store what they show.
    settings->_toggleBGM->SetIsOn(false);
    // The switch is used while the game is paused, and the stored setting has to follow at once.
    EXPECT_FALSE(GameSetting::bgm());

    // Restart? No: back to the same fight.
    ASSERT_TRUE(Tap(Child(settings->gameObject(), "BtnRestart")));
    ASSERT_NE(settings->_popupConfirm, nullptr);
    EXPECT_EQ(settings->_popupConfirm->text(), "RESTART BATTLE?");
    // Taken before the question is answered: No must leave the number as it is, and Yes must raise
    // it.
    const std::size_t loads = loadeds.size();
    // No closes the question and the panel together and sets time going, with no second tap on the
    // close button.
    ASSERT_TRUE(Tap(&settings->_popupConfirm->_no->gameObject()));
    EXPECT_FALSE(settings->_popupConfirm->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(settings->isPanelShown());
    Frames(30);
    EXPECT_GT(engine::Time::time(), t);
    EXPECT_EQ(loadeds.size(), loads);
    EXPECT_TRUE(battle()->isPlay());

    // Open and close with the resume button.
    ASSERT_TRUE(Tap(Child(settings->gameObject(), "BtnSetting")));
    EXPECT_EQ(settings->sortOrder() != SettingScreen::kRaisedSortingOrder, true);
    ASSERT_TRUE(Tap(Child(settings->gameObject(), "BtnClose")));
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // Yes: the battle loads again.
    ASSERT_TRUE(Tap(Child(settings->gameObject(), "BtnSetting")));
    ASSERT_TRUE(Tap(Child(settings->gameObject(), "BtnRestart")));
    ASSERT_TRUE(Tap(&settings->_popupConfirm->_yes->gameObject()));
    // Ten seconds, because the loading scene stands in between and can hold a battle back for
    // several seconds.
    ASSERT_TRUE(RunUntil([&] { return loadeds.size() > loads; }, 10));
    EXPECT_EQ(loadeds.back().scene, "GamePlay");
}

TEST_F(BattleHudTest, AFighterOffTheRightOfTheScreenShowsTheArrowAtTheEdge) {
    Begin();
    PlayerStatusUIController* status = Status(1);
    ASSERT_NE(status, nullptr);
    UI_PlayerHPBar* bar = status->_hpBar.get();
    // No camera rig here: the camera stays where the scene put it, so the fighter is brought into view.
    Player* p = fighter(1);
    // Without gravity the fighter stays where it is put while the bar is looked at.
    p->rb()->SetUseGravity(false);
    p->rb()->SetPosition({1, 4, 0});
    // A few frames carry the new position from the body to the transform and from there to the
    // bar.
    Frames(3);
    EXPECT_FALSE(bar->_nameText->gameObject().activeSelf()) << "the name goes once the fight starts";
    EXPECT_TRUE(bar->_baseBar->gameObject().activeSelf());
    EXPECT_FALSE(bar->_offscreenMark->gameObject().activeSelf());

    // Inside the arena, but right of what the camera sees.
    engine::Camera* cam = engine::Camera::main();
    // The edge of the view depends on the distance from the camera, so it is worked out at the
    // fighter's own depth. In the viewport x = 1 is the right edge and y = 0.5 half the height.
    const float depth = p->transform().position().z - cam->transform().position().z;
    const float rightEdge = cam->ViewportToWorldPoint({1, 0.5f, depth}).x;
    p->rb()->SetPosition({rightEdge + 2, 4, 0});
    // Any speed left over would carry the fighter away from the place the test has chosen.
    p->rb()->SetVelocity({0, 0, 0});
    Frames(3);
    // The fighter must still be in the fight: a knocked-out one has its whole bar hidden, which is
    // another case than being out of view.
    ASSERT_FALSE(p->IsOut);
    EXPECT_TRUE(bar->isOffScreen());
    EXPECT_TRUE(bar->_offscreenMark->gameObject().activeSelf());
    EXPECT_TRUE(bar->_characterIcon->gameObject().activeSelf());
    EXPECT_FALSE(bar->_baseBar->gameObject().activeSelf());
    // The arrow stays 0.2 inside the edge of the view, while the fighter itself stands 2 beyond
    // it.
    EXPECT_NEAR(bar->markWorldPosition().x, rightEdge - 0.2f, 0.02f);
    EXPECT_EQ(bar->markAngle(), 0) << "pointing right";

    p->rb()->SetPosition({0, 4, 0});
    Frames(3);
    EXPECT_FALSE(bar->isOffScreen());
    EXPECT_TRUE(bar->_baseBar->gameObject().activeSelf());
    EXPECT_FALSE(bar->_offscreenMark->gameObject().activeSelf());
    EXPECT_FALSE(bar->_characterIcon->gameObject().activeSelf());
}

TEST_F(BattleHudTest, BarsOfFightersStandingTogetherStackInsteadOfCovering) {
    Begin();
    UI_PlayerHPBar* a = Status(0)->_hpBar.get();
    UI_PlayerHPBar* b = Status(1)->_hpBar.get();
    for (int i : {0, 1}) {
        fighter(i)->rb()->SetUseGravity(false);
        // Kinematic bodies stay where they are put. Otherwise the physics would push the two
        // fighters apart when they are placed nearly in the same spot.
        fighter(i)->rb()->SetIsKinematic(true);
    }
    fighter(0)->rb()->SetPosition({0, 4, 0});
    fighter(1)->rb()->SetPosition({-6, 4, 0});
    Frames(3);
    // Where the bar sits with no other near it, kept to compare with once the fighters have parted
    // again.
    const engine::Vector3 alone = b->transform().localPosition();
    fighter(1)->rb()->SetPosition({0.2f, 4.1f, 0});  // all but on top of each other
    Frames(3);
    const engine::Vector3 pa = a->transform().localPosition(), pb = b->transform().localPosition();
    const float h = a->GetComponent<engine::RectTransform>()->sizeDelta().y;
    // Two bars of height h stop covering each other when their centres are at least h apart. Which
    // of them goes on top is left open, hence the absolute value.
    EXPECT_GE(std::fabs(pa.y - pb.y), h) << "one bar sits above the other";
    fighter(1)->rb()->SetPosition({-6, 4, 0});
    Frames(3);
    EXPECT_NEAR(b->transform().localPosition().y, alone.y, 0.5f) << "apart again, each over its own fighter";
}

TEST_F(BattleHudTest, HitsDrainTheBarAndTheTrailFollowsWhileLivesCountDownOnThePanel) {
    Begin();
    PlayerStatusUIController* status = Status(1);
    UI_PlayerHPBar* bar = status->_hpBar.get();
    Player* p = fighter(1);
    // The health is set directly to 40 percent, so that no hit throws the fighter about or adds
    // damage of its own.
    p->state().hp = p->state().stats_maxHP() * 0.4f;
    Frames(1);
    EXPECT_NEAR(bar->_greenBar->fillAmount(), 0.4f, 1e-4f);
    EXPECT_GT(bar->_redBar->fillAmount(), 0.9f) << "the trail lags";
    Frames(20);
    // The gap starts at 1 - 0.4 = 0.6. About 21 frames, or 0.35 s, halve it to 0.3, which puts the
    // trail at 0.4 + 0.3 = 0.7.
    EXPECT_NEAR(bar->_redBar->fillAmount(), 0.4f + 0.3f, 0.03f) << "and halves the gap in about a third of a second";

    engine::Ref<Player> rival = p;
    KnockOut(*rival);
    Frames(2);
    EXPECT_FALSE(bar->gameObject().activeSelf()) << "hidden while out";
    ASSERT_TRUE(RunUntil([&] { return !rival->IsOut; }, 3));
    Frames(2);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_EQ(status->_lifePanel->_lifes, 2) << "the panel counts the life once the fighter is back";
    // Lives go from the last image to the first: with two of three left, index 2 is the one shown
    // as lost.
    EXPECT_EQ(status->_lifePanel->LifeImages[2]->color(), UIPlayerLifePanel::kLostLife);
}

TEST_F(BattleHudTest, ThePlayersLastLifeGreysThePanelAndARevivesRestoresIt) {
    Begin();
    PlayerStatusUIController* status = Status(0);
    engine::Ref<Player> me = fighter(0);
    // Three knock-outs use up the three lives a fighter starts with.
    for (int i = 0; i < 3; ++i) {
        KnockOut(*me);
        // With lives left the fighter comes back and has to be waited for, as the next knock-out
        // needs it in the fight. After the last one it stays out, so there is nothing to wait for.
        if (me->state().lifes() > 0) RunUntil([&] { return !me->IsOut; }, 3);
        Frames(1);
        // The boost screen pauses the battle while it is open. It is closed here, or time would
        // stand still and the fighter would not come back in the next round.
        if (auto* offer = Offer(); offer && offer->screen && offer->screen->activeSelf()) offer->Close();
    }
    Frames(2);
    UIPlayerLifePanel* panel = status->_lifePanel.get();
    EXPECT_EQ(panel->_lifes, 0);
    // Index 0 is the last life to go, so its colour shows that the whole panel is spent.
    EXPECT_EQ(panel->LifeImages[0]->color(), UIPlayerLifePanel::kLostLife);
    EXPECT_FALSE(status->_hpBar->gameObject().activeSelf());
    // The tutorial's kind of retry, here straight from the battle: full lives again.
    battle()->RetryBattle(false);
    Frames(3);
    EXPECT_EQ(panel->_lifes, 3);
    EXPECT_TRUE(status->_hpBar->gameObject().activeSelf());
    EXPECT_NE(panel->LifeImages[0]->color(), UIPlayerLifePanel::kLostLife);
}

TEST_F(BattleHudTest, TheHintShowsFromTheStartUntilTheFirstTouchAndNeverAgain) {
    Begin();
    engine::GameObject* hint = GamePlayUI::Instance->_holdAndMove.get();
    EXPECT_TRUE(hint->activeSelf());
    Frames(30);
    EXPECT_TRUE(hint->activeSelf());
    Touch(true);
    Frames(1);
    EXPECT_FALSE(hint->activeSelf());
    Touch(false);
    // A second after the release the hint is still away: letting go must not bring it back.
    Frames(60);
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(BattleHudTest, SkillButtonsShowTheSlotAndADoubleTapButtonFiresOnTheSecondQuickTap) {
    // The skills have to be registered and wired before the battle starts, because the fighters
    // get their skills as they are set up.
    SkillModule::Register();
    InstallSkillPort();  // the game's own wiring of the skill module
    PlayerInfo::SetSkill_slot1(1001);
    // -1 marks an empty slot, whose button is switched off below.
    PlayerInfo::SetSkill_slot2(-1);
    Begin();
    Frames(30);
    auto* b1 = GamePlayUI::Instance->_btnSkill1->GetComponent<UI_SkillButton>();
    ASSERT_NE(b1, nullptr);
    EXPECT_TRUE(b1->gameObject().activeSelf());
    EXPECT_TRUE(b1->interactable());
    // The expected level is read from the fighter's own slot, so the test holds whatever level the
    // skill has.
    EXPECT_EQ(b1->txt_level->text(), "LV" + std::to_string(dynamic_cast<PlayerSkill*>(fighter(0)->playerSkill())->GetSlotInfo(1)->lv));
    // This compares pointers: the button must show the very cooldown the skill runs on. That is
    // also why finishing it through the button below makes the skill ready.
    EXPECT_EQ(b1->cooldown(), dynamic_cast<PlayerSkill*>(fighter(0)->playerSkill())->GetCooldown(1));
    EXPECT_FALSE(GamePlayUI::Instance->_btnSkill2->activeSelf()) << "an empty slot has no button";

    // Taps: a pair within 0.2 s fires; a third quick tap starts a new pair.
    b1->doubleTaps = true;
    Cooldown* cd = b1->cooldown();
    ASSERT_NE(cd, nullptr);
    // Either sign will do, because a skill may be in use before its cooldown has begun.
    auto used = [&] { return cd->isCoolingDown || dynamic_cast<PlayerSkill*>(fighter(0)->playerSkill())->isUsing; };
    cd->FinishCooldown();  // every slot starts cooling down with the battle
    ASSERT_FALSE(used());
    b1->UseSkill();
    EXPECT_EQ(b1->tapCount, 1);
    EXPECT_FALSE(used());
    Frames(6);  // 0.1 s
    b1->UseSkill();
    EXPECT_EQ(b1->tapCount, 0);
    EXPECT_TRUE(used());
    // Three frames are 0.05 s, so this tap is still within 0.2 s of the last one. The count went
    // back to 0 when the pair fired, so the tap makes it 1 and fires nothing.
    Frames(3);
    b1->UseSkill();
    EXPECT_EQ(b1->tapCount, 1) << "a third quick tap is the first of a new pair";
    // 20 frames are about 0.33 s, more than the 0.2 s a pair may take. The next tap therefore
    // counts as a first one and doesn't complete a pair.
    Frames(20);
    b1->UseSkill();
    EXPECT_EQ(b1->tapCount, 1) << "too slow: starts over";
}

TEST_F(BattleHudTest, TheFirstInBattleOfferPausesOnItsGuideAndSendsNoEventButTheNextOneDoes) {
    // 1 means that the guide is still to be shown. Taking the first reward sets it to 0, which is
    // checked further down.
    engine::Prefs::SetInt(InGameRewards::key_guide, 1);
    Begin(true);
    InGameRewards* offer = Offer();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->icon->activeSelf()) << "nothing before the first touch";
    // The first touch starts the offer: the icon comes at once and the button some seconds later,
    // within the 6 s allowed below.
    Touch(true);
    Frames(3);
    Touch(false);
    EXPECT_TRUE(offer->icon->activeSelf());
    EXPECT_FALSE(offer->btn->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return offer->btn->activeSelf(); }, 6));
    EXPECT_EQ(engine::Time::timeScale(), 0) << "paused on the guide";
    EXPECT_TRUE(offer->guide->activeSelf());

    ASSERT_TRUE(Tap(offer->btn.get()));
    EXPECT_TRUE(offer->screen->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // The number picks the reward: 0 is god mode, 1 the recovery and 2 the bomb rain. The ad has
    // to be finished before anything is given.
    offer->WatchAndGetReward(1);
    FinishRewarded(true);
    // The heal's flash floats in the arena: its canvas must see through the battle camera to be drawn.
    int flashes = 0;
    for (engine::Canvas* c : engine::GameObject::FindObjectsOfType<engine::Canvas>())
        if (c->GetComponent<UIPopIn>() && c->renderMode() == engine::Canvas::RenderMode::WorldSpace) {
            ++flashes;
            EXPECT_TRUE(static_cast<bool>(c->worldCamera()));
        }
    // Counted as well, because the check inside the loop would pass unseen if there were no flash
    // at all.
    EXPECT_EQ(flashes, 1);
    EXPECT_FALSE(offer->screen->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(engine::Prefs::GetInt(InGameRewards::key_guide, 1), 0);
    EXPECT_FALSE(offer->guide->activeSelf());
    EXPECT_EQ(analytics->Count("ad_reward_ingame_recovery"), 0) << "the guided first reward sends nothing";

    // The next one: god mode, which keeps the button away until 5 s after it ends.
    ASSERT_TRUE(RunUntil([&] { return offer->btn->activeSelf(); }, 7));
    EXPECT_EQ(engine::Time::timeScale(), 1) << "no guide this time";
    offer->ShowRewardsScreen();
    offer->WatchAndGetReward(0);
    FinishRewarded(true);
    EXPECT_EQ(analytics->Count("ad_reward_ingame_godmode"), 1);
    EXPECT_TRUE(fighter(0)->state().isGod);
    const float godFrom = engine::Time::time();
    // God mode lasts 30 s and the button stays away 5 s longer, so it is due after about 35 s,
    // inside the limit of 40.
    ASSERT_TRUE(RunUntil([&] { return offer->btn->activeSelf(); }, 40));
    EXPECT_NEAR(engine::Time::time() - godFrom, 30 + 5, 1.1f);
}

TEST_F(BattleHudTest, AnAdClosedEarlyLeavesTheBoostScreenOpenAndPaused) {
    // The guide counts as seen, so the screen opens without it.
    engine::Prefs::SetInt(InGameRewards::key_guide, 0);
    Begin(true);
    InGameRewards* offer = Offer();
    offer->ShowRewardsScreen();
    ASSERT_TRUE(offer->screen->activeSelf());
    const int lives = fighter(0)->state().lifes();
    offer->WatchAndGetReward(0);
    // False stands for an ad closed before its end: no reward is given, and the player is back at
    // the choice with the battle still paused.
    FinishRewarded(false);
    EXPECT_TRUE(offer->screen->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(fighter(0)->state().isGod);
    EXPECT_EQ(fighter(0)->state().lifes(), lives);
    offer->Close();
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(BattleHudTest, TheSettingsPanelClosedOverAnOpenOfferLeavesTheBattlePaused) {
    engine::Prefs::SetInt(InGameRewards::key_guide, 0);
    Begin(true);
    InGameRewards* offer = Offer();
    SettingScreen* settings = Find<SettingScreen>();
    ASSERT_NE(settings, nullptr);
    offer->ShowRewardsScreen();
    ASSERT_TRUE(offer->screen->activeSelf());
    // Two screens now hold the same pause. Hiding the panel must not set the time scale back to 1
    // while the other one is open; closing the offer does that.
    settings->ShowSettingPanel();
    settings->HideSettingPanel();
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the offer still waits for an answer";
    const float t = engine::Time::time();
    Frames(30);
    EXPECT_EQ(engine::Time::time(), t);
    offer->Close();
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(BattleHudTest, BombRainDropsSevenBombsAcrossTheArenaATenthOfASecondApart) {
    SkillModule::Register();
    // A port with just the two functions needed to put a skill on a fighter and to read its
    // template, installed before the battle is set up.
    SkillPort skills;
    skills.addSkillComponent = &SkillModule::AddSkillComponent;
    skills.templateReader = &SkillModule::ReadTemplate;
    SkillPort::Install(std::move(skills));
    engine::Prefs::SetInt(InGameRewards::key_guide, 0);
    Begin(true);
    InGameRewards* offer = Offer();
    offer->ShowRewardsScreen();
    offer->WatchAndGetReward(2);
    FinishRewarded(true, 0);
    // Collected frame by frame, since a bomb may be gone before the last one falls. The set holds
    // addresses, so a bomb created where an earlier one lay would count once, and the bound below
    // is six and not seven.
    std::set<const engine::GameObject*> owned;
    // 60 frames are one second; seven bombs 0.1 s apart need 0.6 s from the first to the last.
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        for (Skill* s : engine::GameObject::FindObjectsOfType<Skill>())
            if (s->owner() == fighter(0)) owned.insert(&s->gameObject());
    }
    EXPECT_EQ(analytics->Count("ad_reward_ingame_bomb"), 1);
    const auto& rain = offer->lastRain();
    ASSERT_EQ(rain.size(), 7u);
    EXPECT_GE(owned.size(), 6u) << "the bombs are the player's own skill objects";
    for (int i = 0; i < 7; ++i) {
        // The row is centred on the arena: i = 0 gives -4.5, i = 3 gives 0 and i = 6 gives 4.5.
        EXPECT_FLOAT_EQ(rain[i].position.x, (i - 3) * 1.5f) << i;
        EXPECT_GE(rain[i].position.y, 4);
        EXPECT_LE(rain[i].position.y, 7);
        EXPECT_EQ(rain[i].position.z, 0);
        // The first bomb has none before it to measure from.
        if (i > 0) {
            EXPECT_NEAR(rain[i].time - rain[i - 1].time, 0.1f, 0.02f) << i;
        }
    }
}

TEST_F(BattleHudTest, TheGodModeOfferPausesUntilTakenAndGivesThreeBattles) {
    // Begin is not used here, because it keeps ads away during the set-up, and this offer is made
    // just then and needs one ready.
    mediation->rewardedReady = true;
    LaunchIntoLobby();
    // No god mode battles are left over, so the offer has a reason to come.
    GamePlayManager::godmodeCount = 0;
    GameManager::Instance->GoToRankedMode();
    ASSERT_TRUE(RunUntilScene("GamePlay"));
    ASSERT_TRUE(RunUntil([] { return Find<UI_GodModePopup>() != nullptr; }, 5));
    UI_GodModePopup* popup = Find<UI_GodModePopup>();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Frames(60);
    // Frames go on while game time stands still. After 60 of them there are still no fighters, so
    // the set-up itself is waiting and not merely the clock.
    EXPECT_FALSE(battle()->playerCount() > 0) << "the set-up waits for the choice";
    popup->GetReward();
    FinishRewarded(true);
    EXPECT_EQ(analytics->Count("ad_reward_godmode"), 1);
    ASSERT_TRUE(RunUntil([] { return battle()->isPlay(); }, 10));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The reward gives three and the battle that now starts uses one up, which leaves 2.
    EXPECT_EQ(GamePlayManager::godmodeCount, 2) << "three battles, this one the first";
    EXPECT_TRUE(fighter(0)->state().isGod);
}

TEST_F(BattleHudTest, WithoutAnAdTheGodModeOfferClosesAtOnce) {
    Begin();  // no rewarded ad while the battle set itself up
    EXPECT_EQ(Find<UI_GodModePopup>(), nullptr);
    EXPECT_EQ(GamePlayManager::godmodeCount, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(BattleHudTest, TheTutorialOffersNoRewards) {
    mediation->rewardedReady = true;
    // Without a play count the launch is a first one and leads into the tutorial.
    engine::Prefs::DeleteKey("playCount");
    Launch(WithBattleHUD());
    ASSERT_TRUE(RunUntilScene("GamePlay"));
    ASSERT_TRUE(GamePlayManager::isTutorial);
    // There is no battle object until the scene has set itself up, so the pointer is tested before
    // it is asked.
    ASSERT_TRUE(RunUntil([] { return battle() && battle()->isPlay(); }, 15));
    EXPECT_EQ(Find<UI_GodModePopup>(), nullptr);
    Touch(true);
    Touch(false);
    // 600 frames are 10 s. In a ranked battle the button appears within 6 s of the first touch, so
    // an offer would have shown itself by now.
    Frames(600);
    InGameRewards* offer = Offer();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->isActiveAndEnabled());
    // Switched off is not enough: nothing of it may be left on the screen either.
    for (const auto& part : {offer->icon, offer->btn, offer->screen, offer->guide})
        EXPECT_FALSE(part->activeInHierarchy()) << part->name();
    EXPECT_EQ(engine::Time::timeScale(), 1);
}
