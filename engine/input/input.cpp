#include "engine/input/input.hpp"

#include <deque>

namespace engine {
namespace {
struct Change {
    enum Kind { Down, Up, Move } kind;
    Vector2 position;
};

struct State {
    std::deque<Change> queue;
    bool held = false, down = false, up = false;
    Vector2 position{0};
};
State& S() {
    static State s;
    return s;
}

struct ScreenState {
    int width = 1080, height = 1920;
    float dpi = 160;
};
ScreenState& Scr() {
    static ScreenState s;
    return s;
}
}  // namespace

bool Input::GetPointerDown() { return S().down; }
bool Input::GetPointer() { return S().held; }
bool Input::GetPointerUp() { return S().up; }
Vector2 Input::pointerPosition() { return S().position; }
Vector2 Input::pointerScreenPosition() {
    return {S().position.x * static_cast<float>(Screen::width()), S().position.y * static_cast<float>(Screen::height())};
}

void Input::FeedPointer(bool down, const Vector2& viewportPosition) {
    S().queue.push_back({down ? Change::Down : Change::Up, viewportPosition});
}

void Input::FeedPointerMove(const Vector2& viewportPosition) { S().queue.push_back({Change::Move, viewportPosition}); }

void Input::BeginFrame() {
    State& s = S();
    s.down = s.up = false;
    // Apply changes in order until the pointer would change state a second time this frame; the
    // rest waits for the next frame, so a quick tap reads as down now and up next frame.
    bool changed = false;
    while (!s.queue.empty()) {
        const Change c = s.queue.front();
        if (c.kind != Change::Move) {
            bool toDown = c.kind == Change::Down;
            if (toDown == s.held) {  // no change of state (a repeated press or release)
                s.queue.pop_front();
                s.position = c.position;
                continue;
            }
            if (changed) break;
            changed = true;
            s.held = toDown;
            (toDown ? s.down : s.up) = true;
        }
        s.position = c.position;
        s.queue.pop_front();
    }
}

void Input::Reset() {
    S() = State{};
}

int Screen::width() { return Scr().width; }
int Screen::height() { return Scr().height; }
float Screen::dpi() { return Scr().dpi; }
void Screen::SetSize(int width, int height, float dpi) {
    ScreenState& s = Scr();
    s.width = width > 0 ? width : 1;
    s.height = height > 0 ? height : 1;
    s.dpi = dpi > 0 ? dpi : 160.0f;
}

}  // namespace engine
