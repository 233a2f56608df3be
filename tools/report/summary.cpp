/*
 * Turns the battle results of a run into its balance figures, and those figures into JSON.
 * Summarize walks the results once, gathers sums by id or name in ordered maps and copies them
 * into the vectors of Summary at the end. Weigh takes in every fighter of every battle, finished
 * or not, while Count sees just the first fighter of battles that were won or lost, so the two
 * sets of figures rest on different battles. ToJson then reads the finished Summary. An id below 0
 * stands for nothing equipped.
 */
#include "tools/report/summary.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>

namespace sim::report {
namespace {

// Interpolates between the two nearest values, so the input must be in ascending order. With 5
// values and q = 0.1 the position is 0.4, which gives 0.6 of the first value plus 0.4 of the
// second.
double Quantile(const std::vector<float>& sorted, double q) {
    if (sorted.empty()) return 0;
    const double pos = q * static_cast<double>(sorted.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(pos));
    // The cap matters at q = 1 and for a single value, where lo is already the last index.
    const auto hi = std::min(lo + 1, sorted.size() - 1);
    const double k = pos - static_cast<double>(lo);
    return sorted[lo] * (1 - k) + sorted[hi] * k;
}

// Adds one decided battle to the entry for the item's id, creating it at first sight. Summarize
// calls it at most once per battle and skill id; otherwise battles would count slots.
void Count(std::map<int, Tally>& tallies, const Item& item, bool won) {
    Tally& t = tallies[item.id];
    t.id = item.id;
    // The first name found is kept. An item without a name shows its id instead, so the reports
    // have something to print.
    if (t.name.empty()) t.name = item.id < 0 ? "none" : (item.name.empty() ? std::to_string(item.id) : item.name);
    t.battles += 1;
    t.wins += won ? 1 : 0;
}

// The map yields ids in ascending order and the stable sort keeps that order among equal counts,
// so ties come out the same way each time.
std::vector<Tally> MostPlayedFirst(const std::map<int, Tally>& tallies) {
    std::vector<Tally> out;
    for (const auto& [id, t] : tallies) out.push_back(t);
    std::stable_sort(out.begin(), out.end(), [](const Tally& a, const Tally& b) { return a.battles > b.battles; });
    return out;
}

// Finds or creates the entry and names it by the same rule as Count. The reference stays valid
// while other ids are added, because std::map does not move its elements.
Weight& WeightOf(std::map<int, Weight>& weights, const Item& item) {
    Weight& w = weights[item.id];
    w.id = item.id;
    if (w.name.empty()) w.name = item.id < 0 ? "none" : (item.name.empty() ? std::to_string(item.id) : item.name);
    return w;
}

// Adds one fighter's battle to the sums. Skill knock-outs come from the fighter's own figures per
// slot, while knockOuts, credited to the head item, is counted by Summarize from the battle's
// knock-out list.
void Weigh(const FighterRecord& f, std::map<int, Weight>& skills, std::map<int, Weight>& heads, int knockOuts) {
    std::vector<int> seen;
    for (std::size_t slot = 0; slot < f.skills.size(); ++slot) {
        const Item& it = f.skills[slot];
        // Empty skill slots are left out, but a bare head is weighed below under its negative id,
        // so fighters without a head item get a line of their own.
        if (it.id < 0) continue;
        Weight& w = WeightOf(skills, it);
        // A skill in two slots adds the damage of both but makes one holder: 30 and 20 damage give
        // 50 per holder, not 25.
        if (std::find(seen.begin(), seen.end(), it.id) == seen.end()) {
            seen.push_back(it.id);
            w.holders += 1;
        }
        w.knockOuts += f.skillKnockOuts[slot];
        w.damage += f.skillDamage[slot];
        w.avoided += f.skillAvoided[slot];
    }
    Weight& h = WeightOf(heads, f.head);
    h.holders += 1;
    h.knockOuts += knockOuts;
    h.damage += f.damageDealt;
}

// "<move>; hit 1.2 s before" or "<move>; not hit since the respawn".
void CountSelfDestruct(std::map<std::string, SelfDestructLine>& lines, const std::string& how) {
    // Without a "; " the cut is npos and the whole text becomes the move. An empty text is filed
    // under "?".
    const auto cut = how.find("; ");
    const std::string move = how.empty() ? "?" : how.substr(0, cut);
    SelfDestructLine& l = lines[move];
    l.move = move;
    double ago = -1;
    // Two characters skip the "; " and four more skip "hit ", so atof starts at the digits and
    // stops at the space after them: 1.2 for "hit 1.2 s before". Other wordings leave ago at -1,
    // which counts as unhit.
    if (cut != std::string::npos && how.compare(cut + 2, 4, "hit ") == 0) ago = std::atof(how.c_str() + cut + 6);
    // The limit is inclusive: a hit 5.0 s before counts as recent, one 5.1 s before does not.
    if (ago >= 0 && ago <= kRecentHitSeconds) ++l.afterHit;
    else ++l.unhit;
}

nlohmann::json WeightJson(const std::vector<Weight>& ws) {
    nlohmann::json a = nlohmann::json::array();
    for (const Weight& w : ws)
        a.push_back({{"id", w.id}, {"name", w.name}, {"holders", w.holders}, {"knock_outs", w.knockOuts},
                     {"damage", w.damage}, {"avoided", w.avoided}, {"knock_outs_per_holder", w.knockOutsPerHolder()},
                     {"damage_per_holder", w.damagePerHolder()}, {"avoided_per_holder", w.avoidedPerHolder()}});
    return a;
}

nlohmann::json TallyJson(const std::vector<Tally>& ts) {
    nlohmann::json a = nlohmann::json::array();
    for (const Tally& t : ts)
        a.push_back({{"id", t.id}, {"name", t.name}, {"battles", t.battles}, {"wins", t.wins}, {"win_rate", t.rate()}});
    return a;
}
}  // namespace

// Works on its own copy because the quantiles need sorted values, so the caller's order survives.
// Without values the figures are all 0.
Stats Describe(std::vector<float> values) {
    Stats s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    // The 0.0 makes the running sum a double; summing in float would lose precision over many
    // battles.
    s.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    s.median = Quantile(values, 0.5);
    s.p10 = Quantile(values, 0.1);
    s.p90 = Quantile(values, 0.9);
    s.min = values.front();
    s.max = values.back();
    return s;
}

// The results of one career must come in the order they were played: its final league, rank and
// levels are simply those of the last result seen.
Summary Summarize(const std::vector<BattleResult>& results) {
    Summary s;
    std::map<int, Tally> skills, heads;
    std::map<int, Weight> skillWeights, headWeights;
    std::map<std::string, SelfDestructLine> selfDestructs;
    std::map<int, CareerLine> careers;
    for (const BattleResult& r : results) {
        s.battles += 1;
        // The enum values serve directly as indexes here and for the causes below, so a new
        // enumerator needs a longer array in Summary too.
        s.outcomes[static_cast<std::size_t>(r.outcome)] += 1;
        s.simulatedSeconds += r.simulated;
        s.cpuSeconds += r.cpuSeconds;
        s.logErrors += r.logErrors;
        s.logWarnings += r.logWarnings;
        std::vector<int> kills(r.fighters.size(), 0);
        for (const KnockOut& k : r.knockOuts) {
            s.knockOuts[static_cast<std::size_t>(k.cause)] += 1;
            // The attacker is an index into this battle's fighters. One out of range, such as the
            // -1 that FromJson fills in when none is given, is credited to nobody.
            if (k.attacker >= 0 && k.attacker < static_cast<int>(kills.size())) ++kills[static_cast<std::size_t>(k.attacker)];
            if (k.cause == KnockOutCause::SelfDestruct) CountSelfDestruct(selfDestructs, k.how);
        }
        for (std::size_t i = 0; i < r.fighters.size(); ++i) Weigh(r.fighters[i], skillWeights, headWeights, kills[i]);
        if (Decided(r.outcome)) {
            s.lengths.push_back(r.length);
            const bool won = r.outcome == Outcome::Win;
            if (!r.fighters.empty()) {
                // The first fighter in the record is taken as the player, so the win rates depend
                // on that order.
                const FighterRecord& p = r.fighters.front();
                // A skill in two slots is still one loadout choice: count it once per battle.
                std::vector<int> seen;
                for (const Item& it : p.skills) {
                    if (it.id < 0 || std::find(seen.begin(), seen.end(), it.id) != seen.end()) continue;
                    seen.push_back(it.id);
                    Count(skills, it, won);
                }
                Count(heads, p.head, won);
            }
        } else {
            Unfinished u;
            u.index = r.index;
            u.seed = r.seed;
            u.league = r.league;
            // A result without fighters leaves 0 here, and ToJson then omits the field.
            u.fighters = static_cast<int>(r.fighters.size());
            u.outcome = r.outcome;
            u.career = r.career ? r.career->career : -1;
            u.note = r.note;
            s.unfinished.push_back(u);
        }
        if (r.career) {
            CareerLine& c = careers[r.career->career];
            c.career = r.career->career;
            c.battles = std::max(c.battles, r.career->battle);
            c.finalLeague = r.career->league;
            c.finalRank = r.career->rank;
            c.lvAttack = r.career->lvAttack;
            c.lvDefense = r.career->lvDefense;
            c.wins += r.outcome == Outcome::Win ? 1 : 0;
            // Fills the leagues up to the current one that have no entry yet. A climb from league
            // 1 to 3 in battle 40 sets both 2 and 3 to 40, and falling back and returning later
            // does not change them.
            for (int l = 2; l <= r.career->league && l <= 10; ++l)
                if (c.reachedAfter[static_cast<std::size_t>(l)] == 0)
                    c.reachedAfter[static_cast<std::size_t>(l)] = r.career->battle;
        }
    }
    s.length = Describe(s.lengths);
    s.bySkill = MostPlayedFirst(skills);
    s.byHead = MostPlayedFirst(heads);
    // The maps are keyed by career number and by id, so these lists come out in ascending order
    // without a sort.
    for (const auto& [k, c] : careers) s.careers.push_back(c);
    for (const auto& [id, w] : skillWeights) s.skillWeights.push_back(w);
    for (const auto& [id, w] : headWeights) s.headWeights.push_back(w);
    for (const auto& [move, l] : selfDestructs) s.selfDestructs.push_back(l);
    std::stable_sort(s.selfDestructs.begin(), s.selfDestructs.end(), [](const SelfDestructLine& a, const SelfDestructLine& b) {
        return a.afterHit + a.unhit > b.afterHit + b.unhit;
    });
    return s;
}

nlohmann::json ToJson(const Summary& s) {
    nlohmann::json outcomes = nlohmann::json::object();
    for (int o = 0; o < 5; ++o) outcomes[ToString(static_cast<Outcome>(o))] = s.outcomes[static_cast<std::size_t>(o)];
    nlohmann::json kos = nlohmann::json::object();
    for (KnockOutCause c : kAllCauses) kos[ToString(c)] = s.knockOuts[static_cast<std::size_t>(c)];
    nlohmann::json unfinished = nlohmann::json::array();
    for (const Unfinished& u : s.unfinished) {
        nlohmann::json j = {{"index", u.index}, {"seed", std::to_string(u.seed)}, {"league", u.league},
                            {"outcome", ToString(u.outcome)}};
        if (u.career >= 0) j["career"] = u.career;
        if (u.fighters > 0) j["fighters"] = u.fighters;
        if (!u.note.empty()) j["note"] = u.note;
        unfinished.push_back(j);
    }
    nlohmann::json careers = nlohmann::json::array();
    for (const CareerLine& c : s.careers) {
        nlohmann::json reached = nlohmann::json::object();
        // Leagues not reached hold 0 and are left out, so a reader has to treat a missing key as
        // not reached.
        for (int l = 2; l <= 10; ++l)
            if (c.reachedAfter[static_cast<std::size_t>(l)]) reached[std::to_string(l)] = c.reachedAfter[static_cast<std::size_t>(l)];
        careers.push_back({{"career", c.career}, {"battles", c.battles}, {"wins", c.wins}, {"final_league", c.finalLeague},
                           {"final_rank", c.finalRank}, {"lv_attack", c.lvAttack}, {"lv_defense", c.lvDefense},
                           {"league_reached_after", reached}});
    }
    return {{"battles", s.battles},
            {"outcomes", outcomes},
            {"win_rate", s.winRate()},
            {"length", {{"mean", s.length.mean}, {"median", s.length.median}, {"p10", s.length.p10},
                        {"p90", s.length.p90}, {"min", s.length.min}, {"max", s.length.max}}},
            {"knock_outs", kos},
            {"win_rate_by_skill", TallyJson(s.bySkill)},
            {"win_rate_by_head_item", TallyJson(s.byHead)},
            {"unfinished", unfinished},
            {"by_skill", WeightJson(s.skillWeights)},
            {"by_head_item", WeightJson(s.headWeights)},
            {"self_destructs", [&] {
                 nlohmann::json a = nlohmann::json::array();
                 for (const SelfDestructLine& l : s.selfDestructs)
                     a.push_back({{"move", l.move}, {"after_hit", l.afterHit}, {"unhit", l.unhit}});
                 return a;
             }()},
            {"careers", careers},
            {"simulated_seconds", s.simulatedSeconds},
            {"cpu_seconds", s.cpuSeconds},
            {"sim_seconds_per_cpu_second", s.speedup()},
            {"log_errors", s.logErrors},
            {"log_warnings", s.logWarnings}};
}

}  // namespace sim::report
