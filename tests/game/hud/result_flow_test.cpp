// A battle's end through the real HUD, with the scripted ad network: the reward popup and its
// wheel, the ranking screen and the next battle; the revive offer after the last life; rank
// protection; advertisements closed before their end.
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/text.hpp"
#include "game/hud/in_game_rewards.hpp"
#include "game/hud/ui_bonus_wheel.hpp"
#include "game/hud/ui_ranking_list_bar.hpp"
#include "game/hud/ui_ranking_screen.hpp"
#include "game/hud/ui_retry_screen.hpp"
#include "game/hud/ui_reward_popup_on_battle_end.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/rank_manager.hpp"
#include "hud_fixture.hpp"

using namespace gameplay;
using hud_test::HudTest;
using utils::UI_RankingScreen;

namespace {

// Real battles end in these tests, so amounts and places are read back rather than fixed, and a
// rewarded ad counts as loaded only from the moment a test sets rewardedReady. In a lost battle
// that moment decides the path: set before the last life goes, it brings the revive offer; set
// after the game is over, it leaves just the offers of the popup.
class ResultFlowTest : public HudTest {
protected:
    // The lobby, with no rewarded ad loaded yet (so no pre-battle god-mode offer holds the start).
    void Begin() {
        mediation->rewardedReady = false;
        LaunchIntoLobby();
    }
    UI_RewardPopupOnBattleEnd* Popup() { return Find<UI_RewardPopupOnBattleEnd>(); }
    // Tests for a live reference first, then for activity up through the parents, so a panel
    // inside a hidden screen does not count as shown.
    bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    // Loses the player's three lives; returns the game time of the last one.
    float LoseAllLives() {
        // Held as a Ref because the fighter object may go away between steps; the loop stops once
        // it is gone.
        engine::Ref<Player> me = fighter(0);
        for (int i = 0; i < 3 && me; ++i) {
            KnockOut(*me);
            // The next knock-out has to wait for the respawn; after the last life there is none to
            // wait for.
            if (me->state().lifes() > 0) RunUntil([&] { return !me->IsOut; }, 3);
            Frames(1);
            // Down to the last life, the battle opens the in-battle offer; the player passes.
            if (auto* offer = Find<InGameRewards>(); offer && offer->screen && offer->screen->activeSelf()) offer->Close();
        }
        return engine::Time::time();
    }
};

}  // namespace

