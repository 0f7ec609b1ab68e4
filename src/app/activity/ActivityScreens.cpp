/*
 * Registers the activity implementation of the pending closings with PendingClosings.
 */
#include "app/activity/ActivityScreens.h"

#include "app/activity/ActivityPendingClosings.h"

#include <memory>

void ActivityScreens::install() {
    PendingClosings::install(std::make_shared<ActivityPendingClosings>());
}
