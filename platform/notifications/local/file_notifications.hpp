#pragma once
// Notifications on the desktop: pending reminders live in "notifications.json" in the data folder,
// rewritten whole (atomically) on each change. At start the ones whose time has passed are taken
// out, logged and handed to the desktop notifier when there is one.
#include <filesystem>
#include <limits>
#include <map>
#include <memory>

#include "platform/notifications/local/desktop_notifier.hpp"
#include "platform/notifications/notifications.hpp"

namespace platform::notifications {

class FileNotifications final : public INotifications {
public:
    static constexpr const char* kFileName = "notifications.json";
    static constexpr int kMaxId = std::numeric_limits<int>::max();

    // Reads the file (a missing file is a first start; a damaged one is moved aside with a warning)
    // and lists what came due, comparing with engine::Clock::Now().
    FileNotifications(std::filesystem::path dataFolder, std::shared_ptr<IDesktopNotifier> notifier = nullptr);

    bool HasPermission(std::string_view) const override { return true; }  // a desktop asks nobody
    void RequestPermission(std::string_view) override {}
    void RegisterChannel(const Channel& channel) override;
    int Schedule(const Notification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<Scheduled> pending() const override;
    const std::vector<Scheduled>& dueAtStart() const override { return _due; }

    const std::filesystem::path& file() const { return _file; }
    const std::map<std::string, Channel>& channels() const { return _channels; }

private:
    void Load();
    void Save();
    int TakeId();

    std::filesystem::path _file;
    std::shared_ptr<IDesktopNotifier> _notifier;
    std::map<std::string, Channel> _channels;
    std::map<int, Notification> _pending;
    std::vector<Scheduled> _due;
    int _nextId = 1;
};

}  // namespace platform::notifications
