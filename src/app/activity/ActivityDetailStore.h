#pragma once
// The activity detail's reads and checks at a tap: which row a reference names, whether the partner is on the
// device, the value list the objective and result form offers. What the detail draws is its model's.
#include "app/activity/ActivityFormRules.h"

#include <memory>
#include <string>
#include <vector>

class SUP_MIRVOACTVT_ACTIVE;
class SUP_MIRVOACTVT_CLOSED;
struct ZActivityRef;
namespace mobile {
class ClassMetaData;
}

namespace ActivityDetailStore {

struct Rows {
    std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> open;
    std::shared_ptr<SUP_MIRVOACTVT_CLOSED> closed;
};

// The rows the reference carries, as they are in hand: nothing is read.
Rows inHand(const ZActivityRef& ref);
// The reference's row: an open one while it is on the device (else the row of the same surrogate key, else the closed
// row a synchronization brought in its place), or the closed one it carries; none when it is gone. It reads: off the main thread,
// with the detail's model.
Rows resolve(const ZActivityRef& ref);
// Whether the open activity was created here and not yet by the back end, as its stored row says now.
bool pendingCreation(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& open);
// Whether the partner `number` of role `role` is on the device.
bool partnerOnDevice(const std::string& number, const std::string& role);
// The point of sale's head is on the device and marked deleted, or waits to be deleted: its detail is not to be opened.
bool partnerHeadGone(const std::string& number);
// The type's objectives (or results) the form offers.
std::vector<FormValueRow> formValues(const std::string& type, bool objectives);
// The columns an edited comment is written to.
const mobile::ClassMetaData& commentColumns();

}  // namespace ActivityDetailStore
