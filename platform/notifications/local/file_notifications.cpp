#include "platform/notifications/local/file_notifications.hpp"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/trace.hpp"

namespace platform::notifications {

FileNotifications::FileNotifications(std::filesystem::path dataFolder, std::shared_ptr<IDesktopNotifier> notifier)
    : _file(std::move(dataFolder) / kFileName), _notifier(std::move(notifier)) {
    Load();
    const engine::DateTime now = engine::Clock::Now();
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->second.fireTime <= now) {
            _due.push_back(Scheduled{it->first, it->second});
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& d : _due) {
        engine::Log::Info("[notifications] due since {}: \"{}\"", d.notification.fireTime.ToString(), d.notification.text);
        if (engine::Trace::enabled())
            engine::Trace::Record("notification", {{"op", "due"}, {"id", d.id}, {"text", d.notification.text}});
        if (_notifier) _notifier->Notify(d.notification.title, d.notification.text);
    }
    if (!_due.empty()) Save();
}

void FileNotifications::Load() {
    // A file that is not JSON is moved aside by the loader; one that is JSON but not ours, here.
    auto json = engine::LoadJsonFile(_file);
    if (!json) return;
    if (!json->is_object()) {
        engine::MoveAside(_file, "not a JSON object");
        return;
    }
    // Values of the wrong type make nlohmann throw; each bad entry costs only itself.
    try {
        if (json->contains("next_id") && (*json)["next_id"].is_number_integer())
            _nextId = std::max(1, (*json)["next_id"].get<int>());
    } catch (const nlohmann::json::exception&) {
    }
    if (!json->contains("pending") || !(*json)["pending"].is_array()) return;
    for (auto& item : (*json)["pending"]) {
        try {
            auto when = engine::DateTime::Parse(item.at("fire_time").get<std::string>());
            const int id = item.at("id").get<int>();
            if (!when || id < 0) throw std::invalid_argument("fire_time or id");
            _pending[id] = Notification{item.value("title", ""), item.value("text", ""), *when, item.value("channel", "")};
            if (id >= _nextId) _nextId = id + 1;
        } catch (const std::exception&) {
            engine::Log::Warning("[notifications] a stored reminder has no usable id, time or text; dropped");
        }
    }
}

void FileNotifications::Save() {
    nlohmann::json list = nlohmann::json::array();
    for (auto& [id, n] : _pending)
        list.push_back({{"id", id}, {"title", n.title}, {"text", n.text}, {"fire_time", n.fireTime.ToString()},
                        {"channel", n.channelId}});
    nlohmann::json doc{{"next_id", _nextId}, {"pending", std::move(list)}};
    // The writer says why in its own error line; the reminders stay in memory for the next try.
    engine::WriteFileAtomic(_file, doc.dump(2));
}

void FileNotifications::RegisterChannel(const Channel& channel) { _channels[channel.id] = channel; }

int FileNotifications::Schedule(const Notification& notification) {
    if (!notification.channelId.empty() && !_channels.contains(notification.channelId))
        engine::Log::Warning("[notifications] channel '{}' is not registered", notification.channelId);
    const int id = _nextId++;
    _pending[id] = notification;
    if (engine::Trace::enabled())
        engine::Trace::Record("notification", {{"op", "schedule"}, {"id", id}, {"text", notification.text},
                                               {"fire_time", notification.fireTime.ToString()}});
    Save();
    return id;
}

void FileNotifications::Cancel(int id) {
    if (engine::Trace::enabled()) engine::Trace::Record("notification", {{"op", "cancel"}, {"id", id}});
    if (_pending.erase(id) > 0) Save();
}

void FileNotifications::CancelAll() {
    _pending.clear();
    Save();
}

std::vector<Scheduled> FileNotifications::pending() const {
    std::vector<Scheduled> out;
    for (auto& [id, n] : _pending) out.push_back(Scheduled{id, n});
    return out;
}

}  // namespace platform::notifications
