/*
 * Keeps the one link to the current battle and the wait that holds hazards back until it plays.
 */
#include "game/stage/stage_battle.hpp"

#include "engine/core/object.hpp"

namespace gameplay {
namespace {
engine::Ref<IStageBattle>& Link() {
    static engine::Ref<IStageBattle> link;
    return link;
}
}  // namespace

IStageBattle* IStageBattle::Current() { return Link().get(); }
void IStageBattle::SetCurrent(IStageBattle* battle) { Link() = engine::Ref<IStageBattle>(battle); }

engine::Routine WaitForBattle() {
    IStageBattle* now = IStageBattle::Current();
    if (!now || now->isPlay()) co_return;
    // Each check looks the battle up afresh, so a controller destroyed during the wait is not read
    // through the old pointer.
    co_await engine::WaitUntil([] {
        IStageBattle* battle = IStageBattle::Current();
        return !battle || battle->isPlay();
    });
}

}  // namespace gameplay
