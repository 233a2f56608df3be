#pragma once
// Hands a due reminder to the desktop's notification daemon through `notify-send`, when that
// program is on the PATH. It is started directly with a fixed argument list, never through a
// shell, so nothing in a reminder's text is ever read as a command or an option.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::notifications {

class IDesktopNotifier {
public:
    virtual ~IDesktopNotifier() = default;
    virtual bool Notify(const std::string& title, const std::string& text) = 0;
};

class NotifySend final : public IDesktopNotifier {
public:
    // Looks for an executable `notify-send` in the folders of `pathList` (colon-separated, like
    // $PATH); none when there is no such program.
    static std::unique_ptr<NotifySend> Find(std::string_view pathList);
    explicit NotifySend(std::filesystem::path program) : _program(std::move(program)) {}

    // Starts the program and returns; false when it could not be started.
    bool Notify(const std::string& title, const std::string& text) override;
    const std::filesystem::path& program() const { return _program; }

private:
    std::filesystem::path _program;
};

}  // namespace platform::notifications
