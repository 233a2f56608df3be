/*
 * Turns the results of a finished run into a report folder holding raw results, a JSON summary, a
 * Markdown summary and plots. WriteReport drives the sequence: it summarises the results, stores
 * them line by line, has the plots drawn, and then writes both summaries. The plots come before
 * the summaries because each of those records which pictures were drawn and what went wrong.
 * Markdown only builds text from the run information, summary, plots and problems, and
 * ReplayCommand supplies both summaries with the same command lines for battles that had no
 * winner.
 */
#include "tools/report/report.hpp"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace sim::report {
namespace fs = std::filesystem;
namespace {

// Takes a fraction, not a percentage: 0.256 becomes "25.6 %".
std::string Percent(double v) { return fmt::format("{:.1f} %", v * 100); }

// Builds a table of six columns, or eight when `skills` is set. The flag is tested in the heading,
// the alignment row and each data row, and the three must agree or the Markdown table falls apart.
std::string WeightTable(const std::vector<Weight>& ws, const char* what, bool skills) {
    std::ostringstream md;
    md << "| " << what << " | holders | knock-outs | per holder | damage | per holder"
       << (skills ? " | damage avoided | per holder" : "") << " |\n|---|---:|---:|---:|---:|---:|"
       << (skills ? "---:|---:|" : "") << "\n";
    for (const Weight& w : ws) {
        // A negative id means there is no number to show, so the name stands alone without
        // parentheses.
        md << "| " << w.name << (w.id >= 0 ? fmt::format(" ({})", w.id) : "") << " | " << w.holders << " | "
           << w.knockOuts << " | " << fmt::format("{:.3f}", w.knockOutsPerHolder()) << " | "
           << fmt::format("{:.0f}", w.damage) << " | " << fmt::format("{:.1f}", w.damagePerHolder());
        if (skills) md << " | " << fmt::format("{:.0f}", w.avoided) << " | " << fmt::format("{:.1f}", w.avoidedPerHolder());
        md << " |\n";
    }
    return md.str();
}

// Uses the same rule as WeightTable for ids: a negative one is left out of the name column.
std::string TallyTable(const std::vector<Tally>& ts, const char* what) {
    std::ostringstream md;
    md << "| " << what << " | battles | wins | win rate |\n|---|---:|---:|---:|\n";
    for (const Tally& t : ts)
        md << "| " << t.name << (t.id >= 0 ? fmt::format(" ({})", t.id) : "") << " | " << t.battles << " | " << t.wins
           << " | " << Percent(t.rate()) << " |\n";
    return md.str();
}

// The seed is written as a string because many JSON readers hold numbers as doubles, which would
// round a large seed and make the run impossible to repeat from the file.
nlohmann::json InfoJson(const RunInfo& i) {
    return {{"mode", i.mode},          {"runner", i.runner},          {"seed", std::to_string(i.seed)},
            {"league", i.league},      {"battles", i.battles},        {"careers", i.careers},
            {"fighters", i.fighters},  {"lv_attack", i.lvAttack},     {"lv_defense", i.lvDefense},
            {"rank", i.rank},          {"workers", i.workers},        {"cap_seconds", i.capSeconds},
            {"all_leagues", i.allLeagues},
            {"wall_cap_seconds", i.wallCapSeconds}, {"wall_seconds", i.wallSeconds},
            {"workers_lost", i.workersLost}};
}
}  // namespace

// Builds the command line that plays one unfinished battle again. A career number of zero or more
// selects the career form; otherwise the battle is replayed alone from its own seed. Both forms
// carry the time cap and, for a synthetic run, the flag that selects the synthetic runner.
std::string ReplayCommand(const RunInfo& info, const Unfinished& u) {
    const std::string program = info.program.empty() ? "slingbrawl-sim" : info.program;
    const std::string synthetic = info.runner == "synthetic" ? " --synthetic" : "";
    if (u.career >= 0)
        // A career battle depends on every battle before it: the career is played again up to it.
        return fmt::format("{} --career {} --seed {} --only-career {} --cap {}{}", program, u.index + 1, info.seed,
                           u.career, info.capSeconds, synthetic);
    // A battle that recorded no fighter count falls back to the run's setting.
    const int fighters = u.fighters > 0 ? u.fighters : info.fighters;
    // A run over all leagues gave every battle its league's usual levels, which is also what the
    // replay takes when it names none.
    const std::string levels = info.allLeagues ? std::string()
                                               : fmt::format(" --attack-level {} --defense-level {}", info.lvAttack,
                                                             info.lvDefense);
    return fmt::format("{} --replay {} --league {} --fighters {} --rank {}{} --cap {}{}", program, u.seed, u.league,
                       fighters, info.rank, levels, info.capSeconds, synthetic);
}

