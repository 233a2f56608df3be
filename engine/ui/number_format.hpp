#pragma once
// Numbers as the screens show them.
#include <cstdint>
#include <string>

namespace engine {

// Thousands separated by commas: 12345 -> "12,345", -1234567 -> "-1,234,567", 0 -> "0".
std::string FormatThousands(std::int64_t value);

}  // namespace engine
