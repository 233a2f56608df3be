// The mix as it leaves the game: a battle recorded through SDL's disk audio driver, as the sound
// card would receive it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/game_process.hpp"

namespace {
namespace fs = std::filesystem;

TEST(MixTest, AFourFighterBattleRecordedFromTheDeviceNeverReachesFullScale) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "sound plays only in a windowed run; no display here";
    const fs::path dir = fs::temp_directory_path() / ("sb-mix-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path raw = dir / "mix.raw", trace = dir / "trace.jsonl";
    // An AI plays the tutorial and into the first ranked battle (four fighters), stepped faster
    // than real time, so the sounds pile up more densely than in a person's game.
    const int code = app_test::WaitGame(app_test::StartGame(
        {"--fast", "--seed", "5", "--ai-player", "--data-dir", (dir / "data").string(), "--width", "135", "--height", "240",
         "--quit-after", "75", "--trace", trace.string()},
        // A windowed game built with the sanitizers would end on leak reports from the system's
        // D-Bus and GL libraries, which are not ours (the windowed test programs skip them too).
        {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw.string()}, {"ASAN_OPTIONS", "detect_leaks=0"}}));
    ASSERT_EQ(code, 0);

    std::ifstream events(trace);
    std::string line;
    bool fourFighters = false;
    while (std::getline(events, line))
        if (line.find("\"battle_start\"") != std::string::npos && line.find("\"AI3\"") != std::string::npos) fourFighters = true;
    ASSERT_TRUE(fourFighters) << "the recording must cover a four-fighter battle";

    std::ifstream in(raw, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::array<std::int16_t, 4096> block{};
    while (in.read(reinterpret_cast<char*>(block.data()), sizeof(block)) || in.gcount() > 0)
        samples.insert(samples.end(), block.begin(), block.begin() + in.gcount() / 2);
    ASSERT_GT(samples.size(), 44100u * 2 * 5) << "at least five seconds of sound";
    std::size_t clipped = 0, heard = 0;
    int peak = 0;
    for (std::int16_t s : samples) {
        if (s == 32767 || s == -32768) ++clipped;
        if (s > 1000 || s < -1000) ++heard;
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_EQ(clipped, 0u) << "peak " << peak;
    EXPECT_GT(heard, samples.size() / 20) << "the battle is heard at all";
    fs::remove_all(dir);
}

}  // namespace
