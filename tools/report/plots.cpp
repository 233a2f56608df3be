/*
 * Draws a report's charts by writing gnuplot data and script files and then running gnuplot on
 * them. DrawPlots first gathers jobs in memory, one for each chart the summary has material for,
 * and then goes through them in order: write data, write script, run gnuplot. File names inside
 * the scripts are relative, so RunGnuplot has to change into the plot folder before it starts the
 * program. A missing gnuplot or a failed chart ends up as a line in the problems list, and the
 * remaining charts are still attempted.
 */
#include "tools/report/plots.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace sim::report {
namespace fs = std::filesystem;
namespace {

// Ends in a newline because scripts append their next command straight after it. The career chart
// sets its own, taller terminal instead.
const char* kTerminal = "set terminal pngcairo size 1000,600 font 'DejaVu Sans,11'\n";

// A file that cannot be opened leaves the stream in a failed state, so the returned stream state
// covers that case without a separate check.
bool WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Tallies as "label" rate battles lines.
std::string TallyData(const std::vector<Tally>& tallies) {
    // Rates are fractions and the chart's axis is in percent, so a rate of 0.75 over 4 battles is
    // written as 75 4. Labels go through QuoteLabel because a quote or newline in a name would
    // break the row apart.
    std::ostringstream d;
    for (const Tally& t : tallies)
        d << '"' << QuoteLabel(t.name) << "\" " << t.rate() * 100 << ' ' << t.battles << '\n';
    return d.str();
}

// The arguments are pasted between single quotes without escaping, so they must not contain a
// single quote themselves; the callers pass fixed text. In the plot line, column 0 is gnuplot's
// row number, which spaces the bars evenly, and column 1 supplies the tick labels. Battle counts
// sit 3 units above each bar, so the y range runs to 105 to hold the label of a 100 % bar at 103.
// The noenhanced option keeps underscores in names from turning into subscripts.
std::string TallyScript(const std::string& picture, const std::string& data, const std::string& title,
                        const std::string& xlabel) {
    std::ostringstream g;
    g << kTerminal << "set output '" << picture << "'\n"
      << "set title '" << title << "'\n"
      << "set style fill solid 0.8 border -1\nset boxwidth 0.7\n"
      << "set yrange [0:105]\nset ylabel 'player win rate (%)'\nset xlabel '" << xlabel << "'\n"
      << "set xtics rotate by -45 left noenhanced\nset grid ytics\nset key off\n"
      << "set bmargin 8\n"
      << "plot '" << data << "' using 0:2:xtic(1) with boxes lc rgb '#3b7dd8', "
      << "'' using 0:($2+3):(sprintf('%d', $3)) with labels font ',9'\n";
    return g.str();
}
}  // namespace

std::string QuoteLabel(const std::string& text) {
    std::string out;
    // Each offending byte becomes one underscore, so the length stays the same. Bytes of
    // multi-byte UTF-8 characters never equal these ASCII values and pass through whole.
    for (char c : text) {
        if (c == '"' || c == '\\' || c == '\n' || c == '\r' || c == '\t')
            out += '_';
        else
            out += c;
    }
    return out;
}

