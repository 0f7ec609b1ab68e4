#pragma once
// What the synchronization client tells a listener while a synchronization runs: each state it enters, by
// number (0 none ... 13 done). Called on the client's own threads.
class SyncStatusListener {
public:
    virtual ~SyncStatusListener() = default;
    virtual void onGetSyncStatusChange(int status) = 0;
};