// Assembles the whole summary text in memory and touches no file. Sections without data are either
// dropped, as with self-destructs and careers, or print a short line or an empty table.
std::string Markdown(const RunInfo& info, const Summary& s, const std::vector<Plot>& plots,
                     const std::vector<std::string>& problems) {
    std::ostringstream md;
    // Career mode is tested first, so the all-leagues setting has no effect on the heading of a
    // career run.
    if (info.mode == "career")
        md << fmt::format("# Simulated careers: {} x {} ranked battles\n\n", info.careers, info.battles);
    else if (info.allLeagues)
        md << fmt::format("# Simulated battles: leagues 1 to 10, 2 to 4 fighters, {} battles\n\n", info.battles);
    else
        md << fmt::format("# Simulated battles: league {}, {} battles\n\n", info.league, info.battles);
    md << fmt::format("Seed {}, {} battle{}, {} worker processes, {:.1f} s of wall time; cap {} s of game time per "
                      "battle after the release, {} real seconds of silence per worker.\n",
                      info.seed, info.runner == "synthetic" ? "synthetic" : "the game's", "s", info.workers,
                      info.wallSeconds, info.capSeconds, info.wallCapSeconds);
    if (info.runner == "synthetic")
        md << "\n**These are synthetic battles (numbers drawn from the seed to test the simulator), not the game's; "
              "they say nothing about balance.**\n";
    // By the printed formula battle 23 is in league 1 + 3 = 4 with 2 + 2 mod 3 = 4 fighters, and
    // the pattern repeats after 30 battles. The formula is plain text here, so a change to how
    // battles are assigned has to be repeated in this sentence.
    if (info.mode == "league" && info.allLeagues)
        md << fmt::format("\nBattle i is played in league 1 + i mod 10 with 2 + (i / 10) mod 3 fighters; the player's "
                          "side has the league's usual levels and rank {}; every fighter is driven by the AI.\n",
                          info.rank);
    else if (info.mode == "league")
        md << fmt::format("\nThe player's side: attack level {}, defence level {}, rank {} in the league; every "
                          "fighter is driven by the AI.\n",
                          info.lvAttack, info.lvDefense, info.rank);
    else
        md << "\nEach career starts from a fresh profile; between battles the coins are taken (no bonus wheel), "
              "top-league rewards are claimed, and every coin goes into the cheaper stat upgrade.\n";

    md << "\n## Outcomes\n\n| | battles | share |\n|---|---:|---:|\n";
    // Walks the outcomes by number, so the bound has to match both the enumerators of Outcome and
    // the size of the outcomes array. A new outcome would not show up in the table until it is
    // raised.
    for (int o = 0; o < 5; ++o) {
        const int n = s.outcomes[static_cast<std::size_t>(o)];
        // The share is taken over all battles, including those without a winner; an empty run
        // prints 0.0 % instead of dividing by zero.
        md << "| " << ToString(static_cast<Outcome>(o)) << " | " << n << " | "
           << Percent(s.battles ? static_cast<double>(n) / s.battles : 0) << " |\n";
    }
    // The divisor differs from the table above: battles that were capped, hung or crashed are left
    // out here.
    md << fmt::format("\nThe player won {} of the {} battles that had a winner.\n", Percent(s.winRate()), s.decided());
    md << fmt::format("\nSimulated {:.0f} s of game time in {:.2f} s of CPU time: {:.0f} times faster than real time "
                      "(per core).\n",
                      s.simulatedSeconds, s.cpuSeconds, s.speedup());
    // Left out entirely when both counts are zero.
    if (s.logErrors || s.logWarnings)
        md << fmt::format("\nThe battles wrote {} error and {} warning lines to the log.\n", s.logErrors, s.logWarnings);

    md << "\n## Battles without a winner\n\n";
    if (s.unfinished.empty()) {
        md << "None.\n";
    } else {
        md << fmt::format("{} battle(s): capped {}, hung {}, crashed {}. Each line plays the battle again:\n\n",
                          s.unfinished.size(), s.count(Outcome::Capped), s.count(Outcome::Hung),
                          s.count(Outcome::Crashed));
        md << "| battle | seed | league | outcome | replay | note |\n|---:|---|---:|---|---|---|\n";
        // Career battles are shown counting from one, so index 4 of career 2 reads "career 2 #5",
        // which matches the battle count in its replay command. Other battles keep their
        // zero-based index, the i of the league formula.
        for (const Unfinished& u : s.unfinished)
            md << "| " << (u.career >= 0 ? fmt::format("career {} #{}", u.career, u.index + 1) : std::to_string(u.index))
               << " | " << u.seed << " | " << u.league << " | " << ToString(u.outcome) << " | `"
               << ReplayCommand(info, u) << "` | " << u.note << " |\n";
    }

    md << "\n## Battle length\n\n";
    md << fmt::format("Battles with a winner, seconds from release to game over: mean {:.1f}, median {:.1f}, "
                      "10 % {:.1f}, 90 % {:.1f}, shortest {:.1f}, longest {:.1f}.\n",
                      s.length.mean, s.length.median, s.length.p10, s.length.p90, s.length.min, s.length.max);

    md << "\n## Knock-outs by cause\n\n| cause | knock-outs | share |\n|---|---:|---:|\n";
    // Shares are taken over the sum of all causes, and the check on a zero sum covers a run
    // without knock-outs.
    int kos = 0;
    for (int k : s.knockOuts) kos += k;
    for (KnockOutCause c : kAllCauses) {
        const int n = s.knockOuts[static_cast<std::size_t>(c)];
        md << "| " << ToString(c) << " | " << n << " | " << Percent(kos ? static_cast<double>(n) / kos : 0) << " |\n";
    }
    md << "\nA knock-out is a dash or a skill when another fighter's hit threw the fighter out, a hazard when a "
          "hazard's hit did, and self-destruct when nothing threw it (its own dash or fall).\n";

    if (!s.selfDestructs.empty()) {
        // The time window in the text comes from kRecentHitSeconds, so the explanation follows the
        // constant when it changes.
        md << fmt::format("\n### Self-destructs by the fighter's last move\n\nThe step of the fighter's controller that "
                          "launched its last dash, and whether a hit came within {:.0f} s before the out (a dash "
                          "clears the credit for the last hit taken, so a thrown fighter that dashes and still "
                          "leaves counts here).\n\n| last move | after a hit | not hit | share |\n|---|---:|---:|---:|\n",
                          kRecentHitSeconds);
        // Shares in this table are relative to the self-destructs, not to all knock-outs: with 20
        // self-destructs, a move with 3 after a hit and 2 without one shows 25.0 %.
        const int n = s.knockOuts[static_cast<std::size_t>(KnockOutCause::SelfDestruct)];
        for (const SelfDestructLine& l : s.selfDestructs)
            md << "| " << l.move << " | " << l.afterHit << " | " << l.unhit << " | "
               << Percent(n ? static_cast<double>(l.afterHit + l.unhit) / n : 0) << " |\n";
    }

    // Passing true adds the two columns on avoided damage; the head item table below passes false
    // and goes without them.
    md << "\n## Knock-outs and damage by skill\n\nEvery fighter's skills (the player's three slots, each opponent's "
          "one), over all battles: the knock-outs the skill's hits threw and the damage they dealt, per fighter that "
          "had it; the defences (invisibility, steel) are weighed by the damage they kept off their holder.\n\n"
       << WeightTable(s.skillWeights, "skill", true);
    md << "\n## Knock-outs and damage by head item\n\nEvery fighter's head item: the knock-outs credited to the "
          "wearer and the damage it dealt, per wearer.\n\n"
       << WeightTable(s.headWeights, "head item", false);

    // One battle can count in several rows here, so the battles column may add up to more than the
    // number of decided battles.
    md << "\n## Player win rate by skill\n\nBattles with a winner, counted once for every skill in the player's "
          "three slots (slot 0 holds the head item's skill).\n\n"
       << TallyTable(s.bySkill, "skill");
    md << "\n## Player win rate by head item\n\n" << TallyTable(s.byHead, "head item");

    if (!s.careers.empty()) {
        md << "\n## Careers\n\n| career | battles | wins | final league | final rank | attack lv | defence lv | "
              "league 2 after | league 3 after | league 5 after | league 10 after |\n"
              "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
        for (const CareerLine& c : s.careers) {
            // The array is indexed by the league number itself, not by league minus one, so it
            // must reach index 10 for the calls below. Zero stands for a league that was never
            // reached and prints as a dash.
            auto after = [&](int l) {
                int b = c.reachedAfter[static_cast<std::size_t>(l)];
                return b ? std::to_string(b) : std::string("-");
            };
            md << "| " << c.career << " | " << c.battles << " | " << c.wins << " | " << c.finalLeague << " | "
               << c.finalRank << " | " << c.lvAttack << " | " << c.lvDefense << " | " << after(2) << " | " << after(3)
               << " | " << after(5) << " | " << after(10) << " |\n";
        }
    }

    md << "\n## Plots\n\n";
    // The links are relative to the report folder, and their plots/ prefix must stay the same as
    // the folder name WriteReport hands to DrawPlots. Undrawn plots are still listed by title.
    for (const Plot& p : plots) {
        if (p.drawn)
            md << "### " << p.title << "\n\n![" << p.title << "](plots/" << p.file << ")\n\n";
        else
            md << "- " << p.title << ": not drawn (data and script in plots/)\n";
    }
    if (!problems.empty()) {
        md << "\n## Problems while writing this report\n\n";
        for (const std::string& p : problems) md << "- " << p << "\n";
    }
    return md.str();
}

