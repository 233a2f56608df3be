#pragma once
// The view-projection of whichever camera is the main one, for world-space canvases that float
// over the arena (damage numbers, the heal flash). The identity when no camera is there yet.
#include "engine/core/math.hpp"

namespace gameplay {

engine::Matrix4 MainCameraViewProjection();

}  // namespace gameplay
