#pragma once
// Local notifications: a channel, reminders scheduled for a local date-time and cancelled by the
// id the service gave them. Reminders whose time passed while the game was closed are listed when
// the service starts.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.hpp"

namespace platform::notifications {

enum class Importance { Low, Default, High };

struct Channel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = false;
};

struct Notification {
    std::string title;
    std::string text;
    engine::DateTime fireTime;
    std::string channelId;
};

struct Scheduled {
    int id = -1;
    Notification notification;
};

class INotifications {
public:
    virtual ~INotifications() = default;
    virtual bool HasPermission(std::string_view permission) const = 0;
    virtual void RequestPermission(std::string_view permission) = 0;
    virtual void RegisterChannel(const Channel& channel) = 0;
    // The id to cancel it with later; ids are never reused.
    virtual int Schedule(const Notification& notification) = 0;
    virtual void Cancel(int id) = 0;  // an id that is not pending changes nothing
    virtual void CancelAll() = 0;
    virtual std::vector<Scheduled> pending() const = 0;
    // What came due while the game was not running, found when the service started.
    virtual const std::vector<Scheduled>& dueAtStart() const = 0;
};

}  // namespace platform::notifications
