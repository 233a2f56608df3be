#pragma once
// std::from_chars for numbers, with the same rules on every standard library. Older libc++ (the
// one the WebAssembly toolchain ships) has no floating-point from_chars; there the text is read by
// strtod (always the "C" locale there), held to from_chars's grammar: no leading blanks, no '+',
// no hexadecimal.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    if constexpr (std::is_floating_point_v<T>) {
        const char* digits = first != last && *first == '-' ? first + 1 : first;
        if (digits == last || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.' ||
                                *digits == 'i' || *digits == 'I' || *digits == 'n' || *digits == 'N'))
            return {first, std::errc::invalid_argument};
        std::string text(first, last);
        // "0x..." reads as the 0 in front of it, as from_chars does.
        if (digits + 1 < last && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
            text.resize(static_cast<std::size_t>(digits - first) + 1);
        char* end = nullptr;
        errno = 0;
        const double v = std::strtod(text.c_str(), &end);
        if (end == text.c_str()) return {first, std::errc::invalid_argument};
        const char* stop = first + (end - text.c_str());
        if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
        value = static_cast<T>(v);
        return {stop, std::errc()};
    } else {
        return std::from_chars(first, last, value);
    }
#else
    return std::from_chars(first, last, value);
#endif
}

}  // namespace engine
