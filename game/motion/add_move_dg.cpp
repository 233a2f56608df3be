/*
 * Puts the object at its start point and leaves the move to a tween, killed on disable.
 */
#include "game/motion/add_move_dg.hpp"

#include "engine/core/game_object.hpp"

void AddMoveDG::OnEnable() {
    transform().SetLocalPosition(from);
    _tween = engine::Tween::LocalMove(transform(), to, duration).SetEase(ease).SetUnscaledTime(unscaledTime);
}

void AddMoveDG::OnDisable() {
    if (_tween.valid()) _tween.Kill();
}
