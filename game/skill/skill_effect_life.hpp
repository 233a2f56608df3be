#pragma once
// SkillEffectLife: on the root of every skill effect. A one-shot effect goes `seconds` after it
// is shown: destroyed, or put back to sleep when it is a kept copy (SkillEffects). It also counts
// the uses of a kept copy, so that whoever held on to one use does not touch the next.
#include <cstdint>

#include "engine/core/component.hpp"
#include "game/skill/kept_copies.hpp"

namespace gameplay {

class SkillEffectLife : public engine::Component, public KeptCopies::Reusable {
public:
    float seconds = 0;  // 0: stays until its holder lets it go
    bool kept = false;

    std::uint32_t use() const { return _use; }
    void Rearm() override {
        ++_use;
        _parkAt = -1;
    }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::uint32_t _use = 0;
    float _parkAt = -1;
};

}  // namespace gameplay
