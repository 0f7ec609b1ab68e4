#pragma once
// Replays the uploaded records of one synchronization, in request-id order, each in its own savepoint:
// checks the record against the operation rules (OperationRules: declared for the entity, sent by whom may
// send it) and its row (form, columns, ownership), then calls the handler registered for the operation or
// applies the generic change of the operation's declared kind. A record already replayed for this device
// comes back with its first outcome and is not replayed again; a new record whose request id is not above
// the device's last replayed one is refused. Outcomes the device has not acknowledged are kept whatever their
// number; past the bounds of what one device may keep, the records that follow are handed back not completed,
// to be sent again once the device has acknowledged what it got.
#include "backend/Synchronization.h"
#include "backend/WriteScope.h"
#include "mobile/sync/wire/SyncMessages.h"

#include <string>
#include <vector>

namespace backend {

class ReplayEngine {
public:
    ReplayEngine(Synchronization& sync, Synchronization::WriteScope& scope, const Caller& caller, const std::string& package);

    // The records completed (exception present exactly when refused), or not completed when held back, each as its
    // JSON object's text: the one kept of an outcome is the one the header sends. `delivery`: the download that
    // carries the outcomes.
    std::vector<std::string> run(const std::vector<mobile::wire::ReplayRecord>& records, std::int64_t delivery);

private:
    mobile::wire::ReplayRecord replayOne(const mobile::wire::ReplayRecord& record);
    // A record whose request id is not above the last one replayed for this device: refused, not replayed.
    mobile::wire::ReplayRecord staleRecord(const mobile::wire::ReplayRecord& record, std::int64_t last);
    mobile::wire::LogRecord logRecord(const mobile::wire::ReplayRecord& record, const std::string& entity, int level, int code,
                                      const std::string& message);

    Synchronization& sync_;
    Synchronization::WriteScope& scope_;
    Caller caller_;
    std::string package_;
};

bool globMatch(const std::string& pattern, const std::string& text);

}  // namespace backend
