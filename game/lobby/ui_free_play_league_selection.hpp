#pragma once
// The free-play league picker: one card per league in a horizontal scroll list. Leagues the player
// has beaten start a free-play battle in that league; the others read "????" and do nothing.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
}  // namespace engine

namespace gameplay {

class UI_LeagueIcon;

class UI_FreePlayLeagueSelection : public engine::Component {
public:
    static constexpr float kStepPerLeague = 0.111f;
    static constexpr const char* kLockedName = "????";

    std::vector<engine::Ref<UI_LeagueIcon>> _icons;  // league k + 1 at index k
    engine::Ref<engine::ScrollRect> _scrollRect;
    float _scrollTo = 0.5f;
    bool _selected = false;
    bool _unlockAllLeauge = false;

    int _topLeague() const;
    bool IsPlayable(int league) const;
    void OnSelect(int league);
    void OnBack();

    // "Lobby/FreePlayLeagueSelection": title, the scroll list (cards "League1".."League10" under
    // Panel/Scroll/Viewport/Content) and BtnBack.
    static void Build(engine::GameObject& root);

protected:
    void Start() override;
    void OnEnable() override;

private:
    void SetUpIcons();
    void ScrollToLeague();
    bool _setUp = false;
};

}  // namespace gameplay
