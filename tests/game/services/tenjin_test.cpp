/*
 * Checks what TenjinUtils::Init does with the app key setting by comparing the ordered call list
 * recorded by the fake attribution service. With the project's own setting, Init must make one
 * exact series of calls, and a return from the background must make as many again. With a bad
 * setting it must make no call and log a single warning. In both cases the captured log is
 * searched so that the key does not leak into it.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "tests/game/services/services_fixture.hpp"

using orvane::tenjin::TenjinUtils;

TEST_F(ServicesTest, AttributionConnectsWithTheKeyFromItsSettingAndNeverLogsIt) {
    const auto settings = nlohmann::json::parse(svctest::ReadText(std::filesystem::path(SB_ASSETS_DIR) / "Config/tenjin.json"));
    const std::string key = settings.at("app_key").get<std::string>();
    ASSERT_EQ(key.size(), 32u);
    TenjinUtils::Init();
    const std::vector<std::string> once{"GetInstance " + key,
                                        "SetAppStoreType googleplay",
                                        "OptOutParams locale timezone build_id",
                                        "Connect",
                                        "SubscribeMediationImpressions",
                                        "UpdatePostbackConversionValue 0"};
    EXPECT_EQ(attribution->calls, once);
    ASSERT_NE(engine::GameObject::Find(TenjinUtils::kObjectName), nullptr);
    EXPECT_FALSE(TenjinUtils::instance->CheckOptInValue());

    // Back from the background: connect again.
    app->SetPaused(true);
    app->SetPaused(false);
    // Only the count is compared here: six calls from Init plus six after the pause make 12.
    EXPECT_EQ(attribution->calls.size(), 2 * once.size());
    TenjinUtils::Init();  // a second Init reuses the one object
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<TenjinUtils>().size(), 1u);
    for (auto& line : log.lines()) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
}

TEST_F(ServicesTest, AttributionStaysOffWithABadKeySetting) {
    svctest::TempDir assets;
    // The second entry is 32 characters long like a good key and is still refused, so length alone
    // does not decide.
    const char* bad[] = {R"({"app_key": "short"})", R"({"app_key": "q7m2k9x4r1t8b5n3w6p0l2h7j4d9f1c5"})", R"({"key": 1})", "[]"};
    for (const char* text : bad) {
        svctest::WriteText(assets / "Config/tenjin.json", text);
        engine::Resources::SetRoots({assets.path()});
        engine::Resources::ClearCache();
        TenjinUtils::Reset();
        attribution->calls.clear();
        // The log keeps growing over the loop, so the count is taken just before Init and compared
        // with one more.
        const int warnings = log.Count(engine::LogLevel::Warning);
        TenjinUtils::Init();
        EXPECT_TRUE(attribution->calls.empty()) << text;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), warnings + 1) << text;
        EXPECT_FALSE(log.Contains("q7m2k9x4")) << "not even a malformed key is logged";
    }
}
