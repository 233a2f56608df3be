#pragma once
// A red dot on a lobby button that says something is waiting there: the login bonus, a head item
// newly available after a league rise, or free skill draws (with their number). Which reasons a
// dot counts is set per dot. It checks when it is switched on (a tab bar coming back switches its
// dots on again), a moment later, and only while the ad service is up.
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

class UI_NotifyDot : public engine::Component {
public:
    engine::Ref<engine::GameObject> _dot;
    engine::Ref<engine::Text> _txtCount;
    bool dotWithNumber = true;
    float dispDelay = 1.0f;
    bool loginBonus = false;
    bool newEQM = false;
    bool skillFreeSpin = false;
    int _count = 0;
    // The highest league seen in this run (memory only): a rise above it is news for the shop.
    static inline int lastTopLeague = -1;

    int count() const { return _count; }
    bool shown() const;

    // A dot in the top-right corner of `button`, counting the given reasons.
    static UI_NotifyDot& Attach(engine::Transform& button, bool loginBonus, bool newEQM, bool skillFreeSpin,
                                bool withNumber);
    // The lobby's dots: the calendar button (login bonus), the shop tab (a new head item) and the
    // skill tab (free draws, with their number).
    static void DecorateLobby(engine::GameObject& lobbyUI);
    // Every dot checks again (after a claim).
    static void RefreshAll();
    static void ResetState();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine CheckLoginBonus();
    engine::Routine CheckNewEqm();
    engine::Routine CheckFreeSpin();
    void Add(int n);

    static std::vector<UI_NotifyDot*>& All();
};

}  // namespace gameplay
