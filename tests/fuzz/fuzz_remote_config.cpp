// Published remote values: any file gives either a failed fetch or values the game can read.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/core/main_thread.hpp"
#include "fuzz_file_support.hpp"
#include "platform/remote_config/local/file_remote_config.hpp"

using namespace platform::remote_config;

// Feeds the input to the config service as its file, fetches, activates after a successful fetch,
// and reads three keys as each type. Work runs on the worker and callbacks on the main thread, so
// both waits alternate between letting the worker go idle and draining the main-thread queue.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (engine::Log::SetConsole(false), engine::MainThread::BindToThisThread(), true);
    (void)ready;
    auto file = fuzz::WriteInput(FileRemoteConfig::kFileName, data, size);
    auto worker = std::make_shared<platform::Worker>("rc");
    FileRemoteConfig rc(file, worker);
    bool fetched = false, activated = false;
    rc.SetDefaultsAsync({{"interstitial_ad_timing", std::int64_t{4}}, {"skill_gacha_price", std::int64_t{2500}}}, [] {});
    rc.FetchAsync(0, [&](const FetchTask&) { fetched = true; });
    while (!fetched) {
        worker->WaitIdle();
        engine::MainThread::Drain();
    }
    // After a failed fetch nothing is activated, and the reads below run against the defaults.
    if (rc.lastFetchStatus() == FetchStatus::Success) {
        rc.ActivateAsync([&](bool) { activated = true; });
        while (!activated) {
            worker->WaitIdle();
            engine::MainThread::Drain();
        }
    }
    // The first two keys have integer defaults; the third has none.
    for (const char* key : {"interstitial_ad_timing", "skill_gacha_price", "unknown"}) {
        ConfigValue v = rc.GetValue(key);
        (void)v.AsLong();
        (void)v.AsDouble();
        (void)v.AsString();
    }
    return 0;
}
