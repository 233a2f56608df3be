#pragma once
// RectMask2D: children are drawn (and take touches) only inside this object's rectangle; scroll
// list viewports use it. Clipping is to the rectangle's screen-aligned bounds.
#include "engine/core/component.hpp"

namespace engine {

class RectMask2D final : public Component {};

}  // namespace engine
