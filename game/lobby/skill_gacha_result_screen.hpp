#pragma once
// The ten cards of a draw: dealt from the bottom of the screen into a grid, shaken, then turned
// over by rarity (the rarer the brighter the glow), with a slowly turning light behind them.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace gameplay {

class SkillInfo;
class UI_SkillCard;

class SkillGachaResultScreen : public engine::Component {
public:
    static constexpr float kFirstCardDelay = 0.5f;
    static constexpr float kCardInterval = 0.03f;

    engine::Ref<engine::Transform> _cardContainer1;  // rarity 1 cards
    engine::Ref<engine::Transform> _cardContainer2;  // rarer cards, drawn over the others
    engine::Ref<engine::Transform> _gridGroup;       // the places the cards fly to, child i for card i
    engine::Ref<engine::Transform> _startPoint;      // where the cards come from
    engine::Ref<engine::Transform> _bgGlow;
    engine::Ref<engine::GameObject> _tapHint;
    float _rotateSpeed = 1;

    void ShowResult(const std::vector<SkillInfo*>& list);
    const std::vector<engine::Ref<UI_SkillCard>>& cards() const { return _cards; }
    // Whether every card has been turned over.
    bool allRevealed() const;

    // The screen under `parent` (the result screen's template), switched off until ShowResult.
    static SkillGachaResultScreen& Create(engine::Transform& parent);

protected:
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine Fly(engine::Ref<UI_SkillCard> card, int index, float delay);
    engine::Routine GrowGlow();

    std::vector<engine::Ref<UI_SkillCard>> _cards;
};

}  // namespace gameplay
