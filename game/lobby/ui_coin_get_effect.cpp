/*
 * Listens for balance changes and turns each gain into a shower of coin pictures. CreateCoin
 * decides how many, TakeCoin supplies each from the pool, and one Fly routine per coin moves it
 * out, pauses, then brings it toward this object. A coin's active flag doubles as its pool state:
 * inactive means free. The pictures live on a canvas of their own, so OnDisable has to hide them
 * itself.
 */
#include "game/lobby/ui_coin_get_effect.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/flow/audio_manager.hpp"
#include "game/progress/coin_manager.hpp"

namespace gameplay {

namespace {
// Callers pass the current position as `from`, so each step covers a share of what is left, and
// the share grows as the fraction rises. The cap at 1 prevents overshooting on a long frame.
engine::Vector3 Toward(const engine::Vector3& from, const engine::Vector3& to, float fraction) {
    return from + (to - from) * std::min(fraction, 1.0f);
}
}  // namespace

void UI_CoinGetEffect::OnEnable() {
    _token = CoinManager::onCoinUpdated.Add([this](int total) { CreateCoin(total); });
    if (_imgCoin) _imgCoin->gameObject().SetActive(false);
    if (_wink) _wink->SetActive(false);
}

// The handler captures a bare `this`, so it must be removed here.
void UI_CoinGetEffect::OnDisable() {
    CoinManager::onCoinUpdated.Remove(_token);
    _token = 0;
    StopAllRoutines();
    // Coins caught mid-flight go back to the pool, hidden.
    for (auto& coin : _pool)
        if (coin) coin->SetActive(false);
    // The stopped routines never reach their own decrement, so the count is reset by hand.
    _flying = 0;
}

// Integer division, then the limits. With the defaults, 50 coins give 2, raised to 3; 250 give 10;
// 1000 give 40, cut to 20. A divider of zero or less counts as 1.
int UI_CoinGetEffect::CoinsFor(int amount) const {
    const int divider = std::max(coinsDivider, 1);
    return std::clamp(amount / divider, minCoins, maxCoins);
}

// Built on first use as a separate root object and kept; the sorting order is set again on each
// call.
engine::Canvas& UI_CoinGetEffect::OverlayCanvas() {
    if (!_canvas) {
        auto& go = engine::GameObject::Create(kCanvasName);
        go.AddComponent<engine::RectTransform>();
        auto& canvas = go.AddComponent<engine::Canvas>();
        go.AddComponent<engine::CanvasScaler>();
        _canvas = &canvas;
    }
    _canvas->SetSortingOrder(sortOrder);
    return *_canvas;
}

// Returns an inactive coin, pooled or new. The caller must activate it before asking for another,
// or it gets the same one again.
engine::GameObject* UI_CoinGetEffect::TakeCoin() {
    for (auto& coin : _pool)
        if (coin && !coin->activeSelf()) return coin.get();
    engine::Canvas& canvas = OverlayCanvas();
    auto& go = engine::GameObject::Create("coin", &canvas.transform());
    auto& rt = go.AddComponent<engine::RectTransform>();
    auto& img = go.AddComponent<engine::UIImage>();
    if (_imgCoin) {
        rt.SetSizeDelta(_imgCoin->rectTransform().sizeDelta());
        img.SetSprite(_imgCoin->sprite());
        img.SetColor(_imgCoin->color());
    } else {
        rt.SetSizeDelta({80, 80});
    }
    // Coins cross other widgets on their way and must not swallow taps.
    img.raycastTarget = false;
    go.SetActive(false);
    _pool.emplace_back(&go);
    return &go;
}

void UI_CoinGetEffect::CreateCoin(int /*total*/) {
    // The event carries the new total, so the gain is read from the manager. Spends and unchanged
    // balances fly nothing.
    const int change = CoinManager::lastCoinChangedAmount();
    if (change <= 0 || !gameObject().activeInHierarchy()) return;
    const int n = CoinsFor(change);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* coin = TakeCoin();
        coin->SetActive(true);  // taken: the next TakeCoin passes it by
        StartRoutine(Fly(coin));
    }
    // One drop sound for the whole shower, however many coins it has.
    if (AudioManager::Instance && _sfxCoinDrop) AudioManager::Instance->PlayOneShot(_sfxCoinDrop, _sfxVol);
}

engine::Routine UI_CoinGetEffect::Fly(engine::Ref<engine::GameObject> coin) {
    if (!coin) co_return;
    ++_flying;
    coin->SetActive(true);
    coin->transform().SetLocalEulerAngles({0, 0, engine::Random::Range(-10.0f, 10.0f)});
    coin->transform().SetLocalPosition(spawnPositionFrom);
    const engine::Vector2 d = engine::Random::insideUnitCircle() * coinSpread;
    const engine::Vector3 burst = spawnPositionFrom + engine::Vector3(d.x, d.y, 0);
    // The burst lasts about 0.1 s, as t gains 10 per second. The coin is tested after every wait
    // because it may have been destroyed meanwhile.
    for (float t = 0; t < 1; t += 10 * engine::Time::unscaledDeltaTime()) {
        coin->transform().SetLocalPosition(Toward(coin->transform().localPosition(), burst, t));
        co_await engine::NextFrame();
        if (!coin) co_return;
    }
    // Two possible pauses split the shower into two loose groups.
    co_await engine::WaitRealtime(engine::Random::value() < 0.5f ? wait1 : wait2);
    if (!coin) co_return;

    // A random pace spreads the flights out: at speed 5, s lies between 0.5 and 5, so the loop
    // below lasts from 0.5 s down to 0.05 s.
    const float s = engine::Random::Range(0.1f * speed, speed);
    for (float t = 0; t < 0.25f; t += s * engine::Time::unscaledDeltaTime()) {
        // Home is the counter, wherever it is now (in the overlay canvas's space).
        const engine::Vector3 home = coin->transform().parent()->InverseTransformPoint(transform().position());
        coin->transform().SetLocalPosition(Toward(coin->transform().localPosition(), home, t));
        co_await engine::NextFrame();
        if (!coin) co_return;
    }
    coin->SetActive(false);
    --_flying;
    if (AudioManager::Instance && _sfxCoinGet && engine::Random::value() < _sfxChance)
        AudioManager::Instance->PlayOneShot(_sfxCoinGet, _sfxVol, engine::Random::Range(0.9f, 1.0f));
    // Coins that finish while the sparkle is still up do not start a second one.
    if (_wink && !_wink->activeSelf()) StartRoutine(Sparkle());
}

// Starts at 60% of a random size and grows toward it for 0.1 s of real time, with the children
// scattered up to 80 units from the centre.
engine::Routine UI_CoinGetEffect::Sparkle() {
    engine::Ref<engine::GameObject> wink = _wink;
    wink->SetActive(true);
    const float k = engine::Random::Range(1.0f, 1.3f);
    const engine::Vector3 target(k, k, k);
    wink->transform().SetLocalScale(target * 0.6f);
    for (engine::Transform* child : wink->transform().children()) {
        const engine::Vector2 p = engine::Random::insideUnitCircle() * engine::Random::Range(70.0f, 80.0f);
        child->SetLocalPosition({p.x, p.y, 0});
    }
    for (float elapsed = 0; elapsed < 0.1f; elapsed += engine::Time::unscaledDeltaTime()) {
        if (!wink) co_return;
        wink->transform().SetLocalScale(Toward(wink->transform().localScale(), target, 5 * elapsed));
        co_await engine::NextFrame();
    }
    if (wink) wink->SetActive(false);
}

}  // namespace gameplay
