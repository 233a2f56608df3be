#include "game/motion/set_active.hpp"

#include "engine/core/game_object.hpp"

void SetActive::OnEnable() {
    gameObject().SetActive(!setAs);
    // With setAs true the object has just switched itself off, and that is the whole job.
    if (gameObject().activeInHierarchy()) StartRoutine(Switch());
}

engine::Routine SetActive::Switch() {
    co_await engine::Wait(setTime);
    gameObject().SetActive(setAs);
}
