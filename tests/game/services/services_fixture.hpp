#pragma once
// A clean engine, fresh in-memory prefs, the project's assets and scriptable fake services for each
// test of the game's service layer; every static of the layer back to a fresh process.
#include <gtest/gtest.h>

#include <memory>

#include "engine/io/prefs.hpp"
#include "engine/io/resources.hpp"
#include "game/services/adz.hpp"
#include "game/services/adz_amazon.hpp"
#include "game/services/firebase_event_manager.hpp"
#include "game/services/firebase_utils.hpp"
#include "game/services/game_notification.hpp"
#include "game/services/internet_checker.hpp"
#include "game/services/remote_config_value.hpp"
#include "game/services/tenjin_utils.hpp"
#include "platform/ads/fake/fake_demand.hpp"
#include "platform/ads/fake/fake_mediation.hpp"
#include "platform/analytics/fake/fake_analytics.hpp"
#include "platform/attribution/fake/fake_attribution.hpp"
#include "platform/notifications/fake/fake_notifications.hpp"
#include "platform/remote_config/fake/fake_remote_config.hpp"
#include "platform/services.hpp"
#include "tests/platform/service_test_support.hpp"

class ServicesTest : public svctest::EngineFixture {
protected:
    void SetUp() override {
        svctest::EngineFixture::SetUp();
        ResetStatics();
        prefs = std::make_shared<engine::MemoryPrefs>();
        engine::Prefs::Use(prefs);
        engine::Resources::SetRoots({SB_ASSETS_DIR});
        engine::Resources::ClearCache();
        InstallFakes();
    }
    void TearDown() override {
        svctest::EngineFixture::TearDown();
        ResetStatics();
        platform::Services::Reset();
    }
    static void ResetStatics() {
        orvane::adz::Adz::ResetStatics();
        orvane::adz::amazon::AdzAmazon::id_amz = {};
        orvane::firebase::FirebaseUtils::Reset();
        orvane::firebase::FirebaseEventManager::Reset();
        orvane::firebase::RemoteConfigValue::Reset();
        orvane::tenjin::TenjinUtils::Reset();
        gameplay::utils::GameNotification::Reset();
        orvane::InternetChecker::_instance = nullptr;
    }
    void InstallFakes() {
        platform::Services::Install(platform::ServiceSet{mediation, demand, analytics, remote, attribution, notifications,
                                                         reach, nullptr, nullptr});
    }
    // Makes analytics ready the way start-up does, with the fake answering "available".
    void StartAnalytics() {
        orvane::firebase::FirebaseUtils::Init();
        ASSERT_TRUE(FramesUntil([] { return orvane::firebase::FirebaseUtils::isFirebaseReady(); }));
    }

    std::shared_ptr<engine::MemoryPrefs> prefs;
    std::shared_ptr<platform::ads::FakeMediation> mediation = std::make_shared<platform::ads::FakeMediation>();
    std::shared_ptr<platform::ads::FakeDemand> demand = std::make_shared<platform::ads::FakeDemand>();
    std::shared_ptr<platform::analytics::FakeAnalytics> analytics = std::make_shared<platform::analytics::FakeAnalytics>();
    std::shared_ptr<platform::remote_config::FakeRemoteConfig> remote =
        std::make_shared<platform::remote_config::FakeRemoteConfig>();
    std::shared_ptr<platform::attribution::FakeAttribution> attribution =
        std::make_shared<platform::attribution::FakeAttribution>();
    std::shared_ptr<platform::notifications::FakeNotifications> notifications =
        std::make_shared<platform::notifications::FakeNotifications>();
    std::shared_ptr<platform::reachability::FakeReachability> reach =
        std::make_shared<platform::reachability::FakeReachability>();
    svctest::LogCapture log;
};
