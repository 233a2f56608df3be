#pragma once
// CanvasScaler: how big a canvas unit is on this screen. With the game's reference of 1080 x 1920
// and a match of 0.5 the scale is the geometric mean of the width and height ratios, so a layout
// made for a 9:16 phone keeps its proportions on taller and wider screens alike.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;  // 0 matches the width, 1 the height
    float scaleFactor = 1;            // ConstantPixelSize

    float ComputeScaleFactor(float screenWidth, float screenHeight) const;

private:
    // The last answer, for the same screen size and settings compared bit for bit.
    mutable float _memoIn[5] = {};
    mutable float _memoOut = 1;
    mutable bool _memoValid = false;
};

}  // namespace engine
