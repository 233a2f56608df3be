#pragma once
// One seat of the waiting-for-opponents screen: the fighter's figure in its colour, its name on a
// plate (one tint for the player, another for an opponent), its rank points, its head item and
// its avatar. An opponent's card stays hidden for a moment, as if the opponent were still joining.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/color.hpp"
#include "game/progress/color.hpp"

namespace engine {
class GameObject;
class Graphic;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace gameplay::utils {

class UI_WaitForOpponents_Card : public engine::Component {
public:
    engine::Ref<engine::GameObject> _card;
    engine::Ref<engine::Text> _txtName;
    engine::Ref<engine::Text> _txtPRank;
    // The figure's parts; "_BaseColor" of a mesh is the colour of a flat image here.
    std::vector<engine::Ref<engine::Graphic>> _rend;
    engine::Ref<engine::Transform> _eqmHead;
    engine::Ref<engine::UIImage> _nameMark;
    engine::Color _colorYou{0.20f, 0.62f, 1.00f};
    engine::Color _colorOpp{0.85f, 0.25f, 0.25f};
    engine::Ref<engine::UIImage> _avatar;

    // The figure in the fighter's colour, lifted toward white when it would be too dark to see
    // on the card's dark face (a black or navy fighter), so every figure stands out.
    void SetColor(const Color& color);
    static constexpr float kMinFigureLuminance = 0.4f;
    static engine::Color Legible(const engine::Color& c);
    void SetName(const std::string& name);
    void SetPRank(int rank);
    void SetEqm(int eqmID);
    void SetAvatar(int id);
    void StartWaitTimes(float sec);

    // Read back by the screen and by tests.
    Color figureColor() const;
    bool waiting() const { return _waiting.IsRunning(); }
    int shownEqm() const { return _eqmID; }

    // A card under `parent`, laid out in code.
    static UI_WaitForOpponents_Card& Create(engine::Transform& parent, int seat);

private:
    engine::Routine Wait(float sec);
    engine::RoutineHandle _waiting;
    int _eqmID = -1;
};

}  // namespace gameplay::utils
