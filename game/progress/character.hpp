#pragma once
// A fighter character: its pictures, its view template, its attack effect and its stat points on
// a scale of MaxStatPoint. Content ("Characters/" + name).
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.hpp"

namespace gameplay {

class Character {
public:
    std::string name;
    std::string iconSprite;       // resource path of the icon
    std::string iconSprite2;      // resource path of the second icon (battle bars)
    std::string playerCharacter;  // resource path of the character view template
    std::string attackEffect;     // resource path of the attack effect template
    engine::Vector3 ledgeGrabOffset{0, 0, 0};
    int hp = 4;
    int power = 4;
    int speed = 4;
    int shield = 4;
    int chargeSpeed = 4;
    int weight = 4;
    int skill = -1;  // skill id, -1 for none

    static constexpr int MaxStatPoint = 10;

    std::string resourcePath;  // where this character was read from

    static std::shared_ptr<const Character> Load(std::string_view resourcePath);
    static std::shared_ptr<Character> FromJson(const nlohmann::json& j, std::string_view source);
};

}  // namespace gameplay
