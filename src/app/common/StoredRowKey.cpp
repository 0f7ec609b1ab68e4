#include "app/common/StoredRowKey.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/query/QueryRunner.h"

#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"

#include <algorithm>
#include <optional>

namespace {

// The attributes only the device keeps: pending state, operation headers and the links to a parent's device key.
bool deviceOnlyAttribute(const mobile::EntityMetaData& meta, const mobile::AttributeMetaData& a) {
    const mobile::SystemAttributes& s = meta.system();
    const int i = a.index();
    for (int system : {s.pending, s.pendingChange, s.replayPending, s.replayFailure, s.replayCounter, s.disableSubmit,
                       s.cvpOperation, s.cvpOperationLobs, s.cvpOperationLength, s.cvpOperationLobsLength})
        if (i == system) return true;
    return std::any_of(meta.relationships().begin(), meta.relationships().end(),
                       [i](const mobile::RelationshipMetaData& r) { return r.foreignKey == i || r.valid == i; });
}

// The attributes the back end knows the row by: its primary-key index, else a declared key of its values, else every
// value of the row the back end may keep; and a surrogate key, by which a back end that hands out its own keys it.
std::vector<int> backEndKey(const mobile::EntityMetaData& meta) {
    const int surrogate = meta.attributeIndex("surrogateKey");
    std::vector<int> key;
    for (const mobile::IndexMetaData& index : meta.indexes())
        if (index.name == "findByPrimaryKeyIndex") key = index.attributes;
    if (key.empty() && std::find(meta.keys().begin(), meta.keys().end(), surrogate) == meta.keys().end()) key = meta.keys();
    if (key.empty())
        for (const mobile::AttributeMetaData& a : meta.attributes())
            if (a.stored() && a.dataType().isScalar() && !deviceOnlyAttribute(meta, a)) key.push_back(a.index());
    if (surrogate >= 0 && std::find(key.begin(), key.end(), surrogate) == key.end()) key.push_back(surrogate);
    return key;
}

const mobile::AttributeMetaData* attributeOfColumn(const mobile::EntityMetaData& meta, const QString& column) {
    for (const mobile::AttributeMetaData& a : meta.attributes())
        if (QString::fromStdString(a.shortName()) == column) return &a;
    return nullptr;
}

// The test for one key column, none when its text is no value of the column's type.
std::optional<mobile::TestCriteria> keyTest(const mobile::AttributeMetaData& a, const QString& text) {
    // storedRowOf writes a null key value as Value's null text.
    if (text.toStdString() == mobile::Value().toText()) return mobile::TestCriteria::isNull(a.name());
    try {
        return mobile::TestCriteria::equal(a.name(), mobile::Value(text.toStdString()).convertedTo(a.dataType()));
    } catch (const mobile::PersistenceError&) {
        return std::nullopt;
    }
}

}  // namespace

kit::StoredRow storedRowByKey(const mobile::PackageMetaData& package, const mobile::EntityMetaData& entity,
                              const std::vector<std::pair<std::string, QString>>& values) {
    kit::StoredRow row{QString::fromStdString(package.identity().package), QString::fromStdString(entity.name()), {}};
    for (const auto& [attribute, value] : values) {
        const mobile::AttributeMetaData* a = entity.attribute(attribute);
        if (!a) return {};
        row.key.append({QString::fromStdString(a->shortName()), value});
    }
    return row;
}

bool storedRowOnDevice(const kit::StoredRow& row) {
    if (row.isEmpty()) return true;
    for (const auto& db : {SUP_MIRVOMIRVODB::instance(), SUP_CMKTCMKTDB::instance(), SUP_JOQ00JOQ00DB::instance()}) {
        if (!db || QString::fromStdString(db->package().identity().package) != row.package) continue;
        const mobile::ClassEntry* entry = db->package().find(row.entity.toStdString());
        const mobile::EntityMetaData* meta = entry ? entry->entity() : nullptr;
        if (!meta || row.key.isEmpty()) return true;
        std::optional<mobile::TestCriteria> where;
        for (const auto& [column, text] : row.key) {
            const mobile::AttributeMetaData* a = attributeOfColumn(*meta, column);
            // A row the synchronization brought again may hold another device key: the back end's key says.
            if (a && a->name() == "surrogateKey" && row.key.size() > 1) continue;
            const auto test = a ? keyTest(*a, text) : std::nullopt;
            if (!test) return true;
            where = where ? *where && *test : *test;
        }
        mobile::Query query;
        query.where(*where);
        return mobile::QueryRunner::getSize(db, *meta, query) > 0;
    }
    return true;
}

kit::StoredRow storedRowOf(const mobile::LocalEntity& row) {
    const mobile::EntityMetaData& meta = row.metaData();
    if (meta.category() != mobile::ClassCategory::ModelEntity || !row.database()) return {};
    kit::StoredRow stored;
    stored.package = QString::fromStdString(row.database()->package().identity().package);
    stored.entity = QString::fromStdString(meta.name());
    for (int attribute : backEndKey(meta))
        stored.key.append({QString::fromStdString(meta.attribute(attribute).shortName()),
                           QString::fromStdString(row.valueAt(attribute).toText())});
    if (stored.key.isEmpty()) return {};
    return stored;
}
