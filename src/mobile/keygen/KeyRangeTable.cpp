/*
 * Resolves the table and column names of a key-generator class into quoted identifiers, ready to
 * be joined into SQL text.
 */
#include "mobile/keygen/KeyRangeTable.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/meta/SqlRules.h"

namespace mobile {

KeyRangeTable KeyRangeTable::from(const EntityMetaData& meta) {
    auto col = [&](const char* name) {
        const AttributeMetaData* a = meta.attribute(name);
        // An attribute that is not stored has no column to name, so it counts as missing.
        if (!a || !a->stored())
            throw PersistenceError(errc::kSql, "key generator table lacks a column", {meta.className(), name});
        return sqlrules::quote(a->column());
    };
    return {sqlrules::quote(meta.table()), col("firstId"), col("lastId"), col("nextId"), col("remoteId"), col("batchId")};
}

}  // namespace mobile
