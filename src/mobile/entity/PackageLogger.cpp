#include "mobile/entity/PackageLogger.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/db/Database.h"
#include "mobile/entity/LocalEntity.h"
#include "mobile/values/DateTime.h"

namespace mobile {

namespace {
namespace FILE_LOCAL {
void set(LocalEntity& r, const char* name, const Json& v) {
    const AttributeMetaData* a = r.metaData().attribute(name);
    if (!a) throw PersistenceError(errc::kUnrecognizedRequest, "log record lacks an attribute", {name});
    r.setAttributeJson(a->id(), v);
}
}  // namespace FILE_LOCAL
}  // namespace

std::shared_ptr<LocalEntity> PackageLogger::createRealLogRecord() {
    auto db = db_.shared_from_this();
    const ClassEntry* entry = db->package().find("LogRecordImpl");
    if (!entry || !entry->create)
        throw PersistenceError(errc::kUnrecognizedRequest, "the package has no log-record class",
                               {db->package().identity().prefix});
    auto record = std::static_pointer_cast<LocalEntity>(entry->create(db));
    const std::int64_t id = db->generateServerId();
    FILE_LOCAL::set(*record, "messageId", id);
    FILE_LOCAL::set(*record, "requestId", std::to_string(id));
    FILE_LOCAL::set(*record, "timestamp", DateTime::now().toString());
    FILE_LOCAL::set(*record, "code", 9999);
    FILE_LOCAL::set(*record, "component", db->package().identity().metadataName);
    return record;
}

void PackageLogger::write(int level, const std::string& message) {
    if (level < this->level()) return;
    auto record = createRealLogRecord();
    FILE_LOCAL::set(*record, "level", level);
    FILE_LOCAL::set(*record, "message", message);
    FILE_LOCAL::set(*record, "timestamp", DateTime::now().toString());
    record->save();
}

void PackageLogger::setLevel(int level) {
    std::lock_guard lock(mutex_);
    level_ = level;
}

int PackageLogger::level() const {
    std::lock_guard lock(mutex_);
    return level_;
}

}  // namespace mobile
