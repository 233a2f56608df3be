#pragma once
// The battle's shared event hub: every fighter reports here, and sound, camera and HUD listen
// without learning which fighter raised the event.
#include "engine/core/event.hpp"

namespace gameplay::player {

class PlayerEvent {
public:
    static inline engine::Event<> DashStart;
    static inline engine::Event<float, bool> AttackHit;  // damage, critical
    static inline engine::Event<> AttackCrash;
    static inline engine::Event<> UseSkill;
    static inline engine::Event<float> OnKnocked;  // knocked time, seconds
    static inline engine::Event<> OnOut;
    static inline engine::Event<> OnBlowToDead;
    static inline engine::Event<> OnRespawn;
    static inline engine::Event<int, float> OnCombo;  // count, multiplier
    static inline engine::Event<> OnComboEnd;

    // The fighter whose event is being raised (its id; -1 outside a raise), for the listeners that
    // do want to know, such as the trace. A raise runs inside a From.
    static inline int raisedBy = -1;
    class From {
    public:
        explicit From(int fighter) : _previous(raisedBy) { raisedBy = fighter; }
        ~From() { raisedBy = _previous; }
        From(const From&) = delete;
        From& operator=(const From&) = delete;

    private:
        int _previous;
    };

    // The battle controller calls this when it goes away, so no listener of one battle sees the next.
    static void ClearAllEvents();
};

}  // namespace gameplay::player
