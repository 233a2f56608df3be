#pragma once
// The on-screen log: the latest lines of the engine log over the game, for testers without a
// console. It keeps the last m_Lines lines, each as "> " and the message, and shows them in its
// text box on a half-transparent background. It lives for the whole run.
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/color.hpp"

namespace engine {
class Text;
class Texture;
class UIImage;
}  // namespace engine

namespace orvane::utilz {

class OnScreenLog : public engine::Component {
public:
    engine::Ref<engine::Text> _textBox;
    std::deque<std::string> myLogQueue;
    std::shared_ptr<engine::Texture> bg;
    int m_fontSize = 20;
    float m_bgAlpha = 0.5f;
    int m_Lines = 15;

    // Builds the log's canvas, background and text box, kept across scene changes.
    static OnScreenLog& Create();

    // A width x height texture of colour `col` at the log's background alpha.
    std::shared_ptr<engine::Texture> MakeTex(int width, int height, engine::Color col) const;

    // Appends one message (and, for an exception, its stack trace as a further line).
    void HandleLog(std::string_view message, std::string_view stackTrace = {});
    // What the text box shows: a line break, then the lines joined by line breaks.
    std::string Shown() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Trim();
    engine::Ref<engine::UIImage> _background;
    // Log lines may come from any thread; they are queued here under the lock and the text box is
    // refreshed on the main thread.
    mutable std::mutex _mutex;
    bool _changed = false;
    std::uint64_t _token = 0;
};

}  // namespace orvane::utilz
