// The flow against the desktop backends the application uses, headless: the local ad network with
// its own start-up latency and house ads, analytics and notifications written to the data folder.
#include "flow_fixture.hpp"
#include "platform/local/local_services.hpp"

using namespace gameplay;
using flow_test::FlowTest;

namespace {
class LocalRun : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        platform::LocalServicesConfig config;
        config.dataFolder = dir;
        config.ads = "init=0.5,fill=1,latency=0.1,countdown=1";
        config.notifierSearchPath = "";
        std::vector<std::string> errors, warnings;
        local = platform::LocalServices::Create(config, &errors, &warnings);
        ASSERT_TRUE(errors.empty());
        local->Install();
        local->AddSystemsTo(*app);
        // The machine running the tests may have no network; the phone in this story does.
        platform::ServiceSet set = platform::Services::all();
        set.reachability = reach;
        platform::Services::Install(set);
    }
    void TearDown() override {
        local->RemoveSystemsFrom(*app);
        local->Flush();
        FlowTest::TearDown();
        local.reset();
    }
    std::unique_ptr<platform::LocalServices> local;
};
}  // namespace

TEST_F(LocalRun, FirstLaunchReachesTheTutorialAndFreePlayWaitsForTheHouseAd) {
    Launch();
    ASSERT_TRUE(RunUntilScene("GamePlay"));
    EXPECT_TRUE(GamePlayManager::isTutorial);
    EXPECT_EQ(engine::Prefs::GetInt("playCount", -1), 1);
    EXPECT_TRUE(InOrder({"[boot] completed", "[gm] onScene Loaded: GameInit", "[gm] onScene Loaded: Loading",
                         "[gm] onScene Loaded: GamePlay"}));

    GameManager::Instance->OnGamePlayEnded(true);
    ASSERT_TRUE(RunUntil([] { return orvane::adz::Adz::ready() &&
                                     platform::Services::mediation()->IsInterstitialReady(
                                         orvane::adz::Adz::id_max.interstitial()); }));
    const std::size_t before = loadeds.size();
    GameManager::Instance->GoToFreePlaylMode(2);
    // The house ad counts down a second before it can be closed; the battle loads after it.
    Frames(30);
    EXPECT_EQ(loadeds.size(), before);
    EXPECT_EQ(ActiveScene(), "GamePlay");
    ASSERT_TRUE(RunUntil([&] { return loadeds.size() == before + 1; }, 20));
    EXPECT_EQ(loadeds.back().scene, "GamePlay");
    EXPECT_EQ(GamePlayManager::play_mode, GamePlayManager::PlayMode::FreePlay);
}
