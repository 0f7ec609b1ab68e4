#include "mobile/entity/PackageLogger.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/db/Database.h"
#include "mobile/entity/LocalEntity.h"
#include "mobile/values/DateTime.h"

namespace mobile {

namespace logger_detail {
void set(LocalEntity& r, const char* name, const Json& v) {
    const AttributeMetaData* a = r.metaData().attribute(name);
    if (!a) throw PersistenceError(errc::kUnrecognizedRequest, "log record lacks an attribute", {name});
    r.setAttributeJson(a->id(), v);
}
}  // namespace logger_detail

std::shared_ptr<LocalEntity> PackageLogger::createRealLogRecord() {
    auto db = db_.shared_from_this();
    const ClassEntry* entry = db->package().find("LogRecordImpl");
    if (!entry || !entry->create)
        throw PersistenceError(errc::kUnrecognizedRequest, "the package has no log-record class",
                               {db->package().identity().prefix});
    auto record = std::static_pointer_cast<LocalEntity>(entry->create(db));
    const std::int64_t id = db->generateServerId();
    logger_detail::set(*record, "messageId", id);
    logger_detail::set(*record, "requestId", std::to_string(id));
    logger_detail::set(*record, "timestamp", DateTime::now().toString());
    logger_detail::set(*record, "code", 9999);
    logger_detail::set(*record, "component", db->package().identity().metadataName);
    return record;
}

void PackageLogger::write(int level, const std::string& message) {
    if (level < this->level()) return;
    auto record = createRealLogRecord();
    logger_detail::set(*record, "level", level);
    logger_detail::set(*record, "message", message);
    logger_detail::set(*record, "timestamp", DateTime::now().toString());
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
