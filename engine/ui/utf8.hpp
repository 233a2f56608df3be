#pragma once
// UTF-8 in and out for text: names typed by the player and labels with non-ASCII letters.
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Decodes; a malformed byte becomes U+FFFD and decoding goes on with the next byte.
std::u32string Decode(std::string_view text);
void Append(std::string& out, char32_t codepoint);
std::string Encode(std::u32string_view text);
std::size_t Length(std::string_view text);  // in code points

}  // namespace engine::utf8
