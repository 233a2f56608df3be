/*
 * Turns the command line into SimOptions, or into an exit code when the program should stop. CLI11
 * checks the ranges and the options that --all-leagues excludes while it parses; combinations that
 * depend on the kind of run are checked afterwards. Defaults come from SimOptions and are not
 * range-checked, which lets values such as 0 or -1 stand for an option that was not given.
 */
#include "tools/sim/app/sim_options.hpp"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace sim {

SimParse ParseSimOptions(int argc, char** argv) {
    SimOptions o;
    CLI::App cli{
        "slingbrawl-sim: plays battles headless with an AI on every side, across all cores, and writes a\n"
        "balance report (JSON results, a Markdown summary and plots).\n"
        "  slingbrawl-sim --battles 200 --league 5 --seed 1      a league\n"
        "  slingbrawl-sim --battles 10000 --all-leagues --seed 1 every league, 2 to 4 fighters\n"
        "  slingbrawl-sim --career 150 --careers 4 --seed 1      careers from a fresh profile\n"
        "  slingbrawl-sim --replay SEED --league 5               one battle again, in this process"};
    cli.add_option("--battles", o.battles, "battles of a league run")->check(CLI::Range(1, 1000000));
    auto* league = cli.add_option("--league", o.league, "league of a league run, 1 (Wooden) to 10 (Immortal)")
                       ->check(CLI::Range(1, 10));
    auto* allLeagues = cli.add_flag(
        "--all-leagues", o.allLeagues,
        "spread a league run over leagues 1 to 10 and 2 to 4 fighters, at each league's usual levels");
    // The range starts at 1, so a career of 0 can only mean that the option was not given. RunSim
    // and the checks below use this to tell the two kinds of run apart.
    cli.add_option("--career", o.career, "ranked battles per career; makes this a career run")
        ->check(CLI::Range(1, 100000));
    cli.add_option("--careers", o.careers, "careers played side by side, each from its own seed")
        ->check(CLI::Range(1, 10000));
    // Careers are numbered from 0, so the highest number is one below the limit of --careers.
    cli.add_option("--only-career", o.onlyCareer, "play only this career of the run (to replay it)")
        ->check(CLI::Range(0, 9999));
    cli.add_option("--seed", o.seed, "seed of the run; every battle's seed derives from it");
    cli.add_option("--workers", o.workers, "worker processes (default: one per core)")->check(CLI::Range(1, 512));
    cli.add_option("--cap", o.capSeconds, "game seconds after the release before a battle counts as stuck")
        ->check(CLI::Range(1.0f, 36000.0f));
    cli.add_option("--wall-cap", o.wallCapSeconds, "real seconds a worker may stay silent before it is killed")
        ->check(CLI::Range(1.0, 86400.0));
    auto* fighters = cli.add_option("--fighters", o.fighters, "fighters per league battle, 2 to 4")->check(CLI::Range(2, 4));
    cli.add_option("--rank", o.rank, "the player's rank in the league, 1 to 100 (the opponents follow it)")
        ->check(CLI::Range(1, 100));
    // Here 0 is allowed on the command line as well, and asks for the league's usual level just as
    // leaving the option out does.
    auto* attack = cli.add_option("--attack-level", o.lvAttack, "the player's attack level (0: usual for the league)")
                       ->check(CLI::Range(0, 10000));
    auto* defense = cli.add_option("--defense-level", o.lvDefense, "the player's defence level (0: usual for the league)")
                        ->check(CLI::Range(0, 10000));
    // The spread run chooses these per battle itself.
    for (CLI::Option* chosen : {league, fighters, attack, defense}) allLeagues->excludes(chosen);
    cli.add_option("--out", o.out, "report folder (default: build/sim-report/<run>)");
    cli.add_option("--assets", o.assets, "the game's assets folder (default: found beside the build)");
    cli.add_flag("--synthetic", o.synthetic, "synthetic battles drawn from the seed (tests the simulator, not the game)");
    // Parsed into a plain number first and copied to the optional only if the option was given,
    // because 0 is a valid seed and cannot mark a missing one.
    std::uint64_t replay = 0;
    auto* replayOpt = cli.add_option("--replay", replay, "play one league battle from this seed here and print it");
    // The empty group keeps the option out of the help text.
    cli.add_flag("--worker", o.worker, "internal: serve jobs on stdin and stdout")->group("");
    cli.add_flag("--quiet", o.quiet, "no progress lines");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the message or the help text and returns the code to end with, which is 0
        // for --help.
        return {std::nullopt, cli.exit(e)};
    }
    if (replayOpt->count()) o.replay = replay;
    if (o.onlyCareer >= 0 && o.career == 0) {
        std::fprintf(stderr, "slingbrawl-sim: --only-career needs --career\n");
        return {std::nullopt, 2};
    }
    // Raises the number of careers so that RunSim's loop reaches the chosen one: --only-career 7
    // alone makes careers 8, and the loop skips 0 to 6.
    if (o.onlyCareer >= o.careers && o.onlyCareer >= 0) o.careers = o.onlyCareer + 1;
    // Depends on o.replay, so it has to stay below the line that sets it.
    if (o.allLeagues && (o.career > 0 || o.replay)) {
        std::fprintf(stderr, "slingbrawl-sim: --all-leagues spreads a league run; it does not go with --career or --replay\n");
        return {std::nullopt, 2};
    }
    if (o.replay && o.career > 0) {
        std::fprintf(stderr, "slingbrawl-sim: --replay plays a league battle; replay a career with --only-career\n");
        return {std::nullopt, 2};
    }
    return {o, 0};
}

}  // namespace sim
