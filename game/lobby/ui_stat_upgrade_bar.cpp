/*
 * Shows and sells one upgrade step of the attack or defense stat. UpdateStat reads the level and
 * training bonus, works out both values and passes the price to SetCost, which also recolours it
 * against the balance. A press leads to UpStat, at once when coins pay for it or later from the
 * ad's callback; UpStat upgrades, saves, refreshes the labels and restarts the routines. While the
 * bar is enabled, CheckCoins keeps the price colour and the ad label in step with the balance.
 */
#include "game/lobby/ui_stat_upgrade_bar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/builtin_sounds.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/lobby/ui_info_bubble.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/stat_manager.hpp"
#include "game/services/adz.hpp"
#include "game/skill/skill_effects.hpp"

namespace gameplay {

namespace {
constexpr engine::Color kPriceShort{1, 0, 0, 1};
constexpr engine::Color kPriceOk{1, 1, 1, 1};

// Anything but Attack yields the defense value, so the caller has to check the stat first.
float TrainingExp(UI_StatUpgradeBar::Stat stat) {
    return stat == UI_StatUpgradeBar::Stat::Attack ? StatManager::trainingEXP_ATK() : StatManager::trainingEXP_DEF();
}
}  // namespace

std::string UI_StatUpgradeBar::CostText(int cost) {
    if (cost <= 0) return "FREE";
    return "<sprite index=0>" + engine::FormatThousands(cost);
}

// The info text and icon are read just once here, so they have to be set before Start runs.
void UI_StatUpgradeBar::Start() {
    if (_infoBubble) _infoBubble->SetTextInfo(info);
    if (img_icon && icon) img_icon->SetSprite(icon);
}

void UI_StatUpgradeBar::OnEnable() {
    // The remainder is the progress toward the next point: with a threshold of 100, an experience
    // of 250 fills the bar to 0.5.
    if ((stat == Stat::Attack || stat == Stat::Defense) && _trainingProcBar)
        _trainingProcBar->SetFillAmount(std::fmod(TrainingExp(stat), StatManager::traingingEXP_StatUp) /
                                        StatManager::traingingEXP_StatUp);
    UpdateStat();
    StartRoutine(CheckCoins());
}

void UI_StatUpgradeBar::OnDisable() { StopAllRoutines(); }

void UI_StatUpgradeBar::UpdateStat() {
    switch (stat) {
        case Stat::Attack:
            _lv = StatManager::lvAttack;
            _title = "ATTACK (LV" + std::to_string(_lv) + ")";
            // Five points per level plus the training bonus: level 3 with a bonus of 2 gives 17
            // now and 22 after the upgrade.
            _point = 5.0f * static_cast<float>(_lv) + StatManager::trainingStat_ATK();
            _nextPoint = StatManager::trainingStat_ATK() + 5.0f * static_cast<float>(_lv + 1);
            break;
        case Stat::Defense:
            _lv = StatManager::lvDefense;
            _title = "DEFENSE (LV" + std::to_string(_lv) + ")";
            _point = 5.0f * static_cast<float>(_lv) + StatManager::trainingStat_DEF();
            _nextPoint = StatManager::trainingStat_DEF() + 5.0f * static_cast<float>(_lv + 1);
            break;
        default:
            return;  // the other stats have no bar of their own
    }
    if (txt_title) txt_title->SetText(_title);
    if (txt_point) txt_point->SetText(std::to_string(static_cast<long long>(_point)));
    if (txt_next_point) txt_next_point->SetText(std::to_string(static_cast<long long>(_nextPoint)));
    if (txt_next_lv) txt_next_lv->SetText("LV" + std::to_string(_lv + 1));
    SetCost(StatManager::CalCost(_lv));
}

void UI_StatUpgradeBar::SetCost(int cost) {
    // A negative price would otherwise reach UseCoins as the amount to pay.
    _cost = std::max(cost, 0);
    if (txt_cost) txt_cost->SetText(CostText(_cost));
    UpdateUpgradeButton();
}

void UI_StatUpgradeBar::UpdateUpgradeButton() {
    // A balance equal to the price is enough.
    const bool shortOfCoins = CoinManager::totalCoins() < _cost;
    if (txt_cost) txt_cost->SetColor(shortOfCoins ? kPriceShort : kPriceOk);
    if (_lbUpByAd) _lbUpByAd->SetActive(shortOfCoins);
}

void UI_StatUpgradeBar::OnPressUpgrade() {
    if (stat != Stat::Attack && stat != Stat::Defense) return;
    // When the coins are refused, the press falls through to the rewarded ad.
    if (CoinManager::UseCoins(_cost, false)) {
        UpStat();
        return;
    }
    if (!orvane::adz::Adz::IsRewaredAdAvailable()) return;
    // The ad ends later, when the bar may no longer exist, so the callback holds a Ref it can test
    // instead of a bare pointer.
    engine::Ref<UI_StatUpgradeBar> self = this;
    orvane::adz::Adz::ShowRewaredAd([self](bool rewarded) {
        if (rewarded && self) self->UpStat();
    });
}

void UI_StatUpgradeBar::UpStat() {
    if (stat == Stat::Defense)
        StatManager::UpgradeDefense();
    else
        StatManager::UpgradeAttack();
    StatManager::Save();
    UpdateStat();
    // Cuts off a flash still running from the previous upgrade. This stops CheckCoins as well, so
    // it has to be started again below.
    StopAllRoutines();
    // An ad's callback can arrive while the bar is switched off. The upgrade still counts, but no
    // routine is started; OnEnable starts CheckCoins at the next showing.
    if (gameObject().activeInHierarchy()) {
        StartRoutine(UpgradeFlash());
        StartRoutine(CheckCoins());
    }
    SkillSound::Play(engine::sounds::kStatUp, kStatUpVolume);
}

void UI_StatUpgradeBar::ShowInfo() {
    if (_infoBubble) _infoBubble->Show();
}

engine::Routine UI_StatUpgradeBar::CheckCoins() {
    while (true) {
        UpdateUpgradeButton();
        // Waits in real time, so the check goes on while game time is stopped.
        co_await engine::WaitRealtime(kCheckCoinDelay);
    }
}

engine::Routine UI_StatUpgradeBar::UpgradeFlash() {
    // The first child is taken as the panel to pulse, so the order of the children matters.
    engine::Transform* panel = transform().childCount() > 0 ? transform().children()[0] : nullptr;
    if (!panel) co_return;
    engine::Vector3 panelTarget(1.03f, 1.03f, 1);
    panel->SetLocalScale(engine::Vector3(1));
    engine::Vector3 flashTarget(1);
    if (_upEffect) {
        _upEffect->gameObject().SetActive(true);
        // The effect starts flat and shoots up to a random size, 1 to 5 times wide and 2 to 5
        // times tall, while its green and alpha fade out together.
        _upEffect->transform().SetLocalScale({1, 0, 1});
        flashTarget = {engine::Random::Range(1.0f, 5.0f), engine::Random::Range(2.0f, 5.0f), 1};
    }
    for (float t = 0; t < 1;) {
        t += 1.5f * engine::Time::unscaledDeltaTime();
        const float k = std::min(t, 1.0f);
        panel->SetLocalScale(engine::Lerp(panel->localScale(), panelTarget, k));
        if (_upEffect) {
            _upEffect->transform().SetLocalScale(engine::Lerp(_upEffect->transform().localScale(), flashTarget, k));
            _upEffect->SetColor(engine::Color(0, 1 - t, 0, 1 - t));
        }
        co_await engine::NextFrame();
    }
    if (_upEffect) _upEffect->gameObject().SetActive(false);
    // The panel swells for about 0.67 seconds above and settles back here in 0.4, both in unscaled
    // time.
    for (float t = 0; t < 1;) {
        t += 2.5f * engine::Time::unscaledDeltaTime();
        panel->SetLocalScale(engine::Lerp(panel->localScale(), engine::Vector3(1), std::min(t, 1.0f)));
        co_await engine::NextFrame();
    }
    panel->SetLocalScale(engine::Vector3(1));
}

}  // namespace gameplay
