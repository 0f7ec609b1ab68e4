#pragma once
// Writes the records of the package's replay queue (the package's OperationReplay class): one per
// submitted change, naming the object, its key and operation and carrying its data.
#include "mobile/entity/Structure.h"

#include <memory>
#include <string>

namespace mobile {

class ChangeableEntity;
class Database;

class ReplayRecorder {
public:
    // An object record: component "<package>.<Entity>_rs", the key text, the object's getLastOperation(), and
    // parameters {"entity": <the object's data>}, given whole as JSON text (children included, ReplayText).
    static void recordObject(ChangeableEntity& entity, const std::string& operation, std::string_view parameters);
    // A batch record written before a synchronization with asynchronous replay: component = the
    // database metadata name, operation "batchNotify". A user context must be a text (error 21106).
    static void recordBatch(const std::shared_ptr<Database>& db, const std::string& groups, const Json* userContext);
    // "MIRVO.PDV_HEAD_rs" for an entity of package "MIRVO:1.0".
    static std::string componentOf(const Database& db, const std::string& entityName);
};

}  // namespace mobile
