#pragma once
// The skill screen's first visit: an overlay whose one button makes the first ten-skill draw free.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace gameplay {

class LobbySkill;

class SkillGachaTutorial : public engine::Component {
public:
    static constexpr const char* kDrawButton = "BtnFreeDraw";

    engine::Ref<LobbySkill> _lobbySkill;

    void OnPressDraw();

protected:
    void OnEnable() override;
};

}  // namespace gameplay
