/*
 * Holds the one battle link of the process in a function-local static, created empty on first use.
 */
#include "game/fighter/battle_link.hpp"

#include "engine/core/object.hpp"

namespace gameplay {
namespace {
engine::Ref<IBattle>& Link() {
    static engine::Ref<IBattle> link;
    return link;
}
}  // namespace

IBattle* IBattle::Current() { return Link().get(); }
void IBattle::SetCurrent(IBattle* battle) { Link() = engine::Ref<IBattle>(battle); }

}  // namespace gameplay
