#include "app/common/StoredRowKey.h"

#include <algorithm>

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

}  // namespace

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
