#pragma once
// What every skill object is and what it offers its user.
namespace gameplay {

class Player;

// How a skill finds its way when used: the closest or a random other fighter, none (it stays on
// its user), or straight along the user's facing.
enum class SkillType { Closed = 0, Random = 1, Self = 2, NoTarget = 3 };

class ISkill {
public:
    virtual ~ISkill() = default;
    virtual void SetOwner(Player* player) = 0;
};

}  // namespace gameplay
