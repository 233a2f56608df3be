#pragma once
// AnimatorParameterId: an animator parameter's name with its hash worked out once, at compile
// time for a constant, so code that sets a parameter every frame does not hash its name each time.
//
//   static constexpr engine::AnimatorParameterId kIsGround{"IsGround"};
//   animator.SetBool(kIsGround, grounded);
#include <bit>
#include <cstdint>
#include <string_view>

namespace engine {

// FNV-1a over the name's bytes: Animator::StringToHash.
constexpr int AnimatorNameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return std::bit_cast<int>(h);
}

struct AnimatorParameterId {
    constexpr AnimatorParameterId(std::string_view n) : name(n), hash(AnimatorNameHash(n)) {}  // NOLINT: a name reads as its id
    std::string_view name;
    int hash;
};

}  // namespace engine
