/*
 * Exercises the local backends that turn analytics events and attribution calls into lines of a
 * JSON file. A test gives a JsonlLog its own Worker, hands the log to a backend, makes calls, and
 * flushes before it reads the file back or counts messages. The dependency check takes another
 * path: its answer comes through a callback, so that test runs frames until it arrives. The
 * fixture supplies a temporary folder and a capture of the engine log.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/analytics/local/local_analytics.hpp"
#include "platform/ads/fake/fake_mediation.hpp"
#include "platform/attribution/local/local_attribution.hpp"
#include "tests/platform/service_test_support.hpp"

using namespace platform;
using analytics::DependencyStatus;
using analytics::LocalAnalytics;

namespace {
class AnalyticsLogTest : public svctest::EngineFixture {
protected:
    svctest::TempDir dir;
    svctest::LogCapture log;
};
}  // namespace

TEST_F(AnalyticsLogTest, EventsBecomeJsonLinesWithTypedParameters) {
    auto file = dir / "analytics.jsonl";
    {
        auto jsonl = std::make_shared<JsonlLog>(file, std::make_shared<Worker>("test"));
        LocalAnalytics a(jsonl);
        a.LogEvent("first_open");
        a.LogEvent("ad_impression", {{"ad_platform", "AppLovin"}, {"value", 0.002}, {"count", 3}});
        a.SetAnalyticsCollectionEnabled(false);
        // Must leave no trace: the file is expected to hold two lines, so an event logged while
        // collection is off is lost, not kept for later.
        a.LogEvent("dropped_while_collection_is_off");
        // The log works through a worker, so reading the file without this flush could miss lines.
        jsonl->Flush();
    }
    auto lines = svctest::ReadJsonLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["source"], "analytics");
    EXPECT_EQ(lines[0]["event"], "first_open");
    // An exact time can match only because the test's clock does not follow the wall clock.
    EXPECT_EQ(lines[0]["time"], "2024-06-01 10:00:00");
    const auto& p = lines[1]["params"];
    EXPECT_TRUE(p["ad_platform"].is_string());
    // Numbers have to stay JSON numbers, and 0.002 and 3 have to stay apart as float and integer;
    // writing parameters as text would fail here.
    EXPECT_TRUE(p["value"].is_number_float());
    EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.002);
    EXPECT_TRUE(p["count"].is_number_integer());
    EXPECT_EQ(p["count"], 3);
}

TEST_F(AnalyticsLogTest, DependencyCheckIsWorkedOnTheWorkerAndAnsweredOnTheMainThread) {
    for (auto status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        auto jsonl = std::make_shared<JsonlLog>(dir / "a.jsonl", std::make_shared<Worker>("test"));
        LocalAnalytics a(jsonl, status);
        std::optional<DependencyStatus> answer;
        bool onMain = false;
        a.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            answer = s;
            onMain = engine::MainThread::IsMainThread();
        });
        EXPECT_FALSE(answer) << "answers later, never inside the call";
        // The callback writes to locals of this loop pass, so the pass waits for it. ASSERT also
        // guards the dereference of the optional below.
        ASSERT_TRUE(FramesUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, status);
        EXPECT_TRUE(onMain);
    }
    EXPECT_EQ(analytics::ParseDependencyStatus("missing"), DependencyStatus::UnavailableMissing);
    EXPECT_EQ(analytics::ParseDependencyStatus("unavailable_other"), DependencyStatus::UnavailableOther);
    EXPECT_FALSE(analytics::ParseDependencyStatus("broken"));
}

TEST_F(AnalyticsLogTest, AFileThatCannotBeWrittenGivesOneErrorAndDropsEvents) {
    // A plain file takes the name the log needs for its folder, so opening a file beneath it has
    // to fail.
    svctest::WriteText(dir / "not_a_folder", "x");
    auto jsonl = std::make_shared<JsonlLog>(dir / "not_a_folder" / "analytics.jsonl", std::make_shared<Worker>("test"));
    LocalAnalytics a(jsonl);
    for (int i = 0; i < 5; ++i) a.LogEvent("ad_click");
    jsonl->Flush();
    Frames(2);
    // Five events, one error: the failure is reported once, not per event.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("events from now on are dropped"));
}

TEST_F(AnalyticsLogTest, AttributionRecordsItsCallsButNeverTheKey) {
    const std::string key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    auto file = dir / "analytics.jsonl";
    auto jsonl = std::make_shared<JsonlLog>(file, std::make_shared<Worker>("test"));
    // Declared outside the block so that it outlives the service and can raise an event after the
    // service is destroyed.
    ads::FakeMediation mediation;
    {
        attribution::LocalAttribution service(jsonl);
        EXPECT_EQ(service.GetInstance(""), nullptr);
        auto* client = service.GetInstance(key);
        ASSERT_NE(client, nullptr);
        // Asking again with the same key gives back the same client, not a second one.
        EXPECT_EQ(service.GetInstance(key), client);
        client->SetAppStoreType(attribution::AppStoreType::GooglePlay);
        client->OptOutParams({"locale", "timezone", "build_id"});
        client->Connect();
        client->SubscribeMediationImpressions(mediation);
        client->SubscribeMediationImpressions(mediation);  // a reconnect after a pause does this again
        client->UpdatePostbackConversionValue(0);
        mediation.interstitial.revenuePaid.Raise("inter", ads::FakeMediation::Info("inter", "INTER", 0.01));
    }
    // The service is gone: its handler must be too.
    mediation.interstitial.revenuePaid.Raise("inter", ads::FakeMediation::Info("inter", "INTER", 0.01));
    jsonl->Flush();

    const std::string text = svctest::ReadText(file);
    // Searches the raw text, so the key is caught in whatever field it might turn up.
    EXPECT_EQ(text.find(key), std::string::npos);
    std::vector<std::string> calls;
    for (auto& l : svctest::ReadJsonLines(file)) {
        EXPECT_EQ(l["source"], "attribution");
        calls.push_back(l["call"]);
    }
    // Two subscriptions give one "subscribe_impressions" line, and two raised events give one
    // "impression": the repeat added no second handler, and the event raised after the block
    // reached none. The store type and opt-out list have no lines of their own; they are part of
    // "connect". The extra parentheses keep the macro from splitting at the commas.
    EXPECT_EQ(calls, (std::vector<std::string>{"connect", "subscribe_impressions", "conversion_value", "impression"}));
    auto lines = svctest::ReadJsonLines(file);
    EXPECT_EQ(lines[0]["app_store"], "googleplay");
    EXPECT_EQ(lines[0]["opt_out"], (nlohmann::json{"locale", "timezone", "build_id"}));
    EXPECT_DOUBLE_EQ(lines[3]["revenue"].get<double>(), 0.01);
}
