// Rich text from any source (names, prefs, remote values) parses into bounded styles.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/ui/rich_text.hpp"

// Parses the input once, then traps on a style size outside 0 to 1000 or an element whose style
// index has no entry. Plain text is extracted last, for its own sake.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetConsole(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::RichText rt = engine::ParseRichText(text, 40);
    // NaN fails both range comparisons, so finiteness needs its own test.
    for (const auto& style : rt.styles)
        if (!std::isfinite(style.size) || style.size < 0 || style.size > 1000) __builtin_trap();
    for (const auto& e : rt.elements)
        if (e.style < 0 || static_cast<std::size_t>(e.style) >= rt.styles.size()) __builtin_trap();
    (void)rt.PlainText();
    return 0;
}
