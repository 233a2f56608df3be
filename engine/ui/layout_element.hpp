#pragma once
// LayoutElement: overrides what a layout group reads from a child. Negative values are unset.
#include "engine/core/component.hpp"

namespace engine {

class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;  // the group leaves this child alone
    float preferredWidth = -1;
    float preferredHeight = -1;
};

}  // namespace engine
