/*
 * Copies single members of a JSON record into typed fields. Each Read looks the key up through
 * Find, returns quietly when it is absent, and writes the field only once the value has passed its
 * type test; otherwise Warn logs the record and key. Callers therefore set defaults before
 * reading.
 */
#include "game/progress/json_fields.hpp"

#include <limits>

#include "engine/core/log.hpp"

namespace gameplay::content {

namespace {
// A null result covers both a missing key and a `j` that is not an object. A key present with the
// value null is found, so it fails the type test and gets a warning.
const nlohmann::json* Find(const nlohmann::json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}
void Warn(const char* key, const char* what, std::string_view source) {
    engine::Log::Warning("[progress] {}: \"{}\" is not {}; keeping its default", source, key, what);
}
}  // namespace

void Read(const nlohmann::json& j, const char* key, int& out, std::string_view source) {
    const auto* v = Find(j, key);
    if (!v) return;
    // The unsigned test comes before the conversion to long long: 18446744073709551615 would turn
    // into -1 there and pass the range check below. A number written as 3.0 is a float to the
    // parser and is refused.
    if (v->is_number_integer() && !(v->is_number_unsigned() && v->get<unsigned long long>() > std::numeric_limits<int>::max())) {
        long long x = v->get<long long>();
        if (x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(x);
            return;
        }
    }
    Warn(key, "an int", source);
}

void Read(const nlohmann::json& j, const char* key, float& out, std::string_view source) {
    const auto* v = Find(j, key);
    if (!v) return;
    // Whole numbers are accepted too, so 2 reads as 2.0.
    if (v->is_number()) out = v->get<float>();
    else Warn(key, "a number", source);
}

void Read(const nlohmann::json& j, const char* key, bool& out, std::string_view source) {
    const auto* v = Find(j, key);
    if (!v) return;
    if (v->is_boolean()) out = v->get<bool>();
    else Warn(key, "true or false", source);
}

void Read(const nlohmann::json& j, const char* key, std::string& out, std::string_view source) {
    const auto* v = Find(j, key);
    if (!v) return;
    if (v->is_string()) out = v->get<std::string>();
    else Warn(key, "a text", source);
}

void Read(const nlohmann::json& j, const char* key, Color& out, std::string_view source) {
    const auto* v = Find(j, key);
    if (!v) return;
    // ReadColor assigns only after every component has passed, so a bad third component cannot
    // leave a half-changed colour.
    if (!ReadColor(*v, out)) Warn(key, "[r, g, b] or [r, g, b, a]", source);
}

void Read(const nlohmann::json& j, const char* key, engine::Vector3& out, std::string_view source) {
    const auto* v = Find(j, key);
    if (!v) return;
    // The size is tested before the elements are touched, since indexing past the end of a const
    // JSON array is undefined.
    if (v->is_array() && v->size() == 3 && (*v)[0].is_number() && (*v)[1].is_number() && (*v)[2].is_number())
        out = engine::Vector3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
    else Warn(key, "[x, y, z]", source);
}

void WarnRange(const char* key, int value, int maxValue, std::string_view source) {
    engine::Log::Warning("[progress] {}: \"{}\" = {} is not in 0..{}; keeping its default", source, key, value, maxValue);
}

}  // namespace gameplay::content
