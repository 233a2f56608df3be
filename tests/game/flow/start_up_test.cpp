// From launch into the first scene of play: the start-up steps, the game manager's first routing
// and the loading screen in between.
#include <limits>

#include "flow_fixture.hpp"

using namespace gameplay;
using flow_test::FlowTest;

namespace {
// Looks through the direct children of the loading root in the active scene, switched off ones
// included, so callers can ask for activeSelf. It gives null when the loading scene is not the
// active one, which the first-launch test uses to see that the scene is gone.
engine::GameObject* LoadingObject(std::string_view child) {
    for (auto* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (root->name() == scenes::kLoadingRoot)
            for (auto* t : root->transform().children())
                if (t->gameObject().name() == child) return &t->gameObject();
    return nullptr;
}
}  // namespace

TEST_F(FlowTest, FirstLaunchGoesThroughStartUpAndLoadingIntoTheTutorialBattle) {
    Launch();
    // The manager doesn't exist before start-up is over, so the listener can't be added earlier.
    // Added here, it is in time for the state set by the first routing.
    ASSERT_TRUE(RunUntil([] { return GameManager::Instance != nullptr; }));
    std::vector<GameManager::GameState> states;
    GameManager::Instance->onStateChanged().Add([&](GameManager::GameState s) { states.push_back(s); });
    ASSERT_TRUE(RunUntilScene("Loading"));
    Frames(1);  // the loading screen sets itself up when it starts
    ASSERT_NE(LoadingObject(scenes::kIconBattle), nullptr);
    // The icon tells where the load leads: the battle icon for a fight, the home icon for the
    // lobby. The tutorial shows no waiting panel, as it has no such wait.
    EXPECT_TRUE(LoadingObject(scenes::kIconBattle)->activeSelf());
    EXPECT_FALSE(LoadingObject(scenes::kIconHome)->activeSelf());
    EXPECT_FALSE(LoadingObject(scenes::kWaitForOpponents)->activeSelf());

    ASSERT_TRUE(RunUntilScene("GamePlay"));
    EXPECT_FALSE(LoadingObject(scenes::kWaitForOpponents)) << "the loading scene is gone";
    EXPECT_TRUE(GamePlayManager::isTutorial);
    EXPECT_EQ(GamePlayManager::totalPlayers, 2);
    EXPECT_EQ(GamePlayManager::rankedPlayCount, 0);
    EXPECT_EQ(GamePlayManager::play_mode, GamePlayManager::PlayMode::Ranked);
    EXPECT_EQ(engine::Prefs::GetInt("playCount", -1), 1);
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_EQ(GameManager::currentState(), GameManager::GameState::GamePlay);
    // After the routing (still in "GameInit"), after "Loading" and after "GamePlay".
    EXPECT_EQ(states, (std::vector<GameManager::GameState>{GameManager::GameState::Init, GameManager::GameState::Init,
                                                           GameManager::GameState::GamePlay}));

    // The battle's own set-up lines come before the manager's line for GamePlay: the objects of a
    // scene have already logged their set-up when the manager hears that the scene is loaded.
    EXPECT_TRUE(InOrder({"[boot] start", "[boot] init firebase", "[boot] init adz", "[boot] wait for notification ready",
                         "[boot] completed", "[audio mng] awake True", "[gm] onScene Loaded: GameInit",
                         "[gm] onScene Loaded: Loading", "gp manager GamePlay", "SetUpGamePlay",
                         "[gm] onScene Loaded: GamePlay"}));
    // The start-up's steps are 0.25 s apart, two of them before analytics.
    const auto* start = Line("[boot] start");
    const auto* firebase = Line("[boot] init firebase");
    const auto* adz = Line("[boot] init adz");
    // The three lines are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(start && firebase && adz);
    // Two steps of 0.25 s make 0.5 s. The tolerance of 0.04 s is a little more than two frames at
    // 60 frames a second.
    EXPECT_NEAR(firebase->time - start->time, 0.5, 0.04);
    EXPECT_NEAR(adz->time - firebase->time, 0.25, 0.04);

    // The tutorial loads after the short wait, without the waiting-for-opponents panel.
    ASSERT_EQ(startLoads.size(), 1u);
    // One load is recorded although GameInit and Loading came in as well, so the counts in these
    // tests are of lobby and battle loads.
    ASSERT_EQ(loadeds.size(), 1u);
    EXPECT_EQ(startLoads[0].scene, "GamePlay");
    EXPECT_EQ(loadeds[0].scene, "GamePlay");
    EXPECT_NEAR(loadeds[0].time - startLoads[0].time, 1.0, 0.05);

    // The tutorial's one opponent has its colour in the battle settings.
    EXPECT_EQ(SO_GamePlaySetting::Shared().AI_Colors.size(), 1u);

    // Two seconds after the routing, the remote values are logged (defaults: nothing published).
    ASSERT_TRUE(RunUntil([&] { return Line("[gm]remote val skill_gacha_price") != nullptr; }, 3));
    // The wait above is for skill_gacha_price, the last of the three to be logged, so the other
    // two are already there to be checked.
    EXPECT_TRUE(InOrder({"[gm]remote val interstitial_ad_timing >>>>> 4", "[gm]remote val interstitial_ad_place >>>>> 1",
                         "[gm]remote val skill_gacha_price >>>>> 2500"}));
}

TEST_F(FlowTest, StartUpWaitsForConnectivity) {
    // Offline before the launch, so that the first check of the connection already fails.
    reach->SetOnline(false);
    Launch();
    Frames(7 * 60);  // past the checker's five tries
    EXPECT_EQ(ActiveScene(), "Boot");
    // Not even the first step may be logged: the connection check comes ahead of the whole
    // start-up.
    EXPECT_EQ(Line("[boot] start"), nullptr);
    reach->SetOnline(true);
    // The checker's retry is the player's button on its error popup.
    ASSERT_TRUE(RunUntil([] { return orvane::InternetChecker::_instance != nullptr; }, 1));
    orvane::InternetChecker::_instance->Retry();
    EXPECT_TRUE(RunUntilScene("GamePlay"));
}

TEST_F(FlowTest, StartUpWaitsUntilTheAdsServiceIsUp) {
    mediation->initialized = false;
    Launch();
    Frames(5 * 60);
    EXPECT_EQ(ActiveScene(), "Boot");
    // These two lines pin down where start-up is held: the ads step has begun, and the step after
    // it has not.
    EXPECT_NE(Line("[boot] init adz"), nullptr);
    EXPECT_EQ(Line("[boot] wait for notification ready"), nullptr);
    // Unlike the connection check, this wait needs no retry: start-up goes on by itself once the
    // service reports that it is up.
    mediation->initialized = true;
    EXPECT_TRUE(RunUntilScene("GamePlay"));
}

namespace {
// One way for a returning player to start: the option handed to the launch and the name of the
// scene it must end in.
struct Returning {
    GameManager::GameState firstScene;
    const char* scene;
};
class ReturningPlayer : public FlowTest, public ::testing::WithParamInterface<Returning> {};
}  // namespace

TEST_P(ReturningPlayer, StartsWhereTheGameIsSetToStart) {
    // Any stored count makes this a returning player. The launch adds one to it, hence the 4
    // below.
    engine::Prefs::SetInt("playCount", 3);
    GameSetupOptions options;
    options.firstScene = GetParam().firstScene;
    Launch(options);
    ASSERT_TRUE(RunUntilScene("Loading"));
    Frames(1);
    // Made a std::string first, because comparing two char pointers would compare addresses and
    // not text.
    const bool toBattle = std::string(GetParam().scene) == "GamePlay";
    EXPECT_EQ(LoadingObject(scenes::kIconBattle)->activeSelf(), toBattle);
    EXPECT_EQ(LoadingObject(scenes::kIconHome)->activeSelf(), !toBattle);
    ASSERT_TRUE(RunUntilScene(GetParam().scene));
    EXPECT_EQ(engine::Prefs::GetInt("playCount", -1), 4);
    EXPECT_FALSE(GamePlayManager::isTutorial);
    ASSERT_EQ(loadeds.size(), 1u);
    if (toBattle) {
        // A ranked battle at once: four fighters, ranked battle number 1, with the waiting panel.
        EXPECT_EQ(GamePlayManager::totalPlayers, 4);
        // Starting straight in a battle already counts as ranked battle 1, while the lobby start
        // below leaves the count at 0.
        EXPECT_EQ(GamePlayManager::rankedPlayCount, 1);
        EXPECT_NEAR(loadeds[0].time - startLoads[0].time, 4.0, 0.05);
        EXPECT_EQ(GameManager::currentState(), GameManager::GameState::GamePlay);
    } else {
        EXPECT_EQ(GamePlayManager::rankedPlayCount, 0);
        EXPECT_NEAR(loadeds[0].time - startLoads[0].time, 1.0, 0.05);
        EXPECT_EQ(GameManager::currentState(), GameManager::GameState::Lobby);
    }
}

INSTANTIATE_TEST_SUITE_P(FirstScene, ReturningPlayer,
                         ::testing::Values(Returning{GameManager::GameState::GamePlay, "GamePlay"},
                                           Returning{GameManager::GameState::Lobby, "Lobby"}));

TEST_F(FlowTest, TheWaitingPanelShowsWhileTheBattleLoads) {
    engine::Prefs::SetInt("playCount", 3);
    Launch();
    // Waits for the start of the load and not for the battle scene, because the panel is there
    // only in between, for about 4 s. The extra frame lets the loading screen set itself up.
    ASSERT_TRUE(RunUntil([&] { return !startLoads.empty(); }));
    Frames(1);
    ASSERT_NE(LoadingObject(scenes::kWaitForOpponents), nullptr);
    EXPECT_TRUE(LoadingObject(scenes::kWaitForOpponents)->activeSelf());
}

TEST_F(FlowTest, BattleContentIsHandedInAndTheLobbyStaysEmptyWithout) {
    engine::Prefs::SetInt("playCount", 3);
    GameSetupOptions options;
    int built = 0;
    // The callback builds the battle's content when its scene comes in. It counts its calls
    // through a reference, so built has to live as long as the run does.
    options.gamePlayContent = [&](engine::Scene&) {
        ++built;
        engine::GameObject::Create("Arena");
    };
    Launch(options);
    ASSERT_TRUE(RunUntilScene("GamePlay"));
    EXPECT_EQ(built, 1);
    EXPECT_NE(engine::GameObject::Find("Arena"), nullptr);
    GameManager::Instance->GoToLobby();
    ASSERT_TRUE(RunUntilScene("Lobby"));
    // No lobby content was handed in, so the count is 0. The manager that led here is still alive,
    // so it is not among the scene's own objects.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().objectCount(), 0u);
}

TEST_F(FlowTest, BootStartsTheRunAgainWithOneNewManager) {
    engine::Prefs::SetInt("playCount", 3);
    GameSetupOptions options;
    options.firstScene = GameManager::GameState::Lobby;
    Launch(options);
    ASSERT_TRUE(RunUntilScene("Lobby"));
    // A Ref turns false once its object is destroyed, so it can be asked after the restart, where
    // a plain pointer would dangle.
    engine::Ref<GameManager> first = GameManager::Instance;
    engine::Ref<GamePlayManager> parameters = GamePlayManager::Instance;
    first->Boot();
    ASSERT_TRUE(RunUntilScene("Boot", 1));
    EXPECT_FALSE(first) << "the old manager is destroyed";
    ASSERT_TRUE(RunUntilScene("Lobby"));
    ASSERT_NE(GameManager::Instance, nullptr);
    // These managers outlive scene changes, so a second start-up would leave two of each if the
    // first set were not removed.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<PlayerColorManager>().size(), 1u);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<GamePlayManager>().size(), 1u);
    EXPECT_EQ(CountLines("[boot] completed"), 2);
    // Two launches in one run: 3 becomes 4 with the first and 5 with the restart.
    EXPECT_EQ(engine::Prefs::GetInt("playCount", -1), 5);
}

TEST_F(FlowTest, ASecondGameInitKeepsTheFirstManager) {
    engine::Prefs::SetInt("playCount", 3);
    GameSetupOptions options;
    options.firstScene = GameManager::GameState::Lobby;
    Launch(options);
    ASSERT_TRUE(RunUntilScene("Lobby"));
    engine::Ref<GameManager> first = GameManager::Instance;
    // Loads the scene that brings a game manager with it while the first one is still alive. The
    // few frames after it let the newcomer give way.
    engine::SceneManager::LoadScene("GameInit");
    Frames(3);
    EXPECT_TRUE(first);
    EXPECT_EQ(GameManager::Instance, first.get());
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<GameManager>().size(), 1u);
    // The first launch made it 4; a second routing would have made it 5.
    EXPECT_EQ(engine::Prefs::GetInt("playCount", -1), 4) << "no second routing";
}

TEST_F(FlowTest, APlayCountAtTheTopStaysThereAndNeverReplaysTheTutorial) {
    // One more than this doesn't fit into an int. If the count wrapped round to a negative number,
    // the player could be taken for a new one, so it has to stay at the top.
    engine::Prefs::SetInt("playCount", std::numeric_limits<int>::max());
    Launch();
    ASSERT_TRUE(RunUntilScene("GamePlay"));
    EXPECT_FALSE(GamePlayManager::isTutorial);
    EXPECT_EQ(GamePlayManager::totalPlayers, 4);
    EXPECT_EQ(engine::Prefs::GetInt("playCount", -1), std::numeric_limits<int>::max());
}
