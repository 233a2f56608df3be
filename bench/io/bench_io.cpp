// The cost of one prefs write and one prefs read on the SQLite store: the game reads and writes
// some keys on every access, so both sit on hot paths of the menus and the battle result.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/io/prefs.hpp"

namespace {

struct TempStore {
    // mkdtemp overwrites the X's inside pattern's own buffer, so afterwards pattern holds the real
    // folder name.
    TempStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sb_bench_io_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        store = engine::PrefsStore::Open(folder / "prefs.sqlite");
    }
    // The store is closed before its folder goes, and the error code keeps a failed removal from
    // throwing out of the destructor.
    ~TempStore() {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    std::unique_ptr<engine::PrefsStore> store;
};

void BM_PrefsStoreSetInt(benchmark::State& state) {
    TempStore t;
    // Ownership moves to Prefs and t.store becomes null, so Prefs must let go through Use(nullptr)
    // before t deletes the folder.
    engine::Prefs::Use(std::shared_ptr<engine::PrefsBackend>(std::move(t.store)));
    int i = 0;
    // Counting up means no write repeats the value before it.
    for (auto _ : state) engine::Prefs::SetInt("totalCoins", ++i);
    engine::Prefs::Use(nullptr);
}
BENCHMARK(BM_PrefsStoreSetInt)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PrefsStoreGetInt(benchmark::State& state) {
    TempStore t;
    // The read is timed with 100 other keys present; they go in directly, while t still owns the
    // store.
    for (int k = 0; k < 100; ++k) t.store->Set("key_" + std::to_string(k), k);
    t.store->Set("totalCoins", 1250);
    engine::Prefs::Use(std::shared_ptr<engine::PrefsBackend>(std::move(t.store)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::Prefs::GetInt("totalCoins"));
    engine::Prefs::Use(nullptr);
}
BENCHMARK(BM_PrefsStoreGetInt)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PrefsStoreSetString(benchmark::State& state) {
    TempStore t;
    engine::Prefs::Use(std::shared_ptr<engine::PrefsBackend>(std::move(t.store)));
    // Unlike the integer benchmark, this one writes the same value every time.
    for (auto _ : state) engine::Prefs::SetString("lastGetCoinReward", "2025-01-01 12:00:00");
    engine::Prefs::Use(nullptr);
}
BENCHMARK(BM_PrefsStoreSetString)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MemoryPrefsSetInt(benchmark::State& state) {
    // With no store handed over, this is the baseline to hold BM_PrefsStoreSetInt against.
    engine::Prefs::Use(nullptr);
    int i = 0;
    for (auto _ : state) engine::Prefs::SetInt("totalCoins", ++i);
}
BENCHMARK(BM_MemoryPrefsSetInt)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
