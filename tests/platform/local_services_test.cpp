/*
 * Checks the assembly of the local backends from one configuration, plus two small services on
 * their own. Create builds the backends and fills the caller's lists of errors and warnings;
 * Install then makes them reachable through the global Services, where the first test reads them
 * back. Since that registry is shared by the whole process, the fixture resets it after each of
 * its tests. Reachability and haptics need no such setup and are tested directly.
 */
#include <gtest/gtest.h>

#include "platform/local/local_services.hpp"
#include "tests/platform/service_test_support.hpp"

using namespace platform;

namespace {
class LocalServicesTest : public svctest::EngineFixture {
protected:
    // Clears the global registry before the engine goes down, so the next test does not find
    // services of this one.
    void TearDown() override {
        Services::Reset();
        svctest::EngineFixture::TearDown();
    }
    svctest::TempDir dir;
    svctest::LogCapture log;
};
}  // namespace

TEST_F(LocalServicesTest, CommandLineOptionsReachTheBackends) {
    svctest::WriteText(dir / "elsewhere.json", R"({"skill_gacha_price": 1200})");
    LocalServicesConfig config;
    config.dataFolder = dir.path();
    // The fill lies above 1 on purpose: it is clamped to 1.0 and accounts for the single warning
    // expected below.
    config.ads = "init=0.1,fill=1.4";
    config.analyticsFail = "missing";
    config.remoteConfigFile = dir / "elsewhere.json";
    config.offline = true;
    config.notifierSearchPath = "";
    std::vector<std::string> errors, warnings;
    auto services = LocalServices::Create(config, &errors, &warnings);
    // ASSERT, because the pointer is used from here on.
    ASSERT_NE(services, nullptr);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(warnings.size(), 1u) << "fill=1.4 is clamped, and said";
    EXPECT_DOUBLE_EQ(services->adNetwork().options().fill, 1.0);
    EXPECT_EQ(services->reachability().reachability(), reachability::NetworkReachability::NotReachable);
    services->Install();
    ASSERT_NE(Services::mediation(), nullptr);
    EXPECT_EQ(Services::consent()->status(), consent::TrackingAuthorization::NotDetermined);
    EXPECT_FALSE(Services::consent()->hasPrompt());

    std::optional<analytics::DependencyStatus> status;
    Services::analytics()->CheckAndFixDependenciesAsync([&](analytics::DependencyStatus s) { status = s; });
    // The answer comes in a later frame; status is a local captured by reference, so the test
    // waits before going on.
    ASSERT_TRUE(FramesUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status, analytics::DependencyStatus::UnavailableMissing);

    // Offline: the published file is there, but cannot be fetched.
    bool fetched = false;
    // The callback says that the fetch has ended, not that it worked, so the result is read from
    // lastFetchStatus.
    Services::remoteConfig()->FetchAsync(0, [&](const remote_config::FetchTask&) { fetched = true; });
    ASSERT_TRUE(FramesUntil([&] { return fetched; }));
    EXPECT_EQ(Services::remoteConfig()->lastFetchStatus(), remote_config::FetchStatus::Failure);
    services->reachability().SetForcedOffline(false);
}

TEST_F(LocalServicesTest, BadOptionsAreErrorsForTheCallerToReport) {
    LocalServicesConfig config;
    config.dataFolder = dir.path();
    config.ads = "latency=-3";
    // A well-known status, yet refused here, because the option has to name a failure.
    config.analyticsFail = "available";
    config.notifierSearchPath = "";
    std::vector<std::string> errors, warnings;
    auto services = LocalServices::Create(config, &errors, &warnings);
    // Bad options do not prevent creation: the services exist, and the caller decides what to do
    // about the errors.
    ASSERT_NE(services, nullptr);
    ASSERT_EQ(errors.size(), 2u);
    // Errors come in a fixed order, ads before analytics, and each names its option or key.
    EXPECT_NE(errors[0].find("latency"), std::string::npos);
    EXPECT_NE(errors[1].find("--analytics-fail"), std::string::npos);
}

TEST(Reachability, OfflineSwitchOverridesTheInterfaces) {
    reachability::SystemReachability r;
    // Makes the result independent of the network of the machine that runs the test.
    r.SetForcedOffline(true);
    EXPECT_EQ(r.reachability(), reachability::NetworkReachability::NotReachable);
}

TEST(Haptics, PulsesAreRecordedWithoutADevice) {
    haptics::RecordedHaptics h;
    std::vector<int> seen;
    h.onPulse.Add([&](int ms) { seen.push_back(ms); });
    h.Vibrate(40);
    h.Vibrate(-5);
    EXPECT_FALSE(h.hasDevice());
    // A negative length becomes 0 but still counts as a pulse, so -5 shows up in the list and in
    // the total of 2.
    EXPECT_EQ(seen, (std::vector<int>{40, 0}));
    EXPECT_EQ(h.pulses(), 2);
}
