/*
 * Collects log lines in a queue and shows the latest of them in a text box. While enabled, the
 * component listens to the engine log; HandleLog queues each message and sets _changed, and the
 * next Update that finds the box active rewrites the text. Logging threads and the main thread
 * share the queue and the flag, so the methods here touch both only with _mutex held.
 */
#include "game/debug/on_screen_log.hpp"

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/texture.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_image.hpp"

namespace orvane::utilz {

constexpr int kSortingOrder = 31000;  // under the frame-rate read-out, over the game

OnScreenLog& OnScreenLog::Create() {
    engine::Canvas& canvas = engine::ui::CreateCanvas("OnScreenLog", kSortingOrder);
    return canvas.gameObject().AddComponent<OnScreenLog>();
}

std::shared_ptr<engine::Texture> OnScreenLog::MakeTex(int width, int height, engine::Color col) const {
    width = width > 0 ? width : 1;
    height = height > 0 ? height : 1;
    const engine::Color c = col.WithAlpha(m_bgAlpha);
    const std::uint32_t rgba = c.ToRGBA();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // Writes the packed colour's highest byte first, so the byte order in memory does not
        // depend on the machine.
        pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
        pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        pixels[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    return std::make_shared<engine::Texture>(width, height, std::move(pixels));
}

void OnScreenLog::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    engine::Log::Info("Started up logging.");
    // A band at the top, below the frame-rate read-out, just tall enough for the lines: the rest
    // of the game stays as bright as ever.
    auto& image = engine::ui::CreateImage("bg", transform());
    bg = MakeTex(2, 2, engine::Color::black);
    image.SetSprite(std::make_shared<engine::Sprite>(bg, engine::Rect{0, 0, 2, 2}));
    auto* rt = image.GetComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0.8f}, {1, 1});
    rt->Stretch({10, 0}, {-10, -40});
    // The band must not catch touches meant for the game under it.
    image.raycastTarget = false;
    _background = &image;
    auto& text = engine::ui::CreateText("log", image.transform(), "", static_cast<float>(m_fontSize));
    engine::ui::Fill(*text.GetComponent<engine::RectTransform>());
    text.SetRichText(false);  // log lines are shown as written, tags and all
    _textBox = &text;
}

void OnScreenLog::OnEnable() {
    // The handler captures this, so OnDisable has to remove it by the token kept here.
    _token = engine::Log::onLine().Add([this](engine::LogLevel, std::string_view text) { HandleLog(text); });
}

void OnScreenLog::OnDisable() {
    engine::Log::onLine().Remove(_token);
    _token = 0;
}

void OnScreenLog::HandleLog(std::string_view message, std::string_view stackTrace) {
    std::lock_guard lock(_mutex);
    myLogQueue.push_back("> " + std::string(message));
    if (!stackTrace.empty()) myLogQueue.push_back(std::string(stackTrace));
    Trim();
    _changed = true;
}

// The caller must hold _mutex, which is not recursive and so cannot be locked again here. With 15
// lines kept, a sixteenth drops the oldest; a stack trace counts as one line, and zero or less
// keeps none.
void OnScreenLog::Trim() {
    const std::size_t keep = m_Lines > 0 ? static_cast<std::size_t>(m_Lines) : 0;
    while (myLogQueue.size() > keep) myLogQueue.pop_front();
}

std::string OnScreenLog::Shown() const {
    std::lock_guard lock(_mutex);
    std::string out = "\n";
    for (std::size_t i = 0; i < myLogQueue.size(); ++i) {
        if (i) out += '\n';
        out += myLogQueue[i];
    }
    return out;
}

void OnScreenLog::Update() {
    engine::Text* box = _textBox.get();
    // Returning here leaves _changed set, so lines logged while the box is hidden appear once it
    // is shown.
    if (!box || !box->gameObject().activeInHierarchy()) return;
    {
        // The lock ends with this block because Shown takes it again. A line arriving in between
        // is already in that text and only causes one more refresh.
        std::lock_guard lock(_mutex);
        if (!_changed) return;
        _changed = false;
    }
    box->SetText(Shown());
}

}  // namespace orvane::utilz
