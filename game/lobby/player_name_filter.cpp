#include "game/lobby/player_name_filter.hpp"

#include "engine/ui/utf8.hpp"

namespace gameplay {

namespace {
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x00A0 || c == 0x3000; }

// Characters that draw nothing or reorder the text around them.
bool IsDropped(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) ||  // C0 and C1 controls, DEL
           (c >= 0x200B && c <= 0x200F) ||           // zero-width spaces and marks
           (c >= 0x2028 && c <= 0x202E) ||           // line/paragraph separators, bidi embeddings
           (c >= 0x2060 && c <= 0x206F) ||           // word joiner, bidi isolates, invisible operators
           c == 0xFEFF ||                            // byte-order mark
           c == 0xFFFD ||                            // what a malformed byte decodes to
           (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE007F);  // annotations, tags
}
}  // namespace

std::string PlayerNameFilter::Clean(std::string_view typed) {
    std::u32string out;
    bool pendingSpace = false;
    for (char32_t c : engine::utf8::Decode(typed)) {
        if (IsSpace(c)) {
            pendingSpace = !out.empty();
            continue;
        }
        if (IsDropped(c)) continue;
        if (c == U'<') c = 0x2039;  // single left-pointing angle quotation mark
        if (c == U'>') c = 0x203A;
        if (pendingSpace) {
            if (static_cast<int>(out.size()) + 1 >= kMaxLength) break;
            out.push_back(U' ');
            pendingSpace = false;
        }
        if (static_cast<int>(out.size()) >= kMaxLength) break;
        out.push_back(c);
    }
    return engine::utf8::Encode(out);
}

}  // namespace gameplay
