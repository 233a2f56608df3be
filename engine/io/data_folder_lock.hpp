#pragma once
// One running game per data folder: two games writing the same prefs and files would each keep
// their own copy in memory and overwrite the other's progress. The lock is the operating
// system's (flock on "slingbrawl.lock"), so it goes with the process however it ends: a game that
// was killed never leaves a stale lock behind.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "slingbrawl.lock";

    struct Refusal {
        bool inUse = false; // another process holds it (else the lock itself failed)
        pid_t holder = 0;   // the process that holds the folder, 0 when it cannot be told
        std::string why;    // a sentence for the player
    };

    // Takes the folder for this process, or says who has it (or why it cannot be locked).
    static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder, Refusal& refusal);

    DataFolderLock(DataFolderLock&& o) noexcept : _fd(o._fd) { o._fd = -1; }
    DataFolderLock& operator=(DataFolderLock&& o) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

}  // namespace engine
