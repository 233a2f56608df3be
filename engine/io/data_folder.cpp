#include "engine/io/data_folder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/core/log.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct State {
    std::mutex mutex;
    fs::path folder;
    bool chosen = false;
};
State& S() {
    static State s;
    return s;
}

// Creating the folder is not enough: a read-only mount or a folder owned by someone else only
// shows itself when a file is made in it.
bool CheckWritable(const fs::path& folder, std::string& why) {
    fs::path probe = folder / fmt::format(".write-test-{}", ::getpid());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = ::write(fd, "x", 1) == 1;
    if (!ok) why = std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return ok;
}

}  // namespace

fs::path DataFolder::Default() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "slingbrawl";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/slingbrawl";
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    return (ec ? fs::path(".") : here) / ".slingbrawl";
}

bool DataFolder::Set(const fs::path& folder) {
    if (folder.empty()) {
        Log::Error("the data folder cannot be an empty path");
        return false;
    }
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    if (ec) absolute = folder;
    absolute = absolute.lexically_normal();
    fs::create_directories(absolute, ec);
    if (ec || !fs::is_directory(absolute)) {
        Log::Error("cannot create the data folder {}: {}", absolute.string(),
                   ec ? ec.message() : std::string("a file is in the way"));
        return false;
    }
    std::string why;
    if (!CheckWritable(absolute, why)) {
        Log::Error("cannot write in the data folder {}: {}", absolute.string(), why);
        return false;
    }
    std::lock_guard lock(S().mutex);
    S().folder = absolute;
    S().chosen = true;
    return true;
}

const fs::path& DataFolder::path() {
    {
        std::lock_guard lock(S().mutex);
        if (S().chosen) return S().folder;
    }
    fs::path fallback = Default();
    if (!Set(fallback)) {
        // Keep the name so files fail to save with their own error lines instead of landing in
        // some other folder the player never chose.
        std::lock_guard lock(S().mutex);
        S().folder = fallback.lexically_normal();
        S().chosen = true;
    }
    std::lock_guard lock(S().mutex);
    return S().folder;
}

fs::path DataFolder::File(std::string_view name) {
    std::string_view rest = name;
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    fs::path relative = fs::path(rest).lexically_normal();
    bool bad = rest.empty() || rest.find('\0') != std::string_view::npos || relative.empty() ||
               relative == "." || relative.is_absolute();
    for (const auto& part : relative)
        if (part == "..") bad = true;
    if (bad) {
        Log::Warning("refused data file name '{}': it must name a file inside the data folder", name);
        return {};
    }
    return path() / relative;
}

void DataFolder::Reset() {
    std::lock_guard lock(S().mutex);
    S().folder.clear();
    S().chosen = false;
}

}  // namespace engine
