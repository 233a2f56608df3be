/*
 * Keeps reminders in memory and mirrors them in a JSON file in the data folder. The constructor
 * loads the file, moves reminders whose time has passed to the due list, announces them and saves
 * what remains. After that, scheduling and cancelling change the map first and then rewrite the
 * whole file. Fire times are compared with the clock only during construction, so a reminder that
 * comes due in mid-run waits for the next start.
 */
#include "platform/notifications/local/file_notifications.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/saturating.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/trace.hpp"

namespace platform::notifications {

FileNotifications::FileNotifications(std::filesystem::path dataFolder, std::shared_ptr<IDesktopNotifier> notifier)
    : _file(std::move(dataFolder) / kFileName), _notifier(std::move(notifier)) {
    Load();
    // Read once, so every reminder is measured against the same moment; one due at exactly this
    // time counts as due.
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
    // Takes the due reminders out of the file, or the next start would announce them again.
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
    auto id = [](const nlohmann::json& v) -> std::optional<int> {
        // Only whole numbers count as ids; 3.0 is a float in JSON and is refused.
        if (!v.is_number_integer()) return std::nullopt;
        // The range is checked at full width before narrowing: 4294967297 cast straight to int
        // would come out as 1 and could take another reminder's place.
        if (v.is_number_unsigned())
            return v.get<std::uint64_t>() > kMaxId ? std::nullopt : std::optional(static_cast<int>(v.get<std::uint64_t>()));
        const long long n = v.get<long long>();
        return n < 0 || n > kMaxId ? std::nullopt : std::optional(static_cast<int>(n));
    };
    // A stored 0 is raised to 1, the lowest id given out. A missing or unusable value leaves the
    // counter at its initial value.
    if (auto it = json->find("next_id"); it != json->end() && id(*it)) _nextId = std::max(1, *id(*it));
    auto list = json->find("pending");
    if (list == json->end() || !list->is_array()) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& item = (*list)[i];
        // Tells an absent key from one of the wrong type: a reminder without a title loads with an
        // empty one, while a title of 5 gives nullopt and drops the entry.
        auto text = [&](const char* key) -> std::optional<std::string> {
            auto it = item.find(key);
            if (it == item.end()) return std::string();
            if (!it->is_string()) return std::nullopt;
            return it->get<std::string>();
        };
        // The is_object test comes first here and below because an entry may be a bare number or
        // string, which has no keys to look up.
        std::optional<int> itemId = item.is_object() && item.contains("id") ? id(item["id"]) : std::nullopt;
        std::optional<std::string> fire = item.is_object() ? text("fire_time") : std::nullopt;
        std::optional<engine::DateTime> when = fire ? engine::DateTime::Parse(*fire) : std::nullopt;
        std::optional<std::string> title = item.is_object() ? text("title") : std::nullopt;
        std::optional<std::string> body = item.is_object() ? text("text") : std::nullopt;
        std::optional<std::string> channel = item.is_object() ? text("channel") : std::nullopt;
        if (!itemId || !when || !title || !body || !channel) {
            engine::Log::Warning("[notifications] {}: pending[{}] has no usable id, fire_time, title, text or channel; dropped",
                                 kFileName, i);
            continue;
        }
        // Two entries with the same id leave only the later one.
        _pending[*itemId] = Notification{*title, *body, *when, *channel};
        // Keeps the counter ahead of each loaded id, whatever next_id said: a next_id of 3 with a
        // pending 7 gives 8.
        if (*itemId >= _nextId) _nextId = engine::SaturatingAdd(*itemId, 1);
    }
}

int FileNotifications::TakeId() {
    // Ids stay unique: past the largest one the counter looks for a free one from the bottom.
    if (_nextId >= kMaxId || _pending.contains(_nextId)) {
        // With 1, 2 and 4 pending, the search stops at 3 and the counter moves to 4. The next call
        // finds 4 taken, searches again and gives 5.
        int free = 1;
        while (_pending.contains(free)) ++free;
        if (_nextId >= kMaxId || _pending.contains(_nextId)) _nextId = free;
    }
    const int id = _nextId;
    // Saturates so that the largest id cannot overflow into a negative one.
    _nextId = engine::SaturatingAdd(_nextId, 1);
    return id;
}

// Writes the counter along with the list, so an id cancelled in this run is not handed out again
// straight after a restart.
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
    // An unknown channel only earns a warning and the reminder is still scheduled; an empty
    // channel id skips the check.
    if (!notification.channelId.empty() && !_channels.contains(notification.channelId))
        engine::Log::Warning("[notifications] channel '{}' is not registered", notification.channelId);
    const int id = TakeId();
    _pending[id] = notification;
    if (engine::Trace::enabled())
        engine::Trace::Record("notification", {{"op", "schedule"}, {"id", id}, {"text", notification.text},
                                               {"fire_time", notification.fireTime.ToString()}});
    // Must come after TakeId and the insertion, so that the file holds both the new reminder and
    // the advanced counter.
    Save();
    return id;
}

void FileNotifications::Cancel(int id) {
    if (engine::Trace::enabled()) engine::Trace::Record("notification", {{"op", "cancel"}, {"id", id}});
    // The trace notes every request, but an id that is not pending leaves the file alone.
    if (_pending.erase(id) > 0) Save();
}

void FileNotifications::CancelAll() {
    // The id counter is kept, so later reminders do not start again from 1.
    _pending.clear();
    Save();
}

// Returns copies, so a caller may cancel reminders while walking the result.
std::vector<Scheduled> FileNotifications::pending() const {
    std::vector<Scheduled> out;
    for (auto& [id, n] : _pending) out.push_back(Scheduled{id, n});
    return out;
}

}  // namespace platform::notifications