// Tries the two usual locations before walking PATH, so an installation there wins over one found
// earlier in PATH.
fs::path FindGnuplot() {
    for (const char* p : {"/usr/bin/gnuplot", "/usr/local/bin/gnuplot"})
        if (access(p, X_OK) == 0) return p;
    // getenv returns null when PATH is unset, in which case the search ends with the empty path.
    if (const char* path = std::getenv("PATH")) {
        std::istringstream dirs(path);
        std::string dir;
        while (std::getline(dirs, dir, ':')) {
            if (dir.empty()) continue;
            fs::path candidate = fs::path(dir) / "gnuplot";
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
    }
    return {};
}

// Forks a child that runs gnuplot with its stderr tied to a pipe, while the parent collects that
// text for the error message. `script` is resolved inside `folder`, since the child changes
// directory first.
bool RunGnuplot(const fs::path& gnuplot, const fs::path& folder, const std::string& script, std::string& error) {
    int errPipe[2];
    // O_CLOEXEC closes both pipe ends when the child executes gnuplot. The copy that dup2 makes on
    // descriptor 2 does not inherit the flag, so stderr stays connected.
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    pid_t pid = fork();
    if (pid < 0) {
        error = std::strerror(errno);
        close(errPipe[0]);
        close(errPipe[1]);
        return false;
    }
    if (pid == 0) {
        dup2(errPipe[1], 2);
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
        }
        // The child leaves with _exit so that it neither runs the parent's exit handlers nor
        // flushes copied stdio buffers. Codes 126 and 127 are nonzero, so the parent reports them
        // as a failure like any other.
        if (chdir(folder.c_str()) != 0) _exit(126);
        const std::string exe = gnuplot.string();
        char* argv[] = {const_cast<char*>("gnuplot"), const_cast<char*>(script.c_str()), nullptr};
        execv(exe.c_str(), argv);
        _exit(127);
    }
    // The parent must drop its own write end, or the read loop below would never see end of file.
    close(errPipe[1]);
    std::string messages;
    char chunk[1024];
    ssize_t n;
    // The pipe is drained before waitpid: a child that filled the pipe would block on writing
    // while the parent blocked on waiting. A read interrupted by a signal is retried.
    while ((n = read(errPipe[0], chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) messages.append(chunk, static_cast<std::size_t>(n));
    close(errPipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by signal counts as failure too, as WIFEXITED is false then.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    error = "gnuplot " + script + " failed";
    // At most the first 400 bytes of gnuplot's output are kept, which bounds the line in the
    // report.
    if (!messages.empty()) error += ": " + messages.substr(0, 400);
    return false;
}

std::vector<Plot> DrawPlots(const fs::path& folder, const Summary& s, const std::vector<BattleResult>& results,
                            std::vector<std::string>& problems) {
    std::vector<Plot> plots;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        problems.push_back("cannot create the plot folder: " + ec.message());
        return plots;
    }
    // The jobs below are brace-initialised in this field order. Four neighbouring fields are
    // strings, so swapping two of them would still compile but write the wrong contents. Plot gets
    // two values there, leaving drawn at false.
    struct Job {
        Plot plot;
        std::string script, scriptText, data, dataText;
    };
    std::vector<Job> jobs;

    if (!s.lengths.empty()) {
        // Longer battles get wider bins to keep the bar count moderate: a maximum of 130 s gives
        // 10 s bins, while exactly 120 s still gives 5 s.
        const double width = s.length.max > 300 ? 20 : s.length.max > 120 ? 10 : 5;
        std::map<long, std::pair<int, int>> bins;  // bin -> wins, losses
        for (const BattleResult& r : results) {
            if (!Decided(r.outcome)) continue;
            // With 10 s bins a length of 37 falls in bin 3, which is later written at its centre,
            // 35. The map keeps bins sorted, and bins without battles get no row.
            auto& b = bins[static_cast<long>(std::floor(r.length / width))];
            (r.outcome == Outcome::Win ? b.first : b.second) += 1;
        }
        std::ostringstream d;
        for (const auto& [bin, wl] : bins)
            d << (static_cast<double>(bin) + 0.5) * width << ' ' << wl.first << ' ' << wl.second << '\n';
        std::ostringstream g;
        // The lost series is drawn first at wins plus losses, and the won series is painted over
        // it. For 3 wins and 2 losses, red reaches 5 and green covers it up to 3, leaving 2
        // visible as lost.
        g << kTerminal << "set output 'battle_length.png'\n"
          << "set title 'Battle length (" << s.decided() << " battles with a winner)'\n"
          << "set xlabel 'seconds from release to game over'\nset ylabel 'battles'\n"
          << "set style fill solid 0.8 border -1\nset boxwidth " << width * 0.9 << " absolute\nset grid ytics\n"
          << "set xrange [0:*]\nset yrange [0:*]\n"
          << "plot 'battle_length.dat' using 1:($2+$3) with boxes lc rgb '#d8553b' title 'lost', "
          << "'' using 1:2 with boxes lc rgb '#3b9d4a' title 'won'\n";
        jobs.push_back({{"battle_length.png", "Battle length distribution"}, "battle_length.gp", g.str(),
                        "battle_length.dat", d.str()});
    }

    {
        std::ostringstream d;
        int total = 0, most = 0;
        for (KnockOutCause c : kAllCauses) {
            total += s.knockOuts[static_cast<std::size_t>(c)];
            most = std::max(most, s.knockOuts[static_cast<std::size_t>(c)]);
        }
        // Without a single knock-out the chart is skipped; otherwise causes with a zero count
        // still get a row.
        if (total > 0) {
            for (KnockOutCause c : kAllCauses) d << '"' << ToString(c) << "\" " << s.knockOuts[static_cast<std::size_t>(c)] << '\n';
            std::ostringstream g;
            // The y range ends 15 % above the tallest bar, which leaves room for the count printed
            // over it.
            g << kTerminal << "set output 'knock_outs.png'\n"
              << "set title 'Knock-outs by cause (" << total << " in all)'\nset ylabel 'knock-outs'\n"
              << "set style fill solid 0.8 border -1\nset boxwidth 0.6\nset grid ytics\nset key off\n"
              << "set yrange [0:" << std::max(1.0, most * 1.15) << "]\n"
              << "set xtics noenhanced\n"
              << "plot 'knock_outs.dat' using 0:2:xtic(1) with boxes lc rgb '#7a4fc9', "
              << "'' using 0:($2):(sprintf('%d', $2)) with labels offset 0,0.8\n";
            jobs.push_back({{"knock_outs.png", "Knock-outs by cause"}, "knock_outs.gp", g.str(), "knock_outs.dat", d.str()});
        }
    }

    if (!s.bySkill.empty())
        jobs.push_back({{"win_rate_by_skill.png", "Player win rate by skill"}, "win_rate_by_skill.gp",
                        TallyScript("win_rate_by_skill.png", "win_rate_by_skill.dat",
                                    "Player win rate by skill carried (battles above each bar)", "skill"),
                        "win_rate_by_skill.dat", TallyData(s.bySkill)});
    if (!s.byHead.empty())
        jobs.push_back({{"win_rate_by_head_item.png", "Player win rate by head item"}, "win_rate_by_head_item.gp",
                        TallyScript("win_rate_by_head_item.png", "win_rate_by_head_item.dat",
                                    "Player win rate by head item worn (battles above each bar)", "head item"),
                        "win_rate_by_head_item.dat", TallyData(s.byHead)});

    if (!s.careers.empty()) {
        // One block per career (blank lines apart): battle, league, rank in the league.
        std::ostringstream d;
        int blocks = 0;
        // Marks that no career has been seen yet, so the first block gets no separator in front of
        // it.
        int current = -2;
        for (const BattleResult& r : results) {
            if (!r.career) continue;
            // A change of career number starts a new block, so the results of one career must
            // stand together; interleaved careers would be split into several blocks.
            if (r.career->career != current) {
                // The previous row already ended its line, so these two newlines make two blank
                // lines, which is what gnuplot's index counts as a new data set.
                if (current != -2) d << "\n\n";
                current = r.career->career;
                ++blocks;
            }
            d << r.career->battle << ' ' << r.career->league << ' ' << r.career->rank << '\n';
        }
        // Two panels over the same battles: the league above, the rank inside it below, one colour
        // per career in both.
        std::ostringstream g;
        // The loop bounds in the script are inclusive: 3 blocks give i=0:2. Because i is a block's
        // position in the file, the legend matches the career numbers when those run 0, 1, 2 in
        // order. The reversed y range [101:0] puts rank 1 at the top of the lower panel.
        g << "set terminal pngcairo size 1000,800 font 'DejaVu Sans,11'\nset output 'career.png'\n"
          << "set multiplot layout 2,1 title 'Careers: league and rank over ranked battles'\n"
          << "set grid xtics ytics\nset key outside right top\nset xrange [0:*]\n"
          << "set ylabel 'league'\nset yrange [0.5:10.5]\nset ytics 1\nunset xlabel\n"
          << "plot for [i=0:" << blocks - 1 << "] 'career.dat' index i using 1:2 with steps lw 2.5 lc i+1 "
          << "title sprintf('career %d', i)\n"
          << "set xlabel 'ranked battles played'\nset ylabel 'rank in the league (1 is the top)'\n"
          << "set yrange [101:0]\nset ytics 10\n"
          << "plot for [i=0:" << blocks - 1 << "] 'career.dat' index i using 1:3 with lines lw 1.5 lc i+1 "
          << "title sprintf('career %d', i)\n"
          << "unset multiplot\n";
        jobs.push_back({{"career.png", "Rank and league over battles"}, "career.gp", g.str(), "career.dat", d.str()});
    }

    const fs::path gnuplot = FindGnuplot();
    // Reported once here rather than per chart, and not at all when there is nothing to draw.
    if (gnuplot.empty() && !jobs.empty())
        problems.push_back("gnuplot is not installed (Debian: gnuplot-nox); the plots' data and scripts are written, "
                           "the pictures are not");
    for (Job& j : jobs) {
        // Both files must exist before gnuplot starts. When either write fails, the plot is still
        // returned with drawn false, so the report can list it.
        if (!WriteText(folder / j.data, j.dataText) || !WriteText(folder / j.script, j.scriptText)) {
            problems.push_back("cannot write " + j.script);
            plots.push_back(j.plot);
            continue;
        }
        std::string error;
        if (!gnuplot.empty()) {
            j.plot.drawn = RunGnuplot(gnuplot, folder, j.script, error);
            if (!j.plot.drawn) problems.push_back(error);
        }
        plots.push_back(j.plot);
    }
    return plots;
}

}  // namespace sim::report
