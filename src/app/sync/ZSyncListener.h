#pragma once
// A synchronization-status listener that writes each state's name to the debug log; it can be given to any
// synchronization of the client.
#include "mobile/sync/SyncCallbacks.h"

class ZSyncListener : public mobile::sync::SyncStatusListener {
public:
    // "SYNC_STATE_NONE" (0) ... "SYNC_STATE_DONE" (13); "DEFAULT" for any other number.
    static const char* stateName(int status);

    void onGetSyncStatusChange(const mobile::sync::SyncStatusInfo& info) override;
};
