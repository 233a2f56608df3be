#pragma once
// Local reminders that bring the player back. Each caller's key in the preferences store remembers
// the id of its pending reminder, so the caller can cancel it before scheduling the next.
#include <string>
#include <string_view>

#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"

namespace gameplay::utils {

class GameNotification : public engine::Component {
public:
    static constexpr const char* kChannelId = "channel_id";
    static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";

    static inline GameNotification* instance = nullptr;
    static inline bool ready = false;

    void AddScheduledNotification(std::string_view noti_id, std::string_view msg, engine::DateTime fireTime);
    void CancelScheduledNotification(std::string_view noti_id);
    void CancelAllNotification();

    static void Reset();  // tests

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Authorise();
};

}  // namespace gameplay::utils