TEST_F(ResultFlowTest, AWonRankedBattlePaysTheWheelsFactorThenRanksThenPlaysTheNextBattle) {
    Begin();
    PlayRanked();
    const int coinsBefore = CoinManager::totalCoins();
    const int rankBefore = RankManager::youRank();
    mediation->rewardedReady = true;
    WinBattle();
    // Copied now because the payout overwrites battleCoinsAmount with the multiplied sum.
    const int base = GamePlayManager::battleCoinsAmount;
    ASSERT_GT(base, 0);

    ASSERT_TRUE(RunUntil([&] { return Popup() && Shown(Popup()->_rewardPanel); }, 6));
    UI_RewardPopupOnBattleEnd* popup = Popup();
    EXPECT_EQ(popup->_txtCoin->text(), "GET <sprite index=0>" + engine::FormatThousands(base));
    EXPECT_TRUE(Shown(popup->_btnGetReward));
    ASSERT_TRUE(popup->_bonusWheel->isMoving());

    // Stop the arrow where it is and watch the ad to the end.
    ASSERT_TRUE(Tap(popup->_btnGetReward.get()));
    EXPECT_FALSE(popup->_bonusWheel->isMoving());
    const int mult = popup->_bonusWheel->mult();
    EXPECT_EQ(mult, UI_BonusWheel::MultFor(popup->_bonusWheel->arrowAngle()));
    FinishRewarded(true);
    // With a base of 40 and a factor of 3 the total rises by 120, not by 160: the factor already
    // includes the base payment.
    EXPECT_EQ(CoinManager::totalCoins(), coinsBefore + mult * base);
    EXPECT_EQ(GamePlayManager::battleCoinsAmount, mult * base);
    EXPECT_EQ(analytics->Count("ad_reward_battleend"), 1);
    // Paid: neither button takes a tap any more, and a second press pays nothing more.
    for (engine::GameObject* button : {popup->_btnNoThanks.get(), popup->_btnGetReward.get()})
        EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable()) << button->name();
    // The handlers are called directly, past the disabled buttons, so it is the popup's own guard
    // that has to keep the coins unchanged.
    popup->OnNoThanks();
    popup->OnGetReward();
    EXPECT_EQ(CoinManager::totalCoins(), coinsBefore + mult * base);

    // 1.5 s later: the summary and the ranking screen, with the player's bar climbing.
    const float paidAt = engine::Time::time();
    ASSERT_TRUE(RunUntil([] { return Find<UI_RankingScreen>() != nullptr; }, 3));
    // The tolerance covers the two frames FinishRewarded runs after the reward, which pass before
    // paidAt is read.
    EXPECT_NEAR(engine::Time::time() - paidAt, 1.5f, 0.1f);
    UI_RankingScreen* ranking = Find<UI_RankingScreen>();
    Frames(1);
    EXPECT_EQ(ranking->_curRank, rankBefore);
    EXPECT_LT(ranking->_newRank, rankBefore) << "a win moves up";
    EXPECT_EQ(RankManager::youRank(), ranking->_newRank) << "saved before the animation";
    EXPECT_EQ(engine::Prefs::GetInt("you_rank", -1), ranking->_newRank);
    EXPECT_EQ(ranking->_youBar->rank(), rankBefore);
    const float startOffset = ranking->listOffset();
    Frames(30);
    EXPECT_NE(ranking->listOffset(), startOffset) << "the list scrolls under the player's bar";
    ASSERT_TRUE(RunUntil([&] { return ranking->motionsCompleted() == 1; }, 10));
    EXPECT_EQ(ranking->_youBar->rank(), ranking->_newRank);
    EXPECT_EQ(ranking->listOffset(), 0) << "moving up ends with the list at rest";

    // The first battle already loaded GamePlay, so the wait is for a new entry, not for that scene
    // name.
    const std::size_t loadsBefore = loadeds.size();
    ASSERT_TRUE(Tap(&ranking->_btnPlay->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return loadeds.size() > loadsBefore; }, 10));
    EXPECT_EQ(loadeds.back().scene, "GamePlay");
    EXPECT_EQ(GamePlayManager::rankedPlayCount, 2);
}

TEST_F(ResultFlowTest, TheLastLifeBringsTheReviveOfferAndAReviveGivesFullLivesAndTenSecondsOfGodMode) {
    Begin();
    PlayRanked();
    mediation->rewardedReady = true;
    engine::Ref<Player> me = fighter(0);
    // LoseAllLives returns the time one frame after the last life went, which the 0.05 margin
    // allows for.
    const float lastLife = LoseAllLives();
    ASSERT_TRUE(RunUntil([] { return Find<UI_RetryScreen>() != nullptr; }, 3));
    EXPECT_NEAR(engine::Time::time() - lastLife, 1.5f, 0.05f);
    UI_RetryScreen* retry = Find<UI_RetryScreen>();
    EXPECT_TRUE(Shown(retry->_retryPopup));
    EXPECT_FALSE(Shown(retry->_tutorialPanel));
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the fight waits behind the offer";

    ASSERT_TRUE(Tap(Child(*retry->_retryPopup, "BtnRetry")));
    FinishRewarded(true);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(retry->gameObject().activeSelf());
    // The same fighter object must have survived the loss; the revive refills it rather than
    // making a new one.
    ASSERT_TRUE(me);
    EXPECT_EQ(me->state().lifes(), 3);
    EXPECT_TRUE(me->state().isGod);
    const float revivedAt = engine::Time::time();
    // The limit of 12 lets a slightly overlong god mode end too, so the duration check can report
    // by how much it missed.
    ASSERT_TRUE(RunUntil([&] { return !me->state().isGod; }, 12));
    EXPECT_NEAR(engine::Time::time() - revivedAt, 10, 0.2f);

    // The second time the last life goes, the battle just ends.
    LoseAllLives();
    ASSERT_TRUE(RunUntil([] { return battle()->isGameOver(); }, 3));
    // The 120 frames give a late offer time to appear before its absence is checked.
    Frames(120);
    EXPECT_FALSE(Find<UI_RetryScreen>()) << "no second revive offer";
    ASSERT_NE(Popup(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Shown(Popup()->_protectPanel); }, 5)) << "a loss asks about the rank first";
}

