/*
 * Saves the renderer's pixels as a PNG, either at once or at scheduled game times. The schedule
 * keeps its shots sorted by time, so OnFrameEnd only has to look at the front of the list.
 * AddArgument turns text into a time and a file and hands them to Add.
 */
#include "engine/render/screenshot.hpp"

#include <algorithm>
#include <charconv>

#include "engine/core/from_chars.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/io/image_io.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

bool SaveScreenshot(const std::filesystem::path& path) {
    Renderer& r = Renderer::Get();
    auto image = r.ReadPixels();
    if (!image) {
        Log::Error("[render] no screenshot {}: the {} renderer has no pixels", path.string(), r.name());
        return false;
    }
    if (!WritePng(path, *image)) return false;
    Log::Info("[render] screenshot {} ({}x{})", path.string(), image->width, image->height);
    return true;
}

void ScreenshotSchedule::Add(double time, std::filesystem::path file) {
    _shots.push_back({time, std::move(file)});
    // The stable sort keeps shots with equal times in the order they were added.
    std::stable_sort(_shots.begin(), _shots.end(), [](const Shot& a, const Shot& b) { return a.time < b.time; });
}

bool ScreenshotSchedule::AddArgument(const std::string& text) {
    // Splits at the first colon, so the file part may contain more: "2.5:a:b.png" gives 2.5 and
    // "a:b.png".
    auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    double t = 0;
    const char* first = text.data();
    const char* last = text.data() + colon;
    auto [ptr, ec] = engine::FromChars(first, last, t);
    // The number must fill everything before the colon, so "2x:a.png" is refused.
    if (ec != std::errc() || ptr != last || t < 0) return false;
    Add(t, text.substr(colon + 1));
    return true;
}

void ScreenshotSchedule::OnFrameEnd() {
    // Takes every shot that is due, so a long frame can write several files of the same picture. A
    // shot is removed even if saving failed, and is not tried again.
    while (!_shots.empty() && static_cast<double>(Time::time()) >= _shots.front().time) {
        SaveScreenshot(_shots.front().file);
        _shots.erase(_shots.begin());
    }
}

}  // namespace engine
