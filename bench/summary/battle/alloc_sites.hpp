#pragma once
// Where a benchmark's heap allocations come from. While on, the counting allocator hands every
// allocation it counts to Record(), which keeps the call stack in a buffer set aside up front (so
// recording allocates nothing and changes no figure); EndFrame() folds the frame's stacks into a
// table of sites and keeps the frame with the most allocations whole. Report() prints the sites
// with the most allocations and that worst frame, each frame symbolised by addr2line.
//
// It is slow (a stack walk per allocation) and only for finding allocations:
// `bench_battle --alloc-sites` turns it on.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class AllocSites {
public:
    static constexpr int kDepth = 20;            // frames kept per allocation
    static constexpr int kPerFrame = 512;        // allocations kept per frame (the rest are counted)

    static bool enabled() { return _enabled; }
    static void Enable();

    // From the allocator, for a counted allocation of `bytes`. Allocates nothing.
    static void Record(std::size_t bytes);
    // The frame is over; `where` names it in the report (battle, frame, game time).
    static void EndFrame(const std::string& where);
    // The frame is over and does not count (a paused frame, the last one).
    static void DropFrame();
    // The sites of every frame since the last Report(), then a fresh start.
    static void Report(std::FILE* out, const char* title, int topSites = 30);

private:
    struct Stack {
        void* pc[kDepth];
        int depth;
        std::size_t bytes;
    };
    struct Site {
        long count = 0;
        long frames = 0;  // frames with at least one allocation from here
        std::size_t bytes = 0;
        long lastFrame = -1;
    };
    using Key = std::vector<void*>;

    static std::string Describe(const std::vector<void*>& pcs, std::map<void*, std::string>& names);

    static inline bool _enabled = false;
    static inline bool _inside = false;  // the stack walk itself may allocate once
    static inline std::vector<Stack> _frame;  // reserved to kPerFrame
    static inline int _recorded = 0;
    static inline long _frameAllocs = 0;
    static inline long _frameIndex = 0;
    static inline std::map<Key, Site> _sites;
    static inline std::vector<Stack> _worst;
    static inline long _worstAllocs = -1;
    static inline std::string _worstWhere;
};

}  // namespace bench
