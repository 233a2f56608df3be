#pragma once
// The built-in player handles that stand in for other players: the opponents' names in a battle,
// the neighbours on the ranking screen and the name in the return reminder. It lives with the
// flow, which draws the opponents' names, so the HUD and the flow share it without a cycle.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"

namespace gameplay::utils {

class Utils {
public:
    static constexpr int kNameCount = 50;

    static const std::vector<std::string>& names() {
        // Filled on first use; 50 distinct nicknames of 3 to 12 letters, a digit here and there.
        static const std::vector<std::string> _names = {
            "Zyphor",   "KiraBlaze", "Drax",      "Nov4",      "ShadowFox", "Pixl",     "MoonRider", "Trex",
            "Vortexx",  "LunaByte",  "Grimm",     "Sk8rBoi",   "Jinx",      "Blitzer",  "NeoKai",    "Rogu3",
            "AceHawk",  "Frosty",    "Kobalt",    "ZeroDay",   "Mav3rick",  "Echo",     "Sparky",    "Noxus",
            "TitanX",   "Wisp",      "Razz",      "BoltRun",   "Quill",     "VenomKid", "Orbit",     "Hex4",
            "Dusk",     "Rumble",    "CyanWolf",  "Yeti",      "Flick",     "GhostPaw", "Nimbus",    "Krypt0",
            "Sable",    "TurboCat",  "Vex",       "IronLeaf",  "Pyro",      "Ziggy",    "Nebula",    "Scout7",
            "BrawlKing", "Whisk"};
        return _names;
    }

    // One handle drawn uniformly; repeats are possible.
    static std::string GetRandomName() { return names()[engine::Random::Range(0, kNameCount)]; }

    // `count` distinct handles. More than there are gives every handle once and says so.
    static std::vector<std::string> GetRandomName(int count) {
        if (count > kNameCount) {
            engine::Log::Warning("[gameplay] {} distinct handles asked for, only {} exist", count, kNameCount);
            count = kNameCount;
        }
        std::vector<std::string> out;
        if (count <= 0) return out;
        const std::vector<int> order = GenerateRandomNumber(kNameCount);
        out.reserve(count);
        for (int i = 0; i < count; ++i) out.push_back(names()[order[i]]);
        return out;
    }

    // 0 .. n-1 in random order: each position i swaps with one drawn from i .. n-1.
    static std::vector<int> GenerateRandomNumber(int n) {
        std::vector<int> order;
        if (n <= 0) return order;
        order.reserve(n);
        for (int i = 0; i < n; ++i) order.push_back(i);
        for (int i = 0; i < n; ++i) std::swap(order[i], order[engine::Random::Range(i, n)]);
        return order;
    }
};

}  // namespace gameplay::utils
