#pragma once
// A ranked battle left by closing the game must not be a free way out of a loss. While a ranked
// battle is open its loss is kept in the preferences store; the result the battle applies clears
// it. Found still there at the next start, it is settled as the loss it would have been: the rank
// points and the rank change, no coins.
#include <optional>
#include <string>

namespace gameplay {

class AbandonedBattle {
public:
    static constexpr const char* key_openBattleLoss = "open_ranked_battle_loss";

    // The battle is under way; `lossPoints` (0 or less) is what losing it costs.
    static void Open(int lossPoints);
    // The battle's own result has been applied (or it paid out a win): nothing to settle.
    static void Close();
    static bool isOpen();

    struct Settled {
        int points = 0;  // the rank points taken
        int fromRank = 0, toRank = 0;
        std::string message;  // one line for the player
    };
    // At start-up, after the rank record is loaded: settles a battle left open, if any.
    static std::optional<Settled> SettleAtStart();
};

}  // namespace gameplay
