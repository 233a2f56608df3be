#pragma once

namespace gameplay {

// A fighter's combat values, made fresh for every request; the caller owns it.
struct Stats {
    float attack = 0;    // damage points of a normal hit
    float impact = 0;    // knock-back points of a normal hit
    float defense = 0;   // always 0 in what StatManager produces
    float weight = 0;    // weight; also the fighter's starting hp
    float critical = 0;  // critical damage bonus; always 0 in what StatManager produces
    float stamina = 0;   // stamina regeneration speed
};

}  // namespace gameplay
