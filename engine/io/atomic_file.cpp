/*
 * Replaces files through a flushed temporary sibling and reads them back, setting damaged ones
 * aside. A write goes through a new file, a flush, a rename and a folder flush, in that order, and
 * the target name is touched only by the rename. Loading runs from LoadJsonFile through
 * ReadSaveFile to JsonReader; text that is too large or does not parse ends in MoveAside, and the
 * caller gets none. Calls share only the counter that numbers temporary files.
 */
#include "engine/io/atomic_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/io/json_reader.hpp"
#include "engine/io/durable_write.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

// write may take fewer bytes than offered, so each pass drops what was accepted: 10 bytes with 4
// taken leaves 6 for the next. On failure errno is left for the caller.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            // A signal arrived before anything was written, so the same bytes are offered again.
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A bare name such as "roster.json" has an empty parent, which open would reject; "." names the
// same folder.
fs::path FolderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

}  // namespace

bool WriteFileAtomic(const fs::path& file, std::string_view contents) {
    if (file.empty() || !file.has_filename()) {
        Log::Error("cannot write a file without a name: '{}'", file.string());
        return false;
    }
    const fs::path folder = FolderOf(file);
    // Unique per process and call, so two writers never share a temporary file.
    static std::atomic<unsigned> counter{0};
    // Beside the target, since rename cannot cross file systems.
    fs::path temp = folder / fmt::format(".{}.tmp-{}-{}", file.filename().string(), ::getpid(), ++counter);

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot write {}: {}", file.string(), std::strerror(errno));
        return false;
    }
    // The flush comes before the rename; otherwise the new name could reach the disk ahead of its
    // contents.
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    int err = errno;
    // close stands first so the descriptor is released even when the write failed.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error("cannot write {}: {}", file.string(), std::strerror(err));
        return false;
    }
    if (!SyncFolder(folder)) {
        // The new contents are in place; only their survival of a power loss is in doubt.
        Log::Warning("wrote {} but could not flush its folder: {}", file.string(), std::strerror(errno));
    }
    NoteDurableWrite();
    return true;
}

int RemoveStaleTempFiles(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // ".roster.json.tmp-412-3" gives tmp 12, rest "412-3" and pid 412; searching from the end
        // lets the file's own name contain ".tmp-".
        const auto tmp = name.rfind(".tmp-");
        if (name.size() < 2 || name[0] != '.' || tmp == std::string::npos || tmp == 0) continue;
        const std::string rest = name.substr(tmp + 5);  // "<pid>-<n>"
        const auto dash = rest.find('-');
        if (dash == std::string::npos || dash == 0 || dash + 1 >= rest.size() ||
            rest.find_first_not_of("0123456789-") != std::string::npos)
            continue;
        // strtol stops at the dash. Signal 0 delivers nothing and only asks whether the process
        // exists: ESRCH means it is gone, while EPERM means it runs under another user, so its
        // file stays.
        const long pid = std::strtol(rest.c_str(), nullptr, 10);
        // A writer still at work keeps its file: this process, or another one that runs.
        if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code rm;
        if (fs::remove(it->path(), rm)) ++removed;
    }
    if (removed > 0) Log::Info("removed {} unfinished temporary file(s) from {}", removed, folder.string());
    return removed;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::error_code ec;
    auto status = fs::status(file, ec);
    if (!fs::exists(status)) return std::nullopt;
    if (fs::is_directory(status)) {
        Log::Warning("cannot read {}: it is a folder", file.string());
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("cannot read {}: {}", file.string(), std::strerror(errno));
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file sets failbit on out but not badbit on in, so it comes back as an empty string,
    // not none.
    if (in.bad()) {
        Log::Warning("cannot read {}: read error", file.string());
        return std::nullopt;
    }
    return std::move(out).str();
}

fs::path AsideName(const fs::path& file) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path base = file;
    base += fmt::format(".corrupt-{}", stamp);
    fs::path name = base;
    // symlink_status does not follow links, so a dangling link counts as a taken name too.
    std::error_code ec;
    // A second damaged copy within the same second must not overwrite the first.
    for (int i = 2; fs::exists(fs::symlink_status(name, ec)); ++i) {
        // Starts from base again, so the third copy ends in "-3" and not "-2-3".
        name = base;
        name += fmt::format("-{}", i);
    }
    return name;
}

std::optional<fs::path> MoveAside(const fs::path& file, std::string_view why) {
    fs::path aside = AsideName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error("{} is damaged ({}) and could not be moved aside: {}", file.string(), why, ec.message());
        return std::nullopt;
    }
    SyncFolder(FolderOf(file));
    NoteDurableWrite();
    Log::Error("{} is damaged ({}); kept as {}", file.string(), why, aside.filename().string());
    return aside;
}

std::optional<std::string> ReadSaveFile(const fs::path& file) {
    const JsonLimits limits;
    std::string error;
    auto text = JsonReader::ReadText(file, limits.maxBytes, error);
    if (!text) {
        std::error_code ec;
        // Too large to be ours is damage; a file we may not read is left for the player to fix.
        if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) > limits.maxBytes)
            MoveAside(file, "it is larger than any file the game writes");
        else if (!error.empty())
            Log::Warning("{}", error);
    }
    return text;
}

std::optional<nlohmann::json> LoadJsonFile(const fs::path& file) {
    auto text = ReadSaveFile(file);
    if (!text) return std::nullopt;
    std::string error;
    auto json = JsonReader::Parse(*text, file.filename().string(), error);
    // The parser's message becomes the reason in the log; the caller gets none whether or not the
    // move succeeds.
    if (!json) MoveAside(file, error);
    return json;
}

}  // namespace engine
