#include "engine/io/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

namespace engine {

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, Refusal& refusal) {
    refusal = {};
    const std::filesystem::path file = folder / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        refusal.why = fmt::format("cannot create the lock {}: {}", file.string(), std::strerror(errno));
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            refusal.inUse = true;
            // The holder wrote its process id when it took the lock.
            char text[32] = {};
            ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            long pid = n > 0 ? std::strtol(text, nullptr, 10) : 0;
            refusal.holder = pid > 0 ? static_cast<pid_t>(pid) : 0;
            refusal.why = refusal.holder ? fmt::format("the data folder {} is in use by another running game (process {})",
                                                       folder.string(), refusal.holder)
                                         : fmt::format("the data folder {} is in use by another running game", folder.string());
        } else {
            refusal.why = fmt::format("cannot lock {}: {}", file.string(), std::strerror(err));
        }
        ::close(fd);
        return std::nullopt;
    }
    const std::string pid = fmt::format("{}\n", ::getpid());
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock holds all the same; only the name of the holder is missing for the next one.
    }
    return DataFolderLock(fd);
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& o) noexcept {
    if (this != &o) {
        if (_fd >= 0) ::close(_fd);
        _fd = o._fd;
        o._fd = -1;
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    // Closing drops the lock; the file stays, empty of meaning, for the next start.
    if (_fd >= 0) ::close(_fd);
}

}  // namespace engine
