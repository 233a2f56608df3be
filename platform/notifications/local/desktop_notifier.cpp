/*
 * Finds notify-send in a list of folders and starts it once per reminder, without waiting for it
 * on the calling thread.
 */
#include "platform/notifications/local/desktop_notifier.hpp"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <vector>

extern char** environ;

namespace platform::notifications {

std::unique_ptr<NotifySend> NotifySend::Find(std::string_view pathList) {
    while (!pathList.empty()) {
        // "/usr/bin::/bin" yields "/usr/bin", then an empty entry that is skipped, then "/bin".
        // With no colon left, the rest is the last entry.
        auto colon = pathList.find(':');
        std::string_view dir = pathList.substr(0, colon);
        pathList = colon == std::string_view::npos ? std::string_view{} : pathList.substr(colon + 1);
        if (dir.empty() || dir.front() != '/') continue;  // relative entries depend on the working folder
        std::filesystem::path candidate = std::filesystem::path(dir) / "notify-send";
        std::error_code ec;
        // The error_code form makes an unreadable folder count as no match, where the other form
        // would throw.
        if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
            return std::make_unique<NotifySend>(candidate);
    }
    return nullptr;
}

bool NotifySend::Notify(const std::string& title, const std::string& text) {
    std::string program = _program.string();
    std::string app = "--app-name=slingbrawl";
    // Ends option parsing, so a title such as "-u" stays text.
    std::string endOfOptions = "--";
    std::string summary = title.empty() ? std::string("slingbrawl") : title;
    std::string body = text;
    // The array points into the strings above, so they must outlive the spawn call, and it has to
    // end with a null.
    std::vector<char*> argv{program.data(), app.data(), endOfOptions.data(), summary.data(), body.data(), nullptr};
    pid_t pid = 0;
    // Tells only whether the program started; its exit status is not looked at.
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Reap it in the background so a slow daemon never holds up the game.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so EINTR tries again; a child nobody waits for would
        // stay a zombie.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace platform::notifications
