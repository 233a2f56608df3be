#pragma once
// The coin balance, the game's one currency. Loaded once at start-up and saved after every change.
#include <functional>

#include "engine/core/event.hpp"

namespace gameplay {

class CoinManager {
public:
    static int lastCoinChangedAmount() { return _lastCoinChangedAmount; }
    static int totalCoins() { return _totalCoins; }
    static inline engine::Event<int> onCoinUpdated;  // the new balance, after every change
    static inline engine::Event<> onNotEnoughCoins;

    static constexpr const char* key_totalCoins = "totalCoins";
    static constexpr int kStartCoins = 500;

    static void Load();
    static void Save();
    static bool UseCoins(int amount, bool notEnoughCoinsNotify);
    static void GetCoins(int amount, bool notify = true);
    // Shows a rewarded advertisement and grants `amount` (then calls `callback`) only when it was
    // watched to the end. Always true: the outcome arrives through the callback.
    static bool GetRewardCoins(int amount, std::function<void()> callback);

    static void ResetState();  // memory back to process start (tests)

private:
    static inline int _lastCoinChangedAmount = 0;
    static inline int _totalCoins = 0;
};

}  // namespace gameplay
