#pragma once
// One row of the draw summary: a skill that gained copies, its bar filling from the copies before
// to the copies after, and on a level up the new level with "Pow +N" and the shorter cooldown.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "game/progress/skill_info.hpp"

namespace engine {
class GameObject;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace gameplay {

class UI_SkillCard;

class UI_SkillUpBar : public engine::Component {
public:
    static constexpr float kAnimationDelay = 0.2f;
    // A row that reaches the top level fills to this many copies (a full last bar).
    static constexpr int kMaxLevelCopies = 89;

    engine::Ref<UI_SkillCard> _card;
    engine::Ref<engine::Text> _txtName;
    engine::Ref<engine::UIImage> _bar;
    engine::Ref<engine::Text> _txtProgress;
    engine::Ref<engine::Text> _txtLevel;  // the level number; its parent is the level group
    engine::Ref<engine::GameObject> _lbMax;
    engine::Ref<engine::Text> _txtPow;
    engine::Ref<engine::Text> _txtLvUp;

    void SetSkill(const SkillInfo::LastUpdatedInfo& record);
    bool animating() const { return _anim.IsRunning(); }

    // A row of `width` under `parent` (the row template).
    static UI_SkillUpBar& Create(engine::Transform& parent, float width);

protected:
    void OnEnable() override;

private:
    void ShowBar(float count);
    void ShowLevel(int lv);
    engine::Routine Grow();
    engine::Routine Animate(SkillInfo::LastUpdatedInfo record);
    engine::RoutineHandle _anim;
};

}  // namespace gameplay
