/*
 * Publishes the fixture's shared fakes to the platform layer as one set, with null for the
 * services left out.
 */
#include "tests/support/fake_services.hpp"

namespace test_support {

void FakeServices::InstallFakeServices(Set set) const {
    const bool all = set == Set::All;
    platform::Services::Install(platform::ServiceSet{mediation, all ? demand : nullptr, analytics, remote,
                                                     all ? attribution : nullptr, notifications, reach, nullptr, nullptr});
}

}  // namespace test_support
