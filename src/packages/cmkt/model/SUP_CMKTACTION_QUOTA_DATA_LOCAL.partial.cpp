// The device-side quota row is written directly: nothing is queued for the back end.
#include "SUP_CMKTACTION_QUOTA_DATA_LOCAL.h"

#include "mobile/core/PersistenceError.h"

void SUP_CMKTACTION_QUOTA_DATA_LOCAL::create() { insertRow(); }

void SUP_CMKTACTION_QUOTA_DATA_LOCAL::update() {
    // A new object has no row yet: an update would change nothing and report success.
    if (isNew()) throw mobile::PersistenceError(mobile::errc::kUpdateNonExistent, "attempt to update non-existent row", {});
    updateRow();
}
