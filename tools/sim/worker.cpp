/*
 * Reads jobs as lines of JSON from one descriptor, plays them one after another and writes the
 * answers as lines to another. WorkerMain splits the input into lines and hands each parsed job to
 * RunJob, which plays it through the BattleRunner. Each battle is wrapped in Measured, which adds
 * its CPU time and log counts to the result. The begin line has to go out before a battle is
 * played and the done line after the job's results, because the reader tracks the worker by that
 * order.
 */
#include "tools/sim/worker.hpp"

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "engine/core/log.hpp"
#include "game/progress/rank_manager.hpp"
#include "tools/sim/career.hpp"

namespace sim {
namespace {
using nlohmann::json;

// Seeds travel as text because a JSON number read as a double is exact only up to 2^53; a plain
// number is accepted too. A missing or malformed seed throws, and RunJob turns that into a crashed
// result.
std::uint64_t SeedOf(const json& j) {
    const json& s = j.at("seed");
    return s.is_string() ? std::stoull(s.get<std::string>()) : s.get<std::uint64_t>();
}

// A pipe may take only part of the text, so it writes on from where the last call stopped. A
// signal that interrupts the call is not a failure.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Runs `play` with the CPU time and the log's warning and error lines of the battle counted.
template <class F>
BattleResult Measured(F&& play) {
    // The log's counts are running totals, so the battle's share is the difference: 7 before and 9
    // after means 2 warnings.
    const int warnings = engine::Log::Count(engine::LogLevel::Warning);
    const int errors = engine::Log::Count(engine::LogLevel::Error);
    const double cpu = ProcessCpuSeconds();
    BattleResult r = play();
    r.cpuSeconds = ProcessCpuSeconds() - cpu;
    r.logWarnings = engine::Log::Count(engine::LogLevel::Warning) - warnings;
    r.logErrors = engine::Log::Count(engine::LogLevel::Error) - errors;
    return r;
}
}  // namespace

// Covers all threads of the process and leaves out time spent sleeping or waiting, so it can
// differ from real time either way.
double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The keys must match those RunJob reads: for optional ones a misspelt key would silently become
// the default.
json BattleJob(int id, const BattleSpec& s) {
    return {{"job", id},          {"kind", "battle"},     {"index", s.index},
            {"seed", std::to_string(s.seed)},            {"league", s.league},
            {"fighters", s.fighters}, {"cap", s.capSeconds}, {"rank", s.rank},
            {"lv_attack", s.lvAttack}, {"lv_defense", s.lvDefense}};
}

// The seed here is the career's own; the battles' seeds are handed to RunJob's callbacks by
// Career::Run.
json CareerJob(int id, int career, std::uint64_t seed, int battles, float capSeconds) {
    return {{"job", id},     {"kind", "career"},      {"career", career}, {"seed", std::to_string(seed)},
            {"battles", battles}, {"cap", capSeconds}};
}

void RunJob(const json& job, BattleRunner& runner, const std::function<void(const json&)>& write) {
    const int id = job.value("job", -1);
    try {
        const std::string kind = job.at("kind").get<std::string>();
        if (kind == "battle") {
            BattleSpec s;
            // Index and seed are required and throw when absent, since a result could not be
            // traced without them; the other fields have defaults.
            s.index = job.at("index").get<int>();
            s.seed = SeedOf(job);
            s.league = job.value("league", 5);
            s.fighters = job.value("fighters", 4);
            s.capSeconds = job.value("cap", 300.0f);
            s.rank = job.value("rank", 50);
            s.lvAttack = job.value("lv_attack", 0);
            s.lvDefense = job.value("lv_defense", 0);
            // Written before playing, so that a crash or hang in the battle still leaves its index
            // and seed with the parent.
            write({{"begin", {{"index", s.index}, {"seed", std::to_string(s.seed)}, {"league", s.league}}}});
            BattleResult r = Measured([&] { return runner.PlayLeagueBattle(s); });
            write({{"result", ToJson(r)}});
        } else if (kind == "career") {
            const int career = job.at("career").get<int>();
            const std::uint64_t seed = SeedOf(job);
            const int battles = job.at("battles").get<int>();
            const float cap = job.value("cap", 300.0f);
            // The runner has to prepare its profile before the first battle reads from it.
            runner.StartCareer(seed);
            Career::Run(
                career, seed, battles,
                [&](int index, std::uint64_t battleSeed) {
                    return Measured([&] { return runner.PlayCareerBattle(index, battleSeed, cap); });
                },
                [&](int index, std::uint64_t battleSeed) {
                    // The league is read when the battle is announced, since it can change in the
                    // course of a career.
                    write({{"begin", {{"index", index}, {"seed", std::to_string(battleSeed)},
                                      {"league", gameplay::RankManager::youLeague()}, {"career", career}}}});
                },
                [&](BattleResult& r) { write({{"result", ToJson(r)}}); });
        } else {
            // Caught just below, so an unknown kind becomes a crashed result like any other job
            // that throws.
            throw std::runtime_error("unknown job kind \"" + kind + "\"");
        }
    } catch (const std::exception& e) {
        BattleResult r;
        r.index = job.value("index", 0);
        r.outcome = Outcome::Crashed;
        r.note = std::string("job could not be played: ") + e.what();
        write({{"result", ToJson(r)}});
    }
    // Sent after a caught failure as well: the parent gives this worker its next job only on this
    // line.
    write({{"done", id}});
}

int WorkerMain(int inFd, int outFd, BattleRunner& runner) {
    std::string buffer;
    char chunk[4096];
    // Without an indent dump escapes line breaks inside strings, so one object is exactly one
    // line.
    auto write = [outFd](const json& line) { WriteAll(outFd, line.dump() + "\n"); };
    for (;;) {
        std::size_t nl;
        // One read may bring several jobs or only part of one; whole lines are played and the rest
        // waits in the buffer for the next read.
        while ((nl = buffer.find('\n')) != std::string::npos) {
            std::string line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            if (line.empty()) continue;
            // With exceptions turned off, a bad line gives a discarded value instead of a throw.
            json job = json::parse(line, nullptr, false);
            if (job.is_discarded()) {
                BattleResult r;
                r.outcome = Outcome::Crashed;
                r.note = "the worker got a line that is not JSON";
                write({{"result", ToJson(r)}});
                // The line held no readable job id, so -1 takes its place.
                write({{"done", -1}});
                continue;
            }
            RunJob(job, runner, write);
        }
        ssize_t n = ::read(inFd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // End of input is the normal way to stop. A read error ends the loop the same way, and an
        // unfinished last line is dropped.
        if (n <= 0) return 0;
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

}  // namespace sim
