/*
 * Keeps scheduled notifications in a map under ids that rise from 1, while public fields let a
 * test set the inputs and read back what was asked for. The clock is never consulted, so nothing
 * moves from pending to due by itself.
 */
#pragma once
// Notifications kept in memory, with a permission a test can refuse.
#include <map>

#include "platform/notifications/notifications.hpp"

namespace platform::notifications {

class FakeNotifications final : public INotifications {
public:
    // Reported by HasPermission only: Schedule accepts notifications even when it is false, and
    // RequestPermission counts the call without changing it.
    bool permission = true;
    int permissionRequests = 0;
    std::vector<Channel> channels;
    std::vector<Scheduled> due;

    bool HasPermission(std::string_view) const override { return permission; }
    void RequestPermission(std::string_view) override { ++permissionRequests; }
    void RegisterChannel(const Channel& channel) override { channels.push_back(channel); }
    int Schedule(const Notification& n) override {
        _pending[_next] = n;
        return _next++;
    }
    void Cancel(int id) override { _pending.erase(id); }
    void CancelAll() override { _pending.clear(); }
    std::vector<Scheduled> pending() const override {
        std::vector<Scheduled> out;
        for (auto& [id, n] : _pending) out.push_back(Scheduled{id, n});
        return out;
    }
    const std::vector<Scheduled>& dueAtStart() const override { return due; }

private:
    std::map<int, Notification> _pending;
    // Cancelling does not give an id back: after 1 and 2, cancelling 2 still makes the next one 3.
    int _next = 1;
};

}  // namespace platform::notifications
