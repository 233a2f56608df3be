#include "engine/ui/number_format.hpp"

namespace engine {

std::string FormatThousands(std::int64_t value) {
    // Work on the magnitude as unsigned so the most negative value does not overflow.
    bool negative = value < 0;
    std::uint64_t mag = negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(mag);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) out.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace engine
