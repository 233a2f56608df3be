#pragma once
// GraphicRaycaster: marks a canvas whose graphics take touches. A canvas without one (and without
// one on a canvas above it) is display only: touches go through it to whatever lies below.
#include "engine/core/component.hpp"

namespace engine {

class GraphicRaycaster final : public Component {};

}  // namespace engine
