// A list's key names the stored row it shows as the stand-in keeps it, for every entity the stand-in serves: what a
// synchronization takes away under a mark is then known for the row it is.
#include "StandIn.h"
#include "app/common/StoredRowKey.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include "SUP_CMKTPackage.h"
#include "SUP_JOQ00Package.h"
#include "SUP_MIRVOPackage.h"
#include "mobile/db/Database.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/DeliveredRows.h"
#include "mobile/values/Date.h"
#include "mobile/values/DateTime.h"
#include "mobile/values/Decimal.h"
#include "mobile/values/Time.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A value for each column of the stand-in's that a key may name: texts and whole numbers.
void fill(mobile::LocalEntity& row, const backend::TableLayout& layout) {
    for (const mobile::AttributeMetaData& a : row.metaData().attributes()) {
        if (!a.stored() || !layout.column(a.shortName())) continue;
        // Nullable and plain attributes have separate setters, so each case picks by this flag;
        // the value is 7 either way.
        const bool nullable = a.dataType().nullable();
        switch (a.dataType().base()) {
            case mobile::TypeBase::String:
                nullable ? row.setAttributeNullableString(a.id(), "7") : row.setAttributeString(a.id(), "7");
                break;
            case mobile::TypeBase::Int:
                nullable ? row.setAttributeNullableInt(a.id(), 7) : row.setAttributeInt(a.id(), 7);
                break;
            case mobile::TypeBase::Long:
                nullable ? row.setAttributeNullableLong(a.id(), 7) : row.setAttributeLong(a.id(), 7);
                break;
            default:
                break;
        }
    }
}

// A value for every other column that takes no null, so that a synchronization could deliver the row.
void fillRequired(mobile::LocalEntity& row) {
    for (const mobile::AttributeMetaData& a : row.metaData().attributes()) {
        // Run this after fill: a value already there is not null, so it is skipped and the key
        // built from it stays valid. A text key column holding "7" is left as it is, while an
        // unset Decimal that takes no null gets 7.
        if (!a.stored() || a.dataType().nullable() || !row.valueAt(a.index()).isNull()) continue;
        switch (a.dataType().base()) {
            case mobile::TypeBase::String:
            case mobile::TypeBase::BigString:
                row.setAttributeValue(a.id(), std::string("7"));
                break;
            case mobile::TypeBase::Long:
                // The literal is given the attribute's own width, 64 bits for Long and 32 for Int
                // below.
                row.setAttributeValue(a.id(), std::int64_t{7});
                break;
            case mobile::TypeBase::Int:
                row.setAttributeValue(a.id(), std::int32_t{7});
                break;
            case mobile::TypeBase::Boolean:
                row.setAttributeValue(a.id(), true);
                break;
            case mobile::TypeBase::Char:
                // The character 7, not the number.
                row.setAttributeValue(a.id(), u'7');
                break;
            case mobile::TypeBase::Decimal:
                row.setAttributeValue(a.id(), mobile::Decimal::fromText("7"));
                break;
            case mobile::TypeBase::Date:
                row.setAttributeValue(a.id(), mobile::Date::fromText("2026-03-01"));
                break;
            case mobile::TypeBase::Time:
                row.setAttributeValue(a.id(), mobile::Time::fromText("09:00:00"));
                break;
            case mobile::TypeBase::DateTime:
                row.setAttributeValue(a.id(), mobile::DateTime::fromText("2026-03-01 09:00:00"));
                break;
            default:
                break;
        }
    }
}

