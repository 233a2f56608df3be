#pragma once
// One row of the league table: place, avatar, name and rank points on a coloured bar, with a
// glow for first place.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/color.hpp"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
class UIImage;
}  // namespace engine

namespace gameplay {

namespace utils {

class UI_RankingListBar : public engine::Component {
public:
    engine::Ref<engine::Text> _txtRankNumber;
    engine::Ref<engine::Text> _txtName;
    engine::Ref<engine::Text> _txtRankPoints;
    engine::Ref<engine::UIImage> _avatarImage;
    engine::Ref<engine::UIImage> _bar;
    engine::Ref<engine::GameObject> _barEffect;

    void SetName(const std::string& name);
    void SetRank(int rank);
    void SetRankPoint(int points);
    void SetBarColor(const engine::Color& color);
    void SetAlpha(float alpha);
    void SetAvatar(int id);
    void ShowBarEffect();

    // What the row shows (for tests and the trace).
    int rank() const { return _rank; }
    int points() const { return _points; }
    const std::string& playerName() const { return _name; }
    int avatarID() const { return _avatar; }
    float alpha() const;

    static void Build(engine::GameObject& root);

private:
    engine::CanvasGroup* canvasGroup();
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    int _rank = 0;
    int _points = 0;
    int _avatar = 0;
    std::string _name;
};

}  // namespace utils
}  // namespace gameplay
