#pragma once
// The popup between a battle's end and the ranking screen. After a loss it first offers rank
// protection for an advertisement; then (after a win, or with protection) the coin reward, with
// a multiplier wheel the player may stop for an advertisement. It pays once and hands back to
// the battle 1.5 s later (free play: the lobby; ranked: the summary and the ranking screen).
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace gameplay {

class UI_BonusWheel;

class UI_RewardPopupOnBattleEnd : public engine::Component {
public:
    engine::Ref<engine::Text> _txtCoin;
    engine::Ref<engine::Text> _txtXCoins;
    engine::Ref<engine::GameObject> _rewardPanel;
    engine::Ref<engine::GameObject> _protectPanel;
    engine::Ref<engine::GameObject> _btnGetReward;
    engine::Ref<engine::GameObject> _btnNoThanks;
    engine::Ref<UI_BonusWheel> _bonusWheel;
    float displayDelay = 1.5f;
    bool _claimed = false;
    int _mult = 1;
    bool _watchedAd = false;
    int _protectStat = -1;

    static int _baseCoins();

    void Init();
    void ShowProtect();
    void OnProtect();
    void OnNoProtect();
    void ShowReward();
    void OnGetReward();
    void OnNoThanks();
    void OnMultChanged(int mult);
    void GetBonusRewards(bool re);
    void GetCoinsAndNext();
    // prefix, the inline coin icon and the amount with thousands separators (0 prints no digits).
    static std::string CoinsText(int amount, const std::string& prefix);
    static void SetTextCoins(engine::Text* text, int amount, const std::string& prefix);

    static void Build(engine::GameObject& root);

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine DisplayDelay(engine::Ref<engine::GameObject> display, float delay, bool thenShowReward);
    engine::Routine DelayNext(float delay);
    void Subscribe(bool on);
};

}  // namespace gameplay