TEST_F(ResultFlowTest, RankProtectionBoughtWithAnAdCostsNoRankPoints) {
    Begin();
    PlayRanked();
    const int pointsBefore = RankManager::youRankPoints;
    const int rankBefore = RankManager::youRank();
    // No ad for the revive: the battle ends as lost at once.
    LoseAllLives();
    ASSERT_TRUE(RunUntil([] { return battle()->isGameOver(); }, 3));
    ASSERT_LT(GamePlayManager::battlePointsAmount, 0) << "a loss costs points unless protected";
    // Loaded only now: earlier, the last life would have opened the revive offer instead of ending
    // the battle.
    mediation->rewardedReady = true;
    ASSERT_TRUE(RunUntil([&] { return Popup() && Shown(Popup()->_protectPanel); }, 6));
    UI_RewardPopupOnBattleEnd* popup = Popup();

    popup->OnProtect();
    FinishRewarded(true);
    // 1 stands for protection bought; after an ad closed early the value is -1.
    EXPECT_EQ(popup->_protectStat, 1);
    EXPECT_TRUE(GamePlayManager::useRankProtection);
    EXPECT_FALSE(Shown(popup->_protectPanel));
    ASSERT_TRUE(Shown(popup->_rewardPanel)) << "protected: the coins come next";
    // Read after the protection ad, so the difference is the coin payout alone.
    const int coinsBefore = CoinManager::totalCoins();
    const int base = GamePlayManager::battleCoinsAmount;
    popup->OnNoThanks();
    EXPECT_EQ(CoinManager::totalCoins(), coinsBefore + base) << "no thanks pays the base, whatever the wheel shows";

    ASSERT_TRUE(RunUntil([] { return Find<UI_RankingScreen>() != nullptr; }, 3));
    Frames(2);
    UI_RankingScreen* ranking = Find<UI_RankingScreen>();
    // The loss reaches the ranking screen as 0 points, so neither the saved points nor the place
    // moves.
    EXPECT_EQ(ranking->_gotPoints, 0);
    EXPECT_EQ(RankManager::youRankPoints, pointsBefore);
    EXPECT_EQ(RankManager::youRank(), rankBefore);
    EXPECT_EQ(ranking->_txtGetPoints->text(), "0");
}

TEST_F(ResultFlowTest, DecliningProtectionGoesOnAfterATenthOfASecondAndPaysNothing) {
    Begin();
    CoinManager::GetCoins(700);  // an earlier payout: the ranking line must not repeat it
    PlayRanked();
    LoseAllLives();
    ASSERT_TRUE(RunUntil([&] { return Popup() && Shown(Popup()->_protectPanel); }, 8)) << "declining needs no ad";
    const int coinsBefore = CoinManager::totalCoins();
    Popup()->OnNoProtect();
    // Taken with no frame in between, so the measured wait is the popup's own 0.1 s, much shorter
    // than the 1.5 s after a payout.
    const float at = engine::Time::time();
    ASSERT_TRUE(RunUntil([] { return Find<UI_RankingScreen>() != nullptr; }, 2));
    EXPECT_NEAR(engine::Time::time() - at, 0.1f, 0.04f);
    EXPECT_EQ(CoinManager::totalCoins(), coinsBefore);
    EXPECT_FALSE(GamePlayManager::useRankProtection);
    Frames(1);
    EXPECT_EQ(Find<UI_RankingScreen>()->_txtGetCoins->text(), "+0");
}

