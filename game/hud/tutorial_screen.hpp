#pragma once
// A small full-screen explanation panel (the skill and the skill-equipment tutorials): a
// picture, a few words and a button that closes it and runs the caller's action once.
#include <functional>

#include "engine/core/component.hpp"

namespace gameplay {

class TutorialScreen : public engine::Component {
public:
    std::function<void()> m_OnClose;

    void OnClose();

    // The two panels' templates: "Tutorials/ui_skill_clip" and "Tutorials/ui_skill_eqm_clip".
    static void Register();
};

}  // namespace gameplay
