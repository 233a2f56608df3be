/*
 * Turns untrusted bytes into a JSON value or a one-line reason why not. ReadFile chains ReadText,
 * which pulls a bounded number of bytes from a descriptor, into Parse, which checks size and
 * emptiness, scans the raw text and then hands it to nlohmann::json. The scan has to come before
 * the parser: it stops over-deep nesting, and it finds the numbers that Parse swaps for null. No
 * state is kept between calls, and each failure leaves through the caller's error string and an
 * empty optional.
 */
#include "engine/io/json_reader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

// What ScanText hands to Parse. The huge entries are (offset, length) pairs in ascending order
// without overlap, which the splicing in Parse relies on. When tooDeepAt is set the scan ended
// there, so huge covers just the text before it.
struct Scan {
    int depth = 0;                                            // deepest nesting seen
    std::size_t tooDeepAt = std::string_view::npos;           // offset where the limit was passed
    std::vector<std::pair<std::size_t, std::size_t>> huge;   // number tokens beyond a double
};

// A loose test that also accepts malformed runs such as 1-2; ScanText leaves it to strtod to tell
// whether the whole run is one number.
bool NumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// One pass over the text outside strings: how deep it nests (the parser copes, but copying,
// comparing and printing a value recurse) and which numbers would overflow a double (the parser
// refuses the whole document for one of them).
Scan ScanText(std::string_view text, int maxDepth) {
    Scan s;
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // An escaped character is skipped whatever it is, so the quote in \" does not end the
            // string and brackets or digits after it are not counted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > s.depth) s.depth = depth;
            // With a limit of 64 the 65th open bracket trips this. Returning at once also ends the
            // work on text that is refused anyway.
            if (depth > maxDepth) {
                s.tooDeepAt = i;
                return s;
            }
        } else if (c == ']' || c == '}') {
            // Stray closers may take this below zero; the scan does not judge balance, the parser
            // does.
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i;
            bool exponentOrLong = false;
            while (end < text.size() && NumberChar(text[end])) {
                if (text[end] == 'e' || text[end] == 'E') exponentOrLong = true;
                ++end;
            }
            // Without an exponent a double overflows only past 309 digits.
            if (exponentOrLong || end - i > 300) {
                std::string token(text.substr(i, end - i));
                char* stop = nullptr;
                errno = 0;
                double v = std::strtod(token.c_str(), &stop);
                // strtod must have used the whole token, so 1e400 is recorded as infinite, while a
                // malformed 1e400-2 stays in the text for the parser to refuse.
                if (stop == token.c_str() + token.size() && !std::isfinite(v)) s.huge.emplace_back(i, end - i);
            }
            // The loop's own increment then lands on end. The first character passed NumberChar,
            // so end is at least i + 1 and this cannot step backwards.
            i = end - 1;
        }
    }
    return s;
}

std::string Where(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') ++line, column = 1;
        else ++column;
    }
    return fmt::format("line {}, column {}", line, column);
}

}  // namespace

std::optional<nlohmann::json> JsonReader::Parse(std::string_view text, std::string_view source, std::string& error,
                                                const JsonLimits& limits) {
    error.clear();
    if (text.size() > limits.maxBytes) {
        error = fmt::format("{}: larger than {} KB", source, limits.maxBytes / 1024);
        return std::nullopt;
    }
    // These four are the whitespace characters JSON allows; a zero-length text is caught here as
    // well.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        error = fmt::format("{}: empty", source);
        return std::nullopt;
    }
    const Scan scan = ScanText(text, limits.maxDepth);
    if (scan.tooDeepAt != std::string_view::npos) {
        error = fmt::format("{}: nested deeper than {} levels ({})", source, limits.maxDepth, Where(text, scan.tooDeepAt));
        return std::nullopt;
    }
    // Declared outside the block because text becomes a view of it and must stay valid through the
    // parse and the error handlers.
    std::string patched;
    if (!scan.huge.empty()) {
        std::size_t from = 0;
        for (auto [at, length] : scan.huge) {
            // Copies the stretch between the previous number and this one. For {"a":1e999,"b":2}
            // the entry is (5, 5): the first five bytes are copied, null is added, and copying
            // resumes at offset 10.
            patched.append(text.substr(from, at - from));
            patched.append("null");
            from = at + length;
        }
        patched.append(text.substr(from));
        text = patched;
    }
    try {
        // parse_error derives from the library's general exception, so its handler has to stand
        // first or the position would be lost. Its byte count starts at one, hence the step back
        // by one before Where.
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's own message quotes the bytes it choked on; the position is enough.
        error = fmt::format("{}: not valid JSON ({})", source, Where(text, e.byte > 0 ? e.byte - 1 : 0));
    } catch (const nlohmann::json::exception& e) {
        error = fmt::format("{}: not readable JSON (error {})", source, e.id);
    } catch (const std::bad_alloc&) {
        error = fmt::format("{}: too large to hold in memory", source);
    }
    return std::nullopt;
}

