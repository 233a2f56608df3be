/*
 * Builds the lobby's notice dots and decides when each one lights. Attach makes a hidden dot and
 * stores the reasons it counts. On enabling, a dot clears its count and starts one delayed check
 * per reason, and a check that finds something calls Add, which raises the count and shows the
 * dot. RefreshAll runs the same cycle again for the dots in the shared list that are active. The
 * league baseline is static, so it outlives any single dot.
 */
#include "game/lobby/ui_notify_dot.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/progress/daily_reward_manager.hpp"
#include "game/progress/progress_hooks.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/services/adz.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

using orvane::adz::Adz;

namespace {
constexpr float kDotSize = 64;
}

// Holds raw pointers that own nothing, so a dot has to leave the list before it dies; OnDestroy
// sees to that.
std::vector<UI_NotifyDot*>& UI_NotifyDot::All() {
    static std::vector<UI_NotifyDot*> all;
    return all;
}

// A negative baseline makes the next newEQM dot to be enabled take the current top league as
// already seen.
void UI_NotifyDot::ResetState() { lastTopLeague = -1; }

UI_NotifyDot& UI_NotifyDot::Attach(engine::Transform& button, bool loginBonus, bool newEQM, bool skillFreeSpin,
                                   bool withNumber) {
    auto& go = engine::GameObject::Create("NotifyDot", &button);
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta({kDotSize, kDotSize});
    // On the corner, a little inside so it is not cut off at a screen edge.
    UIStyle::Place(rt, {1, 1}, {-6, -6}, {0.5f, 0.5f});
    auto& dot = UIStyle::Image("Dot", go.transform(), UIStyle::kRed, UIStyle::Disc(), {kDotSize, kDotSize});
    // The dot, its rim and its number ignore raycasts, so they do not cover the button's corner as
    // a touch target.
    dot.raycastTarget = false;
    auto& rim = UIStyle::Image("Rim", dot.transform(), UIStyle::kText, UIStyle::Ring(), {kDotSize, kDotSize});
    rim.raycastTarget = false;
    auto& count = UIStyle::Label("TxtCount", dot.transform(), "", UIStyle::kSmall, UIStyle::kText, true,
                                 engine::TextAnchor::MiddleCenter, {kDotSize, kDotSize});
    count.raycastTarget = false;
    // Only this child is hidden. The component goes on its parent, which stays active, so the
    // checks can still run while nothing is drawn.
    dot.gameObject().SetActive(false);
    auto& notify = go.AddComponent<UI_NotifyDot>();
    notify._dot = &dot.gameObject();
    notify._txtCount = &count;
    notify.loginBonus = loginBonus;
    notify.newEQM = newEQM;
    notify.skillFreeSpin = skillFreeSpin;
    notify.dotWithNumber = withNumber;
    return notify;
}

void UI_NotifyDot::DecorateLobby(engine::GameObject& lobbyUI) {
    // Paths under the interface's root, as LobbyNames has them from the scene root.
    auto find = [&lobbyUI](std::initializer_list<std::string_view> names) -> engine::Transform* {
        engine::Transform* t = &lobbyUI.transform();
        for (std::string_view name : names) {
            engine::Transform* next = nullptr;
            // The loop does not stop at the first match, so among children with the same name the
            // last one is taken.
            for (engine::Transform* c : t->children())
                if (c->gameObject().name() == name) next = c;
            // A missing step costs only this one dot; the caller skips it and goes on to the next
            // button.
            if (!next) {
                engine::Log::Warning("[lobby] no \"{}\" for a notice dot", name);
                return nullptr;
            }
            t = next;
        }
        return t;
    };
    if (auto* bonus = find({"BtnLoginBonus"})) Attach(*bonus, true, false, false, false);
    if (auto* shop = find({"Tabs", "BtnShop"})) Attach(*shop, false, true, false, false);
    if (auto* skill = find({"Tabs", "BtnSkill"})) Attach(*skill, false, false, true, true);
}

void UI_NotifyDot::RefreshAll() {
    // Works on a copy because OnEnable may append to the list, which would invalidate the
    // iteration.
    const std::vector<UI_NotifyDot*> dots = All();
    for (UI_NotifyDot* d : dots) {
        if (!d->gameObject().activeInHierarchy()) continue;
        // Disabling first stops checks still waiting out their delay; otherwise the old and the
        // new check could both add to the count.
        d->OnDisable();
        d->OnEnable();
    }
}

bool UI_NotifyDot::shown() const { return _dot && _dot->activeInHierarchy(); }

void UI_NotifyDot::OnEnable() {
    // Disabling does not unregister a dot, so every later enable finds it already listed and must
    // not add it twice.
    if (std::find(All().begin(), All().end(), this) == All().end()) All().push_back(this);
    _count = 0;
    if (_dot) _dot->SetActive(false);
    if (!Adz::ready()) return;
    if (loginBonus) StartRoutine(CheckLoginBonus());
    if (newEQM) {
        // With no baseline and a top league of 3, the baseline becomes 3 and the check finds no
        // rise. If the league is 4 at a later enable, the dot lights and 4 is stored, so the
        // enable after that leaves it dark.
        if (lastTopLeague < 0) lastTopLeague = RankManager::youTopLeague;
        StartRoutine(CheckNewEqm());
    }
    if (skillFreeSpin && DailyRewardManager::skillFreeSpinRemain() > 0) {
        engine::Log::Info("CheckForFreeSpinAval ");
        StartRoutine(CheckFreeSpin());
    }
}

void UI_NotifyDot::OnDisable() { StopAllRoutines(); }

void UI_NotifyDot::OnDestroy() { std::erase(All(), this); }

engine::Routine UI_NotifyDot::CheckLoginBonus() {
    co_await engine::Wait(dispDelay);
    if (ProgressHooks::RewardedAdAvailable() && DailyRewardManager::LoginRewardsAvailabe()) Add(1);
}

engine::Routine UI_NotifyDot::CheckNewEqm() {
    co_await engine::Wait(dispDelay);
    if (RankManager::youTopLeague > lastTopLeague) {
        lastTopLeague = RankManager::youTopLeague;
        Add(1);
    }
}

engine::Routine UI_NotifyDot::CheckFreeSpin() {
    co_await engine::Wait(dispDelay);
    // Read again after the delay, since the draws may have been used up in the meantime.
    const int remain = DailyRewardManager::skillFreeSpinRemain();
    if (remain > 0) {
        engine::Log::Info("CheckForFreeSpinAval yes");
        Add(remain);
    }
}

// Adds up across reasons: three free draws give 3, and another reason on the same dot would make
// it 4. The number is kept up to date even when dotWithNumber hides it.
void UI_NotifyDot::Add(int n) {
    _count += n;
    if (_txtCount) {
        _txtCount->SetText(std::to_string(_count));
        _txtCount->gameObject().SetActive(dotWithNumber);
    }
    if (_dot) _dot->SetActive(true);
}

}  // namespace gameplay
