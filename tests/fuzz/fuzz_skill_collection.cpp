// The skill collection file: whatever it holds, loading gives a usable collection and a file that
// loads again as the same collection.
#include <cstddef>
#include <cstdint>

#include "engine/core/log.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/resources.hpp"
#include "fuzz_file_support.hpp"
#include "game/progress/skill_manager.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Log::SetConsole(false);
        engine::Resources::SetRoots({SB_ASSETS_DIR});
        return engine::DataFolder::Set(fuzz::Folder());
    }();
    if (!ready) __builtin_trap();
    fuzz::WriteInput("skill_data.json", data, size);
    using gameplay::SkillManager;
    SkillManager::Load();
    if (SkillManager::totalSkills() != 24) __builtin_trap();
    for (const auto& s : SkillManager::skillList())
        if (s.count < 0) __builtin_trap();
    const std::string first = SkillManager::ToJson(*SkillManager::skillData);
    SkillManager::Load();
    if (SkillManager::ToJson(*SkillManager::skillData) != first) __builtin_trap();
    return 0;
}