// Checks the descriptor it has opened rather than the path, so the type and size belong to the
// very file being read. A regular file over the limit is refused from its reported size; anything
// else is found out while reading.
std::optional<std::string> JsonReader::ReadText(const std::filesystem::path& file, std::size_t maxBytes,
                                                std::string& error) {
    error.clear();
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // An empty error is how callers tell a missing file from an unreadable one.
        if (errno != ENOENT) error = fmt::format("{}: cannot be read ({})", file.string(), std::strerror(errno));
        return std::nullopt;
    }
    struct stat st{};
    std::optional<std::string> out;
    if (::fstat(fd, &st) != 0) {
        error = fmt::format("{}: cannot be read ({})", file.string(), std::strerror(errno));
    } else if (S_ISDIR(st.st_mode)) {
        error = fmt::format("{}: is a folder, not a file", file.string());
    } else if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        error = fmt::format("{}: larger than {} KB", file.string(), maxBytes / 1024);
    } else {
        // Devices and pipes report no size: read one byte past the limit to tell.
        std::string text;
        // The spare byte lets the read that reports end of file happen without growing the buffer:
        // a 10-byte file gets 11 bytes, one read fills 10 and the next returns 0. Sources without
        // a size start at 64 KB, or less under a small limit.
        text.resize(S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) + 1 : std::min<std::size_t>(maxBytes + 1, 1u << 16));
        std::size_t used = 0;
        for (;;) {
            if (used == text.size()) {
                if (used > maxBytes) break;
                // Doubles up to one byte past the limit. With a limit of 100000 a pipe gets 65536
                // bytes, then 100001, and the check above stops the loop once that is full.
                text.resize(std::min(text.size() * 2, maxBytes + 1));
            }
            ssize_t n = ::read(fd, text.data() + used, text.size() - used);
            // A signal arriving before any data is not a failure, so the read is tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = fmt::format("{}: cannot be read ({})", file.string(), std::strerror(errno));
                break;
            }
            if (n == 0) break;
            used += static_cast<std::size_t>(n);
        }
        // A read error already reported keeps its message instead of being replaced by the size
        // one.
        if (error.empty() && used > maxBytes) error = fmt::format("{}: larger than {} KB", file.string(), maxBytes / 1024);
        if (error.empty()) {
            text.resize(used);
            out = std::move(text);
        }
    }
    ::close(fd);
    return out;
}

std::optional<nlohmann::json> JsonReader::ReadFile(const std::filesystem::path& file, std::string& error,
                                                   const JsonLimits& limits) {
    auto text = ReadText(file, limits.maxBytes, error);
    if (!text) return std::nullopt;
    // The size check in Parse repeats the limit that ReadText has already enforced.
    return Parse(*text, file.string(), error, limits);
}

// Goes by the stored type, not the numeric value: 1e2 is parsed as floating point and so is
// described as a number with a fraction. Binary and discarded values reach the default.
std::string_view JsonReader::KindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "a true/false value";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "a whole number";
        case nlohmann::json::value_t::number_float: return "a number with a fraction";
        default: return "not a JSON value";
    }
}

}  // namespace engine
