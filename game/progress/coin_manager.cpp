/*
 * Holds the coin balance in static memory and mirrors it to preferences. Load must run first,
 * since the balance is 0 until then. UseCoins and GetCoins follow one order: note the change,
 * update the balance, save, then raise onCoinUpdated, so a listener sees the finished state.
 */
#include "game/progress/coin_manager.hpp"

#include <limits>

#include "engine/core/log.hpp"
#include "engine/io/prefs.hpp"
#include "game/progress/progress_hooks.hpp"
#include "game/progress/saved_value.hpp"

namespace gameplay {

void CoinManager::Load() {
    // A negative balance cannot come from spending (it is checked); starting such a store at 0
    // rather than at the new-player 500 keeps a damaged value from paying out.
    _totalCoins = ReadIntInRange(key_totalCoins, kStartCoins, 0, std::numeric_limits<int>::max(), 0);
}

void CoinManager::Save() { engine::Prefs::SetInt(key_totalCoins, _totalCoins); }

// Spending exactly the whole balance is allowed and leaves 0. With 500 coins, a price of 750
// returns false and changes nothing. A negative amount is refused because subtracting it would add
// coins.
bool CoinManager::UseCoins(int amount, bool notEnoughCoinsNotify) {
    if (amount < 0) return false;
    if (_totalCoins < amount) {
        if (notEnoughCoinsNotify) onNotEnoughCoins.Raise();
        return false;
    }
    _lastCoinChangedAmount = -amount;
    _totalCoins -= amount;
    Save();
    onCoinUpdated.Raise(_totalCoins);
    return true;
}

void CoinManager::GetCoins(int amount, bool /*notify*/) {
    engine::Log::Info("GetCoins {}", amount);
    if (amount <= 0) return;
    _lastCoinChangedAmount = amount;
    _totalCoins = SaturatingAdd(_totalCoins, amount);
    Save();
    onCoinUpdated.Raise(_totalCoins);
}

// The coins are granted before `callback` runs, so the callback can read the new balance. An empty
// callback is allowed; calling one without the test would throw.
bool CoinManager::GetRewardCoins(int amount, std::function<void()> callback) {
    ProgressHooks::ShowRewardedAd([amount, callback = std::move(callback)](bool rewarded) {
        if (!rewarded) return;
        GetCoins(amount);
        if (callback) callback();
    });
    return true;
}

// The stored balance stays as it is, so Load brings it back. Listeners are dropped and must
// subscribe again.
void CoinManager::ResetState() {
    _lastCoinChangedAmount = 0;
    _totalCoins = 0;
    onCoinUpdated.Clear();
    onNotEnoughCoins.Clear();
}

}  // namespace gameplay
