#pragma once
// A skill's card: its icon in a frame of its rarity, its name, up to three stars, the "NEW" and
// "LV UP" labels, and a glow that covers the card until it is revealed. Boxes of the skill grid,
// the draw's result and the summary rows all show one.
#include <array>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/math.hpp"
#include "engine/core/color.hpp"

namespace engine {
class CanvasGroup;
class GameObject;
class Sprite;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace gameplay {

class UI_SkillCard : public engine::Component {
public:
    static constexpr float kRevealSeconds = 1.0f;
    static constexpr const char* kFramePath = "Skills/Card/frame_";  // + rarity (2, 3)
    static constexpr const char* kStarPath = "Skills/Card/star";
    static constexpr const char* kGlowPath = "Skills/Card/glow";

    engine::Ref<engine::UIImage> _icon;
    engine::Ref<engine::UIImage> _rarityFrame;
    engine::Ref<engine::Text> _txtName;
    engine::Ref<engine::GameObject> _lbNew;
    engine::Ref<engine::GameObject> _lbLvUp;
    std::array<engine::Ref<engine::GameObject>, 3> _stars;
    engine::Ref<engine::CanvasGroup> _glowEffect;  // two children: the rarity-2 and the rarity-3 light
    engine::Ref<engine::UIImage> _plate;           // the card's face, tinted by rarity
    std::array<engine::Color, 3> _rarityColors;
    std::array<std::shared_ptr<engine::Sprite>, 3> _raritySprites;

    void SetIcon(std::shared_ptr<engine::Sprite> icon);
    void SetSkillName(const std::string& name);
    void SetRarity(int rarity);
    void SetIsNew(bool isNew);
    void SetIsLvUp(bool isLvUp);
    int rarity() const { return _rarity; }
    bool isNew() const { return _isNew; }
    bool isLvUp() const { return _isLvUp; }
    // Whether the reveal has run (the stars are out).
    bool revealed() const;

    void Show();
    void HideCard();

    // A card of `size` under `parent` (the card template). Names: Glow, Plate, Icon, Frame, TxtName,
    // Stars/Star1..3, LbNew, LbLvUp.
    static UI_SkillCard& Create(engine::Transform& parent, engine::Vector2 size, bool withName = true);

private:
    engine::Routine Reveal();
    engine::RoutineHandle _reveal;
    int _rarity = 1;
    bool _isNew = false;
    bool _isLvUp = false;
};

}  // namespace gameplay
