#pragma once
// Reading content records (colours, avatars, head items, characters): a missing member keeps the
// field's default quietly; a member of the wrong type keeps it too, with a warning naming the
// record, so one bad value in a data file never takes the rest of the record with it.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/progress/color.hpp"

namespace gameplay::content {

void Read(const nlohmann::json& j, const char* key, int& out, std::string_view source);
void Read(const nlohmann::json& j, const char* key, float& out, std::string_view source);
void Read(const nlohmann::json& j, const char* key, bool& out, std::string_view source);
void Read(const nlohmann::json& j, const char* key, std::string& out, std::string_view source);
void Read(const nlohmann::json& j, const char* key, Color& out, std::string_view source);
void Read(const nlohmann::json& j, const char* key, engine::Vector3& out, std::string_view source);
void WarnRange(const char* key, int value, int maxValue, std::string_view source);
// An enum stored as its number; values outside [0, maxValue] keep the default.
template <class E>
void ReadEnum(const nlohmann::json& j, const char* key, E& out, int maxValue, std::string_view source) {
    int v = static_cast<int>(out);
    Read(j, key, v, source);
    if (v >= 0 && v <= maxValue) out = static_cast<E>(v);
    else WarnRange(key, v, maxValue, source);
}

}  // namespace gameplay::content
