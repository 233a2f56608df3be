#pragma once
// A clean engine, fresh in-memory prefs, the project's assets and every fake service for each test
// of the game's service layer; the game's statics back to a fresh process (the game reset).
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
#include "tests/support/fake_services.hpp"
#include "tests/support/game_reset.hpp"

class ServicesTest : public svctest::EngineFixture, protected test_support::FakeServices {
protected:
    void SetUp() override {
        svctest::EngineFixture::SetUp();
        test_support::ResetGame();
        prefs = std::make_shared<engine::MemoryPrefs>();
        engine::Prefs::Use(prefs);
        engine::Resources::SetRoots({SB_ASSETS_DIR});
        InstallFakeServices();
    }
    void TearDown() override {
        svctest::EngineFixture::TearDown();
        test_support::ResetGame();
    }
    // What a new process on the same prefs and services starts from.
    void ResetStatics() {
        test_support::ResetGame();
        InstallFakeServices();
    }
    // Makes analytics ready the way start-up does, with the fake answering "available".
    void StartAnalytics() {
        orvane::firebase::FirebaseUtils::Init();
        ASSERT_TRUE(FramesUntil([] { return orvane::firebase::FirebaseUtils::isFirebaseReady(); }));
    }

    std::shared_ptr<engine::MemoryPrefs> prefs;
    svctest::LogCapture log;
};
