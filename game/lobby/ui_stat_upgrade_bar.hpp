#pragma once
// One upgradable stat on the stats screen: its level, the value now and after the upgrade, the
// price (red, with the "watch an ad" label, while the balance is short), the training progress
// toward the next training point, and the upgrade itself, paid in coins or by a rewarded ad.
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
class Sprite;
class Text;
class UIImage;
}  // namespace engine

namespace gameplay {

class UI_InfoBubble;

class UI_StatUpgradeBar : public engine::Component {
public:
    enum class Stat { Attack = 0, AttackPushPow = 1, Defense = 2, Weight = 3, Critical = 4, Stamina = 5 };

    static constexpr float kCheckCoinDelay = 1.0f;
    static constexpr float kStatUpVolume = 0.1f;

    engine::Ref<engine::UIImage> img_icon;
    engine::Ref<engine::Text> txt_title;
    engine::Ref<engine::Text> txt_point;
    engine::Ref<engine::Text> txt_next_point;
    engine::Ref<engine::Text> txt_next_lv;
    engine::Ref<engine::Text> txt_cost;
    engine::Ref<UI_InfoBubble> _infoBubble;
    engine::Ref<engine::UIImage> _upEffect;
    engine::Ref<engine::GameObject> _lbUpByAd;
    engine::Ref<engine::UIImage> _trainingProcBar;
    Stat stat = Stat::Attack;
    std::shared_ptr<engine::Sprite> icon;
    std::string info;

    void UpdateStat();
    void SetCost(int cost);
    void UpdateUpgradeButton();
    void OnPressUpgrade();
    void ShowInfo();

    int level() const { return _lv; }
    int cost() const { return _cost; }
    float point() const { return _point; }
    float nextPoint() const { return _nextPoint; }
    const std::string& title() const { return _title; }

    // The price as the bar shows it: "FREE", or the coin sprite and the price with thousands separators.
    static std::string CostText(int cost);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpStat();
    engine::Routine CheckCoins();
    engine::Routine UpgradeFlash();

    std::string _title;
    int _lv = 1;
    int _cost = 0;
    float _point = 0;
    float _nextPoint = 0;
};

}  // namespace gameplay
