/*
 * Covers the notification component and the tracking consent wrapper. GameNotification starts over
 * several frames: it asks for permission, then registers its channel and sets ready. Scheduling
 * saves the platform's id in Prefs under the caller's key, and cancelling looks it up there, which
 * is how a key keeps at most one reminder.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "game/services/ios_utils.hpp"
#include "platform/consent/tracking_consent.hpp"
#include "tests/game/services/services_fixture.hpp"

using gameplay::utils::GameNotification;

TEST_F(ServicesTest, NotificationServiceRegistersItsChannelAndStaysSingle) {
    // Without permission at the start the component has to ask, so the stages can be observed:
    // asked but not ready after one frame, ready after two more.
    notifications->permission = false;
    auto& go = engine::GameObject::Create("notification");
    go.AddComponent<GameNotification>();
    Frames(1);
    EXPECT_EQ(notifications->permissionRequests, 1);
    EXPECT_FALSE(GameNotification::ready);
    Frames(2);
    ASSERT_TRUE(GameNotification::ready);
    ASSERT_EQ(notifications->channels.size(), 1u);
    const auto& ch = notifications->channels[0];
    EXPECT_EQ(ch.id, "channel_id");
    EXPECT_EQ(ch.name, "Default Channel");
    EXPECT_EQ(ch.description, "Generic notifications");
    EXPECT_EQ(ch.importance, platform::notifications::Importance::High);
    EXPECT_TRUE(ch.canShowBadge);
    EXPECT_FALSE(ch.enableLights);
    EXPECT_FALSE(ch.enableVibration);

    auto& copy = engine::GameObject::Create("notification copy");
    copy.AddComponent<GameNotification>();
    // The Ref turns false once its object is destroyed, whereas the plain reference would dangle.
    // The copy removes itself, and instance still names the first component.
    engine::Ref<engine::GameObject> copyRef(&copy);
    Frames(2);
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(GameNotification::instance, go.GetComponent<GameNotification>());
    EXPECT_TRUE(GameNotification::ready);
}

TEST_F(ServicesTest, SchedulingAKeyTwiceLeavesOnlyTheLaterReminder) {
    auto& go = engine::GameObject::Create("notification");
    auto& n = go.AddComponent<GameNotification>();
    // Enough frames for the start-up traced in the test above to reach ready and register the
    // channel.
    Frames(3);
    const auto now = engine::Clock::Now();
    const std::string text = "Your Daily Reward is ready! Launch the game to collect it!";
    // Nothing is saved under the key yet, so the cancel runs with id -1 and does no harm to what
    // follows.
    n.CancelScheduledNotification("daily_reward_ready");
    EXPECT_TRUE(log.Has("notification cancel id -1"));
    n.AddScheduledNotification("daily_reward_ready", text, now.AddDays(1));
    EXPECT_TRUE(log.Has("notification add Scheduled notification: \"" + text + "\" firetime: 2024-06-02 10:00:00"));
    n.CancelScheduledNotification("daily_reward_ready");
    n.AddScheduledNotification("daily_reward_ready", text, now.AddDays(2));
    // A caller that forgets to cancel first still leaves one reminder per key.
    n.AddScheduledNotification("daily_reward_ready", text, now.AddDays(3));

    // Three reminders were added under one key: the explicit cancel removed the first, and the
    // third add replaced the second. Only the one for three days ahead is left.
    auto pending = notifications->pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].notification.fireTime, now.AddDays(3));
    EXPECT_EQ(pending[0].notification.channelId, "channel_id");
    EXPECT_TRUE(pending[0].notification.title.empty());
    // The saved id must follow the latest add, or the next cancel would aim at a reminder that is
    // already gone.
    EXPECT_EQ(engine::Prefs::GetInt("daily_reward_ready", -1), pending[0].id);

    // A different key does not replace the pending reminder, so CancelAllNotification has two to
    // remove.
    n.AddScheduledNotification("daily_skill_free_spin", "spin", now.AddDays(1));
    n.CancelAllNotification();
    EXPECT_TRUE(notifications->pending().empty());
}

TEST_F(ServicesTest, TrackingConsentWhereThePlatformHasNoPrompt) {
    using orvane::ios::IOS_Utils;
    platform::ServiceSet set;
    set.consent = std::make_shared<platform::consent::DesktopTrackingConsent>();
    platform::Services::Install(set);
    // The platform keeps saying NotDetermined because there is no prompt to settle it. IOS_Utils
    // turns that into AUTHORIZED with no request needed, so a game waiting for an answer is not
    // held up.
    EXPECT_EQ(platform::Services::consent()->status(), platform::consent::TrackingAuthorization::NotDetermined);
    EXPECT_FALSE(IOS_Utils::IsConsentReq());
    EXPECT_EQ(IOS_Utils::GetATTStatus(), IOS_Utils::ATTStatus::AUTHORIZED);
    // Asking anyway must leave the status as it was.
    IOS_Utils::ATTRequest();
    Frames(2);
    EXPECT_EQ(IOS_Utils::GetATTStatus(), IOS_Utils::ATTStatus::AUTHORIZED);
}
