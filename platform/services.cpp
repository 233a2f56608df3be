/*
 * Holds the one installed service set in a function-local static, built on first use and replaced
 * whole.
 */
#include "platform/services.hpp"

namespace platform {
namespace {
ServiceSet& Current() {
    static ServiceSet s;
    return s;
}
}  // namespace

void Services::Install(ServiceSet set) { Current() = std::move(set); }
void Services::Reset() { Current() = ServiceSet{}; }
const ServiceSet& Services::all() { return Current(); }

}  // namespace platform
