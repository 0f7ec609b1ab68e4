#pragma once
// A synchronization-status listener that writes each state's name to the debug log.
#include "app/sync/SyncStatusListener.h"

class ZSyncListener : public SyncStatusListener {
public:
    // "SYNC_STATE_NONE" (0) ... "SYNC_STATE_DONE" (13); "DEFAULT" for any other number.
    static const char* stateName(int status);

    void onGetSyncStatusChange(int status) override;
};
