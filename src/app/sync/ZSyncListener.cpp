/*
 * Turns the numeric state of a synchronization into a readable name and writes it to the debug
 * log, keeping no state of its own.
 */
#include "app/sync/ZSyncListener.h"

#include "mobile/log/Logger.h"

#include <array>

const char* ZSyncListener::stateName(int status) {
    // A name's position is its state number, so inserting or moving an entry shifts the names of
    // the states after it. A name added at the end also needs the array size raised.
    static constexpr std::array<const char*, 14> kNames{"SYNC_STATE_NONE",
                                                        "SYNC_STATE_STARTING",
                                                        "SYNC_STATE_CONNECTING",
                                                        "SYNC_STATE_SENDING_HEADER",
                                                        "SYNC_STATE_SENDING_TABLE",
                                                        "SYNC_STATE_SENDING_DATA",
                                                        "SYNC_STATE_FINISHING_UPLOAD",
                                                        "SYNC_STATE_RECEIVING_UPLOAD_ACK",
                                                        "SYNC_STATE_RECEIVING_TABLE",
                                                        "SYNC_STATE_RECEIVING_DATA",
                                                        "SYNC_STATE_COMMITTING_DOWNLOAD",
                                                        "SYNC_STATE_SENDING_DOWNLOAD_ACK",
                                                        "SYNC_STATE_DISCONNECTING",
                                                        "SYNC_STATE_DONE"};
    // Checked while still signed: -1 cast to std::size_t would become a huge index. 13 is the last
    // valid number and 14 already gives "DEFAULT".
    if (status < 0 || status >= static_cast<int>(kNames.size())) return "DEFAULT";
    return kNames[static_cast<std::size_t>(status)];
}

void ZSyncListener::onGetSyncStatusChange(const mobile::sync::SyncStatusInfo& info) { MLOG_DEBUG("%@", stateName(info.state)); }
