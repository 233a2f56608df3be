/*
 * Plays battles with the real game behind the BattleRunner interface. MakeGameBattles finds the
 * assets, gives the process a temporary data folder and returns the runner that owns and later
 * deletes it. Each battle gets a new BattleSession, stepped until it leaves Starting and Playing.
 * League battles set up their own profile, while career battles use the one StartCareer made and
 * the career driver changes in between.
 */
#include "tools/sim/game/game_battles.hpp"

#include <stdlib.h>

#include "engine/core/log.hpp"
#include "engine/core/main_thread.hpp"
#include "engine/core/random.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/resources.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/progress/progress.hpp"
#include "tools/sim/career.hpp"
#include "tools/sim/game/battle_session.hpp"

#ifndef SB_SOURCE_ASSETS_DIR
#define SB_SOURCE_ASSETS_DIR ""
#endif
#ifndef SB_BUILD_ASSETS_DIR
#define SB_BUILD_ASSETS_DIR ""
#endif

namespace sim {
namespace fs = std::filesystem;
namespace {

class GameBattles final : public BattleRunner {
public:
    explicit GameBattles(fs::path dataDir) : _dataDir(std::move(dataDir)) {}
    ~GameBattles() override {
        std::error_code ec;
        // The error_code form reports a failure without throwing, which must not happen in a
        // destructor.
        fs::remove_all(_dataDir, ec);
    }
    const char* name() const override { return "game"; }

    BattleResult PlayLeagueBattle(const BattleSpec& spec) override {
        // The session is made before the profile, because its constructor seeds the generator the
        // loadout is drawn from.
        BattleSession session(spec.seed);
        BattleSession::SetUpLeagueProfile(spec);
        return Play(session, spec.index, spec.seed, spec.capSeconds);
    }

    void StartCareer(std::uint64_t seed) override {
        // No session exists yet, so the seed is set here for whatever the set-up draws; each
        // battle's session seeds again with its own.
        engine::Random::InitState(seed);
        Career::FreshProfile();
        gameplay::SkillManager::ResetState();
        gameplay::PlayerInfo::ResetState();
        gameplay::SkillManager::Load();
        gameplay::GamePlayManager::ResetState();
        // The first ranked battle comes after the tutorial, which a career does not play.
        gameplay::StatManager::playCount = 1;
    }

    BattleResult PlayCareerBattle(int index, std::uint64_t seed, float capSeconds) override {
        BattleSession session(seed);
        // The play count and the profile carry over from battle to battle; nothing is reset here,
        // or the career would lose its progress.
        gameplay::GamePlayManager::rankedPlayCount += 1;
        gameplay::GamePlayManager::SetRankedMode();
        return Play(session, index, seed, capSeconds);
    }

private:
    static BattleResult Play(BattleSession& session, int index, std::uint64_t seed, float cap) {
        session.Load();
        for (;;) {
            BattleSession::State st = session.Step(cap);
            if (st != BattleSession::State::Starting && st != BattleSession::State::Playing) break;
        }
        return session.Result(index, seed);
    }

    fs::path _dataDir;
};
}  // namespace

std::unique_ptr<BattleRunner> MakeGameBattles(const fs::path& assets, std::string& error) {
    std::vector<fs::path> roots;
    std::error_code ec;
    if (!assets.empty()) {
        // A folder that was asked for but is missing is an error; there is no fallback to the
        // built-in path, which is tried when none was given.
        if (!fs::is_directory(assets, ec)) {
            error = "the assets folder " + assets.string() + " does not exist";
            return nullptr;
        }
        roots.push_back(assets);
    } else if (fs::is_directory(SB_SOURCE_ASSETS_DIR, ec)) {
        roots.emplace_back(SB_SOURCE_ASSETS_DIR);
    } else {
        error = "cannot find the game's assets; give the folder with --assets DIR";
        return nullptr;
    }
    if (std::string(SB_BUILD_ASSETS_DIR).size() && fs::is_directory(SB_BUILD_ASSETS_DIR, ec))
        roots.emplace_back(SB_BUILD_ASSETS_DIR);
    engine::Resources::SetRoots(roots);

    // Whatever a battle writes (the skill collection, logs) goes to a folder of this process only.
    std::string pattern = (fs::temp_directory_path() / "slingbrawl-sim-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so from here on `pattern` holds the real
    // folder's path.
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a temporary data folder";
        return nullptr;
    }
    if (!engine::DataFolder::Set(pattern)) {
        error = "cannot use the temporary data folder " + pattern;
        return nullptr;
    }
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    // Makes the calling thread the engine's main thread, so the battles should be played on the
    // thread that made the runner.
    engine::MainThread::BindToThisThread();
    return std::make_unique<GameBattles>(fs::path(pattern));
}

BattleRunner& SharedGameBattles(const fs::path& assets, const char* who) {
    // Built once, on the first call; later calls get the same runner and their `assets` is
    // ignored. A failed set-up ends the process, so callers always receive a usable reference.
    static std::unique_ptr<BattleRunner> runner = [&] {
        std::string error;
        auto r = MakeGameBattles(assets, error);
        if (!r) {
            engine::Log::Error("{}: {}", who, error);
            std::abort();
        }
        return r;
    }();
    return *runner;
}

}  // namespace sim
