#pragma once
// What a fighter asks of the running battle. The battle controller lives above the fighter (it
// creates fighters), so it implements this and publishes itself; outside a battle (the lobby,
// tests) there is none and the fighter acts as if no battle rules applied.
#include "engine/core/math.hpp"

namespace gameplay {

class IBattle {
public:
    virtual ~IBattle() = default;
    virtual bool isPlay() const = 0;
    virtual bool isGameOver() const = 0;
    // True when the point lies outside the arena's limits.
    virtual bool CheckOutOfStage(const engine::Vector3& position) const = 0;
    // Asked for when a hit throws a fighter on its last life out; true when the slow motion runs.
    virtual bool FinalBlow() = 0;

    // The live battle, or null. The implementer must be an engine object (a component), so the
    // link reads as null once it is destroyed even if it forgot to clear it.
    static IBattle* Current();
    static void SetCurrent(IBattle* battle);
};

}  // namespace gameplay
