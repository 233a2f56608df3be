// Script files: any bytes are refused with a line number or give steps, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/automation/script_player.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto check = [](const std::string& action, const nlohmann::json& value, std::string& why) {
        if (action == "coins" && !value.is_number_integer()) why = "value";
        return why.empty();
    };
    auto script = app::ScriptPlayer::Parse(std::string(reinterpret_cast<const char*>(data), size), error, check);
    if (!script && error.rfind("script line ", 0) != 0) __builtin_trap();  // a refusal always names its line
    return 0;
}