TEST_F(ResultFlowTest, AnAdClosedBeforeItsEndGrantsNothingAndTheOfferStays) {
    Begin();
    PlayRanked();
    mediation->rewardedReady = true;
    engine::Ref<Player> me = fighter(0);
    LoseAllLives();
    ASSERT_TRUE(RunUntil([] { return Find<UI_RetryScreen>() != nullptr; }, 3));
    UI_RetryScreen* retry = Find<UI_RetryScreen>();

    // The revive.
    retry->ClickRetry();
    FinishRewarded(false);
    EXPECT_TRUE(Shown(retry->_retryPopup));
    EXPECT_EQ(me->state().lifes(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Declining ends the battle inside the call: the next check runs no frame first.
    retry->NoRetry();
    ASSERT_TRUE(battle()->isGameOver());

    // Rank protection.
    ASSERT_TRUE(RunUntil([&] { return Popup() && Shown(Popup()->_protectPanel); }, 6));
    UI_RewardPopupOnBattleEnd* popup = Popup();
    popup->OnProtect();
    FinishRewarded(false);
    // The failed try leaves the stat at -1 and the panel open, and the second OnProtect below
    // relies on the offer still being there.
    EXPECT_EQ(popup->_protectStat, -1);
    EXPECT_FALSE(GamePlayManager::useRankProtection);
    EXPECT_TRUE(Shown(popup->_protectPanel));

    // The multiplier: the wheel starts again and nothing is paid.
    popup->OnProtect();
    FinishRewarded(true);
    ASSERT_TRUE(Shown(popup->_rewardPanel));
    const int coinsBefore = CoinManager::totalCoins();
    // The press stops the wheel at once, before the ad has given an answer; the early close must
    // therefore start it again, or the offer would stay frozen.
    popup->OnGetReward();
    EXPECT_FALSE(popup->_bonusWheel->isMoving());
    FinishRewarded(false);
    EXPECT_TRUE(popup->_bonusWheel->isMoving());
    EXPECT_FALSE(popup->_claimed);
    EXPECT_EQ(CoinManager::totalCoins(), coinsBefore);
    // The event goes with a payout, so an unpaid ad logs none.
    EXPECT_EQ(analytics->Count("ad_reward_battleend"), 0);
}

TEST_F(ResultFlowTest, WithTheInterstitialAtPlaceTwoItIsAskedForWhenTheFirstPanelShows) {
    // Published before the launch, so the values are in place when the config is fetched; the wait
    // for ready below keeps the battle from starting without them.
    remote->published["interstitial_ad_place"] = "2";
    remote->published["interstitial_ad_timing"] = "1";
    Begin();
    SkillManager::SetTutorialPassed(true);
    StatManager::SetTutorialPassed(true);
    ASSERT_TRUE(RunUntil([] { return orvane::firebase::RemoteConfigValue::ready; }, 10));
    PlayRanked();
    // Made ready once the fight runs, so an earlier screen cannot use it up.
    mediation->interstitialReady = true;
    mediation->rewardedReady = true;
    WinBattle();
    // Counted after the win, so the one extra call must come during the wait for the panel. The
    // exact count also catches a second request.
    const int before = mediation->CountCalls("ShowInterstitial");
    ASSERT_TRUE(RunUntil([&] { return Popup() && Shown(Popup()->_rewardPanel); }, 6));
    EXPECT_EQ(mediation->CountCalls("ShowInterstitial"), before + 1);
}
