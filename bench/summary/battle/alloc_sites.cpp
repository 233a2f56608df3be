/*
 * Collects call stacks of allocations frame by frame and prints them grouped by stack. Enable()
 * comes first; Record() then fills the current frame's buffer, EndFrame() folds it into the table
 * of sites or DropFrame() discards it, and Report() names the addresses, prints and resets the
 * table. All state is static, so a process has one such table. Addresses stay raw until Report(),
 * which keeps the slow symbol lookup out of the measured frames.
 */
#include "bench/summary/battle/alloc_sites.hpp"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include <fmt/format.h>

namespace bench {
namespace {

// Frames of the allocator itself, left out of a site's description.
bool AllocatorFrame(const std::string& name) {
    // These must open the name, while the three below may stand anywhere in it.
    static const char* const kPrefixes[] = {"bench::AllocSites", "(anonymous namespace)::", "operator new",
                                            "btAlignedAllocInternal", "btAllocDefault", "btAlignedAlloc"};
    for (const char* p : kPrefixes)
        if (name.rfind(p, 0) == 0) return true;
    return name.find("__gnu_cxx::new_allocator") != std::string::npos ||
           name.find("std::__new_allocator") != std::string::npos ||
           name.find("std::allocator_traits") != std::string::npos;
}

// Inside single quotes only the quote itself is special to the shell, so each one closes the
// string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Names every address, module by module, with one addr2line run per module: "function at
// file:line", the functions inlined there after it.
void Symbolise(const std::vector<void*>& pcs, std::map<void*, std::string>& names) {
    std::map<std::string, std::vector<std::pair<void*, std::uintptr_t>>> byModule;
    for (void* pc : pcs) {
        // Both branches below set a name, so an address repeated across stacks is looked up once.
        if (names.count(pc)) continue;
        Dl_info info{};
        if (!dladdr(pc, &info) || !info.dli_fname) {
            names[pc] = fmt::format("{}", pc);
            continue;
        }
        // A return address: the call is the byte before it.
        const auto offset = reinterpret_cast<std::uintptr_t>(pc) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
        byModule[info.dli_fname].push_back({pc, offset});
        // A provisional name, kept when addr2line cannot be run or does not know the address.
        names[pc] = info.dli_sname ? info.dli_sname : fmt::format("{}+{:#x}", info.dli_fname, offset);
    }
    for (auto& [module, list] : byModule) {
        std::string cmd = "addr2line -f -C -i -p -e " + ShellQuote(module);
        for (auto& [pc, offset] : list) cmd += fmt::format(" {:#x}", offset);
        std::FILE* p = popen(cmd.c_str(), "r");
        if (!p) continue;
        std::vector<std::string> lines;
        char buf[4096];
        while (std::fgets(buf, sizeof buf, p)) {
            std::string line(buf);
            if (!line.empty() && line.back() == '\n') line.pop_back();
            // Inlined callers come as extra lines; joining them to the line before keeps one entry
            // per address, which the match by position below relies on.
            if (line.rfind(" (inlined by) ", 0) == 0 && !lines.empty())
                lines.back() += "\n        inlined in " + line.substr(14);
            else
                lines.push_back(line);
        }
        pclose(p);
        if (lines.size() != list.size()) continue;  // keep dladdr's names
        for (std::size_t i = 0; i < list.size(); ++i)
            if (lines[i].rfind("??", 0) != 0) names[list[i].first] = lines[i];
    }
}

}  // namespace

void AllocSites::Enable() {
    _frame.reserve(kPerFrame);
    _worst.reserve(kPerFrame);
    // The first stack walk loads the unwinder, which allocates: get it done before counting.
    void* pc[4];
    backtrace(pc, 4);
    // Set last, so that the allocations made above are not recorded.
    _enabled = true;
}

void AllocSites::Record(std::size_t bytes) {
    // If the stack walk allocates, the allocator calls back into here; _inside ends that nested
    // call before it recurses or counts.
    if (!_enabled || _inside) return;
    // Counted before the cap is tested: a frame of 600 allocations counts 600 but keeps 512
    // stacks.
    ++_frameAllocs;
    if (_recorded >= kPerFrame) return;
    _inside = true;
    Stack& s = _frame.emplace_back();  // within the reserve: no allocation
    s.depth = backtrace(s.pc, kDepth);
    s.bytes = bytes;
    ++_recorded;
    _inside = false;
}

// Keys and map nodes allocate here and Record() is not held off, so the caller must have stopped
// counting before this call.
void AllocSites::EndFrame(const std::string& where) {
    if (!_enabled) return;
    for (const Stack& s : _frame) {
        Site& site = _sites[Key(s.pc, s.pc + s.depth)];
        site.count += 1;
        site.bytes += s.bytes;
        // Three allocations from one stack in a frame add 3 to count but 1 to frames.
        if (site.lastFrame != _frameIndex) {
            site.lastFrame = _frameIndex;
            site.frames += 1;
        }
    }
    // A tie keeps the earlier frame. The start value of -1 lets even a frame without allocations
    // become the worst.
    if (_frameAllocs > _worstAllocs) {
        _worstAllocs = _frameAllocs;
        _worst = _frame;
        _worstWhere = where;
    }
    _frame.clear();
    _recorded = 0;
    _frameAllocs = 0;
    ++_frameIndex;
}

// Leaves _frameIndex alone, so dropped frames are missing from the report's frame total too.
void AllocSites::DropFrame() {
    _frame.clear();
    _recorded = 0;
    _frameAllocs = 0;
}

std::string AllocSites::Describe(const std::vector<void*>& pcs, std::map<void*, std::string>& names) {
    std::string out;
    // Only the leading allocator frames are skipped; once a frame has been shown, later ones are
    // printed whatever their name.
    bool skipping = true;
    int shown = 0;
    for (void* pc : pcs) {
        const std::string& name = names[pc];
        if (skipping && AllocatorFrame(name)) continue;
        skipping = false;
        out += fmt::format("      {}\n", name);
        // Past the benchmark's own function is the benchmark library.
        if (++shown == 14 || name.find("BM_") != std::string::npos) break;
    }
    return out;
}

void AllocSites::Report(std::FILE* out, const char* title, int topSites) {
    if (!_enabled) return;
    const bool was = _enabled;
    // The report itself allocates, so recording is off until its end.
    _enabled = false;
    std::vector<std::pair<const Key*, const Site*>> order;
    long total = 0;
    for (auto& [key, site] : _sites) {
        order.push_back({&key, &site});
        total += site.count;
    }
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.second->count > b.second->count; });
    // Cut after the total is summed, so the heading still covers the sites not listed.
    if (static_cast<int>(order.size()) > topSites) order.resize(static_cast<std::size_t>(topSites));

    // The worst frame's stacks, alike ones together.
    std::map<Key, std::pair<long, std::size_t>> worst;
    for (const Stack& s : _worst) {
        auto& w = worst[Key(s.pc, s.pc + s.depth)];
        w.first += 1;
        w.second += s.bytes;
    }
    std::vector<void*> pcs;
    for (auto& [key, site] : order) pcs.insert(pcs.end(), key->begin(), key->end());
    for (auto& [key, w] : worst) pcs.insert(pcs.end(), key.begin(), key.end());
    std::map<void*, std::string> names;
    // One call for both lists, so addr2line runs once per module.
    Symbolise(pcs, names);

    fmt::print(out, "\n==== allocation sites: {} ====\n{} allocations from {} distinct stacks over {} frames\n", title,
               total, _sites.size(), _frameIndex);
    for (auto& [key, site] : order)
        fmt::print(out, "  {} allocations ({} bytes) in {} frames\n{}", site->count, site->bytes, site->frames,
                   Describe(*key, names));
    fmt::print(out, "\n---- the worst frame: {} allocations, {}\n", std::max(0L, _worstAllocs), _worstWhere);
    std::vector<std::pair<const Key*, std::pair<long, std::size_t>>> worstOrder;
    for (auto& [key, w] : worst) worstOrder.push_back({&key, w});
    std::sort(worstOrder.begin(), worstOrder.end(), [](auto& a, auto& b) { return a.second.first > b.second.first; });
    for (auto& [key, w] : worstOrder)
        fmt::print(out, "  {} allocations ({} bytes)\n{}", w.first, w.second, Describe(*key, names));
    std::fflush(out);

    // The table and _frameIndex must be reset together, or an old lastFrame could equal a new
    // index and a frame would go uncounted. The current frame's buffer is not cleared, so end or
    // drop that frame before reporting.
    _sites.clear();
    _worst.clear();
    _worstAllocs = -1;
    _worstWhere.clear();
    _frameIndex = 0;
    _enabled = was;
}

}  // namespace bench
