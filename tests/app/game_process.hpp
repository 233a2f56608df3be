#pragma once
// Runs the game binary as its own process, the way a player (or a desktop session) does: its
// output silenced, its exit code or the signal that ended it reported.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace app_test {

inline pid_t StartGame(const std::vector<std::string>& options, const std::vector<std::pair<std::string, std::string>>& env = {}) {
    std::vector<std::string> args{SB_GAME_BINARY, "--assets", SB_ASSETS_DIR};
    args.insert(args.end(), options.begin(), options.end());
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        if (!::getenv("SB_TEST_GAME_STDERR")) ::dup2(devnull, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// The exit code, or 128 + the signal that ended the game.
inline int WaitGame(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace app_test
