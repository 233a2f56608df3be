#pragma once
// The daily coin popup: once a day, when a rewarded advertisement is available, it offers a coin
// sum, or five times that for watching the video. Claiming either records the claim time the
// login bonus shares (so it blocks that for 24 hours too, the login day does not move) and the
// popup goes. The lobby switches it on after it starts and after each screen closes; the popup
// decides on enable whether to stay. Its close button leaves the day's claim open, so a player
// who would rather have the login bonus's day can still take that.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace gameplay {

class UI_DailyRewardsPopup : public engine::Component {
public:
    static constexpr int kAdMultiplier = 5;
    static constexpr float kPollSeconds = 1.0f;

    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::GameObject> _glow;
    engine::Ref<engine::Text> _txtCoinsMul;
    engine::Ref<engine::Text> _txtCoins;
    bool _claimed = false;
    int baseCoins = 500;

    void OnGetRewards();  // five-fold, after a rewarded advertisement
    void OnNoThanks();    // the single amount
    // Closes without claiming: the login bonus may take the day's claim instead.
    void OnLater();

    bool adPending() const { return _adPending; }

    // The "Lobby/DailyRewardPopup" template.
    static void Build(engine::GameObject& root);

protected:
    void OnEnable() override;

private:
    engine::Routine WaitForAd();
    void Finish();
    // Whether the shared claim is still open (the login bonus may have taken it meanwhile).
    bool StillDue();

    bool _adPending = false;
};

}  // namespace gameplay
