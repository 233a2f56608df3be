#pragma once
// Screenshots: the last finished frame as a PNG, so a screen can be looked at without a person.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/system.hpp"

namespace engine {

// Writes the last finished frame of the current renderer. False (with an error line) when the
// renderer has no pixels (the null renderer of headless runs) or the file cannot be written.
bool SaveScreenshot(const std::filesystem::path& path);

// Takes screenshots at given game times (seconds): each once, at the end of the first frame whose
// game time reached it, after that frame was drawn.
class ScreenshotSchedule final : public System {
public:
    struct Shot {
        double time = 0;
        std::filesystem::path file;
    };
    void Add(double time, std::filesystem::path file);
    // "T:FILE" as the command line gives it; false for text that is not of that form.
    bool AddArgument(const std::string& text);
    std::size_t pending() const { return _shots.size(); }
    int order() const override { return 2000; }
    void OnFrameEnd() override;

private:
    std::vector<Shot> _shots;
};

}  // namespace engine