TEST(StoredRowKey, NamesEveryRowByTheColumnsTheStandInKeysItBy) {
    // Declared first so that it is destroyed last, after the back end and the databases whose
    // files lie under it.
    testsupport::TempDir tmp;
    backend::Backend standIn(testsupport::testBackendConfig(tmp.path() / "server"));
    seeder::registerPackages(standIn);
    std::map<std::string, std::shared_ptr<mobile::Database>> databases;
    // Declared after the databases, so the scopes end before this map lets go of them.
    std::vector<std::unique_ptr<mobile::DatabaseScope>> bound;
    for (const mobile::PackageMetaData* p :
         {&SUP_MIRVOPackage::metaData(), &SUP_CMKTPackage::metaData(), &SUP_JOQ00Package::metaData()}) {
        databases[p->identity().package] = mobile::Database::create(*p, tmp.path() / p->identity().package);
        const auto& db = databases[p->identity().package];
        db->createDatabase();
        // Keys for the rows the test stores, as a synchronization hands them out.
        std::lock_guard lock(db->dblock());
        // The key table's name starts with the package name in lower case.
        std::string lower = p->identity().package;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        db->writer().exec("INSERT INTO " + lower +
                          "_1_0_keygenerator (first_id,last_id,next_id,remote_id,batch_id) VALUES "
                          "(1000,999999,1000,'device',1)");
        // Kept in the vector because a scope local to the loop would end with its pass, before the
        // checks below run.
        bound.push_back(std::make_unique<mobile::DatabaseScope>(databases[p->identity().package]));
    }
    int checked = 0;
    for (const backend::TableLayout& layout : standIn.layouts()) {
        SCOPED_TRACE(layout.package + "." + layout.entity);
        const auto db = databases.find(layout.package);
        // A layout of a package not opened above stops the test here, before the iterator is
        // dereferenced.
        ASSERT_NE(db, databases.end());
        const mobile::ClassEntry* entry = db->second->package().find(layout.entity);
        ASSERT_TRUE(entry && entry->entity()) << "the stand-in serves a class the device does not have";
        if (entry->entity()->category() != mobile::ClassCategory::ModelEntity) continue;  // operations: no list shows them
        auto row = std::dynamic_pointer_cast<mobile::LocalEntity>(entry->create(db->second));
        // The cast gives null for a class that is not a LocalEntity.
        ASSERT_TRUE(row);
        fill(*row, layout);
        // Taken after fill, which supplies the key values, and before fillRequired adds the rest.
        const kit::StoredRow stored = storedRowOf(*row);
        EXPECT_EQ(stored.package.toStdString(), layout.package);
        EXPECT_EQ(stored.entity.toStdString(), layout.entity);
        // Only inclusion is checked: a key that names further columns passes too.
        for (const std::string& column : layout.keyColumns)
            EXPECT_TRUE(std::any_of(stored.key.begin(), stored.key.end(),
                                    [&](const auto& named) { return named.first.toStdString() == column; }))
                << "the key names no " << column;
        // Named by the columns the back end keys it by, the row is looked for on the device: absent before a
        // synchronization delivers it, found once it has.
        fillRequired(*row);
        // Pairs hold the attribute's name, not the short name it is matched by, with its value as
        // text, in the order of the layout's key columns.
        std::vector<std::pair<std::string, QString>> byKey;
        for (const std::string& column : layout.keyColumns)
            for (const mobile::AttributeMetaData& a : row->metaData().attributes())
                if (a.shortName() == column)
                    byKey.emplace_back(a.name(), QString::fromStdString(row->valueAt(a.index()).toText()));
        // A key column without an attribute adds no pair: with two columns and one match, 1
        // against 2 stops the test.
        ASSERT_EQ(byKey.size(), layout.keyColumns.size());
        const kit::StoredRow named = storedRowByKey(db->second->package(), *entry->entity(), byKey);
        // Asked before the delivery, so that the later hit can only come from the row stored in
        // between.
        EXPECT_FALSE(storedRowOnDevice(named)) << "a row not delivered is found";
        {
            std::lock_guard lock(db->second->dblock());
            // Declared after the lock, so it is destroyed while the lock is still held; the block
            // then releases the lock before the row is looked for again.
            mobile::DeliveredRows delivered(db->second, *entry->entity());
            delivered.upsert(*row);
            delivered.commit();
        }
        EXPECT_TRUE(storedRowOnDevice(named)) << "a draft of this row would be dropped while the row is there";
        ++checked;
    }
    // Without this the test would pass having compared nothing, if there were no layouts or all of
    // them were skipped as operations.
    EXPECT_GT(checked, 0);
}

}  // namespace
