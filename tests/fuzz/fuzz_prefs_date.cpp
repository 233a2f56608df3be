// Dates stored as prefs text ("first_play_date", daily rewards) are read back by parsing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/clock.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto when = engine::DateTime::Parse(text)) {
        // What parses prints back to a form that parses to the same moment.
        auto again = engine::DateTime::Parse(when->ToString());
        if (!again || again->ToString() != when->ToString()) __builtin_trap();
        (void)when->AddDays(1.5);
    }
    return 0;
}
