#pragma once
// The primary pointer: the first touch or the left mouse button. Positions are in viewport units,
// (0, 0) at the bottom left and (1, 1) at the top right; screen positions are in pixels with the
// same origin. Backends (SDL, a script, a test) feed it; the frame loop latches it once a frame so
// that "pressed/released this frame" are stable for the whole frame.
#include "engine/core/math.hpp"

namespace engine {

class Input {
public:
    static bool GetPointerDown();  // went down this frame
    static bool GetPointer();      // is down
    static bool GetPointerUp();    // went up this frame
    static Vector2 pointerPosition();        // viewport units
    static Vector2 pointerScreenPosition();  // pixels

    // Feeding, from any backend, between frames. Several changes between two frames are kept in
    // order, so a press and release within one frame still reads as down this frame and up next.
    static void FeedPointer(bool down, const Vector2& viewportPosition);
    static void FeedPointerMove(const Vector2& viewportPosition);
    static void BeginFrame();  // called by the frame loop before anything reads input
    static void Reset();
};

// The size of what the game draws into, in pixels (the window's drawable size, or the headless
// resolution).
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetSize(int width, int height, float dpi = 160.0f);
};

}  // namespace engine
