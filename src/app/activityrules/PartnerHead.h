#pragma once
// Whether an activity's partner may still be opened, as its point-of-sale head says on the device.
#include <string>

namespace PartnerHead {

// The point of sale's head is on the device and marked deleted, or waits to be deleted: its detail is not to be
// opened. It reads: off the main thread.
bool gone(const std::string& number);

}  // namespace PartnerHead