// Returns false with `error` set at the first step that fails; files written before that stay in
// the folder. `summary` is an output: it is left alone if the folder cannot be created and is
// filled in before the first file is written, so the caller has it even when a later write fails.
bool WriteReport(const fs::path& folder, const RunInfo& info, const std::vector<BattleResult>& results,
                 Summary& summary, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the report folder " + folder.string() + ": " + ec.message();
        return false;
    }
    summary = Summarize(results);
    {
        // Each result is one JSON object on its own line, so the file can be read battle by
        // battle. The enclosing block closes the stream before the plots are drawn.
        std::ofstream out(folder / "results.jsonl", std::ios::trunc);
        for (const BattleResult& r : results) out << ToJson(r).dump() << '\n';
        if (!out) {
            error = "cannot write " + (folder / "results.jsonl").string();
            return false;
        }
    }
    std::vector<std::string> problems;
    // Trouble with plots does not make the report fail. It is collected in `problems`, which both
    // summaries then include.
    std::vector<Plot> plots = DrawPlots(folder / "plots", summary, results, problems);
    {
        nlohmann::json j = ToJson(summary);
        // The keys added from here on extend the summary's own JSON, so they must not clash with
        // names it already uses, or they would replace those values.
        j["run"] = InfoJson(info);
        // Created explicitly as an array, because a default json value is null and a run without
        // pictures should give [] instead. The replay list below does the same.
        nlohmann::json drawn = nlohmann::json::array();
        // Unlike the Markdown, which also names undrawn plots, this list holds just the pictures
        // that were drawn.
        for (const Plot& p : plots)
            if (p.drawn) drawn.push_back("plots/" + p.file);
        j["plots"] = drawn;
        j["problems"] = problems;
        nlohmann::json replays = nlohmann::json::array();
        for (const Unfinished& u : summary.unfinished) replays.push_back(ReplayCommand(info, u));
        j["replay"] = replays;
        std::ofstream out(folder / "summary.json", std::ios::trunc);
        out << j.dump(2) << '\n';
        if (!out) {
            error = "cannot write " + (folder / "summary.json").string();
            return false;
        }
    }
    std::ofstream md(folder / "summary.md", std::ios::trunc);
    // Written last, once the plots and their problems are known. A failure to write this file is
    // not in its own problems section and goes to the caller through `error`.
    md << Markdown(info, summary, plots, problems);
    if (!md) {
        error = "cannot write " + (folder / "summary.md").string();
        return false;
    }
    return true;
}

}  // namespace sim::report
