#pragma once
// The coin balance in a top bar: it counts up when coins arrive and shows a spend at once; a plus
// button and a pulsing free-coins offer appear while a rewarded ad is available; a purchase that
// fails for lack of coins opens the get-coin popup by itself.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace gameplay {

class UI_CoinPanel : public engine::Component {
public:
    static constexpr float kWaitRunText = 0.3f;
    static constexpr float kCountUpSpeed = 3;
    static constexpr float kOfferPollSeconds = 1;
    static constexpr float kOfferRecheckSeconds = 2;

    engine::Ref<engine::Text> _txt;
    engine::Ref<engine::Button> _btnPlus;
    engine::Ref<engine::GameObject> _getFreeCoinsPanel;
    std::string _getCoinPopup = "Lobby/GetCoinPopup";
    engine::Ref<engine::Text> _lbGetFreeCoins;
    engine::Ref<engine::CanvasGroup> _canvaslbFreeCoins;
    int getMoreCoinBase = 1000;

    void SetText(int v);
    void OnCoinChanged(int total);
    void GetMoreCoin();
    void GetRewardCoin();
    void ShowGetMoreCoin(bool show);
    void CheckGetMoreCoinAvailable();

    // Screens with no room under their top bar keep the plus button and leave the offer out.
    bool showOffer = true;

    // What the free-coins offer pays: the base times the player's league.
    int rewardCoins() const;
    bool isOfferShown() const;

    // A coin panel under `parent`: the balance pill ("CoinPanel": Icon, TxtCoins, BtnPlus) with the
    // free-coins offer ("BtnFreeCoins") under it. Place its RectTransform (pivot top right).
    static UI_CoinPanel& Create(engine::Transform& parent);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine CountUp(int from, int total);
    engine::Routine OfferCheck(float delay);
    void RestartOfferCheck(float delay);
    engine::RoutineHandle _doRunningText;
    engine::RoutineHandle _offerCheck;
    engine::Ref<engine::GameObject> _popup;  // the get-coin popup this panel opened, while it is up
    engine::Event<int>::Token _coinToken = 0;
    engine::Event<>::Token _notEnoughToken = 0;
};

}  // namespace gameplay
