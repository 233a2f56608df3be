/*
 * Holds one process-wide atomic switch; relaxed order is enough because the value stands alone and
 * publishes no other data.
 */
#include "engine/render/quality_settings.hpp"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> g_vsync{1};
}

int QualitySettings::vSyncCount() { return g_vsync.load(std::memory_order_relaxed); }
void QualitySettings::SetVSyncCount(int count) { g_vsync.store(count == 0 ? 0 : 1, std::memory_order_relaxed); }
void QualitySettings::Reset() { SetVSyncCount(1); }

}  // namespace engine
