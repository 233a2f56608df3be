#pragma once
// The login bonus: pays the current day of the seven-day cycle, once or five times over after a
// rewarded advertisement, lists the skill cards a skill day brought, then stamps the day on the
// calendar (the stamp drops, the card shakes, and after day 7 a fresh calendar slides in). It
// closes itself at once when nothing is due. Whatever is tapped in whatever order, one claim pays
// once: the popup is claimed before anything is paid, and a claim made meanwhile elsewhere (the
// daily coin popup shares the claim time) stops it.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace gameplay {

class UI_LogingBonus : public engine::Component {
public:
    static constexpr int kDays = 7;
    static constexpr int kAdMultiplier = 5;

    engine::Ref<engine::GameObject> _main;      // the claim page
    engine::Ref<engine::GameObject> _summary;   // the calendar page
    engine::Ref<engine::GameObject> _summary2;  // the calendar's card (what shakes and slides)
    engine::Ref<engine::GameObject> _bg;
    engine::Ref<engine::GameObject> _btnClose;
    engine::Ref<engine::GameObject> _normalDisp;
    engine::Ref<engine::GameObject> _x5Disp;
    engine::Ref<engine::GameObject> _stamps;  // seven children, day 1 first
    engine::Ref<engine::GameObject> _skillUpSummaryScreen;
    engine::Ref<engine::Text> _txtDay;
    engine::Ref<engine::Text> _txtWarning;
    engine::Ref<engine::Text> _txtNext;
    engine::Ref<engine::GameObject> _summaryRows;
    int rewardDays = 1;
    bool _claimed = false;

    void OnPressNormal();
    void OnPressX5();
    void OnClose();
    // The summary screen's button: on to the calendar.
    void OnSummaryClosed();

    bool claimed() const { return _claimed; }
    bool adPending() const { return _adPending; }
    bool animating() const { return _calendar.IsRunning(); }

    // The picture of a day's reward (coins or skill cards with the amount), `mult` times over.
    static engine::GameObject& BuildRewardPicture(engine::Transform& parent, int day, int mult, float size);
    // The "Lobby/LoginBonus" template.
    static void Build(engine::GameObject& root);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Claim(int mult);
    void ShowSkillSummary();
    void StartCalendar();
    engine::Routine Calendar();
    // Why the stored cycle could not be trusted, or empty.
    static std::string StoredDataProblem();

    engine::RoutineHandle _calendar;
    engine::Vector3 _cardHome{0};
    engine::Vector3 _bgHome{0};
    bool _homesKnown = false;
    bool _adPending = false;
};

}  // namespace gameplay
