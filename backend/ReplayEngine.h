#pragma once
// Replays the uploaded records of one synchronization, in request-id order, each in its own savepoint:
// checks the record and its row (form, columns, ownership), then applies the generic create, update or
// delete, or calls the handler registered for the named operation. A record already replayed for this
// device comes back with its first outcome and is not replayed again.
#include "backend/Backend.h"
#include "backend/WriteScope.h"
#include "mobile/sync/wire/SyncMessages.h"

#include <string>
#include <vector>

namespace backend {

class ReplayEngine {
public:
    ReplayEngine(Backend& backend, Backend::WriteScope& scope, const Caller& caller, const std::string& package);

    // The records completed: exception present exactly when refused.
    std::vector<mobile::wire::ReplayRecord> run(const std::vector<mobile::wire::ReplayRecord>& records);

private:
    mobile::wire::ReplayRecord replayOne(const mobile::wire::ReplayRecord& record);
    mobile::wire::LogRecord logRecord(const mobile::wire::ReplayRecord& record, const std::string& entity, int level,
                                      int code, const std::string& message);

    Backend& backend_;
    Backend::WriteScope& scope_;
    Caller caller_;
    std::string package_;
};

bool globMatch(const std::string& pattern, const std::string& text);

}  // namespace backend
