/*
 * Keeps the palette of fighter colours and answers lookups and random picks from it. Awake makes
 * the first component the shared instance, keeps its object across scenes and loads the palette if
 * the scene gave none. Lookups go by colour id, while random picks shuffle list positions and then
 * filter by id.
 */
#include "game/progress/player_color_manager.hpp"

#include <algorithm>
#include <numeric>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/resources.hpp"

namespace gameplay {

void PlayerColorManager::Awake() {
    // A second manager removes its whole game object and returns before touching the shared
    // pointer or loading anything.
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    if (playerColors.empty()) LoadPalette();
}

void PlayerColorManager::OnDestroy() {
    // The test lets a duplicate be destroyed without clearing the pointer to the live manager.
    if (instance == this) instance = nullptr;
}

void PlayerColorManager::LoadPalette(std::string_view folder) {
    playerColors.clear();
    for (const auto& path : engine::Resources::List(folder))
        if (auto j = engine::Resources::LoadJson(path))
            if (auto c = SO_PlayerColor::FromJson(*j, path)) playerColors.push_back(std::move(c));
    // Sorting by id makes the palette order independent of the order in which files are listed;
    // entries with equal ids keep their listed order.
    std::stable_sort(playerColors.begin(), playerColors.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    if (playerColors.empty()) engine::Log::Warning("[progress] no colours under \"{}\"", folder);
}

// Returns the first match when ids repeat. Null entries are skipped, as a scene may fill the list
// itself.
std::shared_ptr<SO_PlayerColor> PlayerColorManager::GetPlayerColor(int id) const {
    for (const auto& c : playerColors)
        if (c && c->id == id) return c;
    return nullptr;
}

Color PlayerColorManager::GetColor(int id) const {
    if (auto c = GetPlayerColor(id)) return c->color;
    engine::Log::Warning("[progress] colour {} is not in the palette; using white", id);
    return Color(1, 1, 1, 1);
}

// Each position gets one random key, and sorting by key gives the order: keys 0.7, 0.1, 0.4 yield
// 1, 2, 0. The keys are drawn beforehand because a comparison that changed during the sort would
// be invalid. A call uses one random value per palette entry, whatever `len` is.
std::vector<std::shared_ptr<SO_PlayerColor>> PlayerColorManager::GetRandomPlayerColors(int len, int excludeID) const {
    const int n = static_cast<int>(playerColors.size());
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::vector<float> key(order.size());
    for (auto& k : key) k = engine::Random::value();
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key[a] < key[b]; });

    // The log shows list positions, not colour ids, and covers the whole order before filtering.
    std::string joined;
    for (std::size_t i = 0; i < order.size(); ++i) joined += (i ? "," : "") + std::to_string(order[i]);
    engine::Log::Info("{}", joined);

    std::vector<std::shared_ptr<SO_PlayerColor>> out;
    for (int idx : order) {
        // Tested before each pick, so a `len` of 0 or less gives an empty list.
        if (static_cast<int>(out.size()) >= len) break;
        const auto& c = playerColors[static_cast<std::size_t>(idx)];
        if (c && c->id != excludeID) out.push_back(c);
    }
    if (static_cast<int>(out.size()) < len)
        engine::Log::Warning("[progress] the palette has only {} colours besides {}; {} were asked for", out.size(),
                             excludeID, len);
    return out;
}

std::vector<Color> PlayerColorManager::GetRandomColors(int len, int excludeID) const {
    std::vector<Color> out;
    // No null test is needed here, because GetRandomPlayerColors leaves null entries out.
    for (const auto& c : GetRandomPlayerColors(len, excludeID)) out.push_back(c->color);
    return out;
}

}  // namespace gameplay
