#pragma once
// Shuffles of the service framework: for each position from the first, swap it with a position
// drawn uniformly from it to the last (Fisher-Yates), drawing through the engine's Random so a
// seeded run shuffles the same way.
#include <span>
#include <string>

namespace orvane::utilz {

class Utilz {
public:
    static void ShuffleArray(std::span<int> values);
    static void ShuffleArray(std::span<std::string> values);
};

}  // namespace orvane::utilz
