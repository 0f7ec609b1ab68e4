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

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A value for each column of the stand-in's that a key may name: texts and whole numbers.
void fill(mobile::LocalEntity& row, const backend::TableLayout& layout) {
    for (const mobile::AttributeMetaData& a : row.metaData().attributes()) {
        if (!a.stored() || !layout.column(a.shortName())) continue;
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

TEST(StoredRowKey, NamesEveryRowByTheColumnsTheStandInKeysItBy) {
    testsupport::TempDir tmp;
    backend::Backend standIn(testsupport::testBackendConfig(tmp.path() / "server"));
    seeder::registerPackages(standIn);
    std::map<std::string, std::shared_ptr<mobile::Database>> databases;
    for (const mobile::PackageMetaData* p :
         {&SUP_MIRVOPackage::metaData(), &SUP_CMKTPackage::metaData(), &SUP_JOQ00Package::metaData()})
        databases[p->identity().package] = mobile::Database::create(*p, tmp.path() / p->identity().package);
    int checked = 0;
    for (const backend::TableLayout& layout : standIn.layouts()) {
        SCOPED_TRACE(layout.package + "." + layout.entity);
        const auto db = databases.find(layout.package);
        ASSERT_NE(db, databases.end());
        const mobile::ClassEntry* entry = db->second->package().find(layout.entity);
        ASSERT_TRUE(entry && entry->entity()) << "the stand-in serves a class the device does not have";
        if (entry->entity()->category() != mobile::ClassCategory::ModelEntity) continue;  // operations: no list shows them
        auto row = std::dynamic_pointer_cast<mobile::LocalEntity>(entry->create(db->second));
        ASSERT_TRUE(row);
        fill(*row, layout);
        const kit::StoredRow stored = storedRowOf(*row);
        EXPECT_EQ(stored.package.toStdString(), layout.package);
        EXPECT_EQ(stored.entity.toStdString(), layout.entity);
        for (const std::string& column : layout.keyColumns)
            EXPECT_TRUE(std::any_of(stored.key.begin(), stored.key.end(),
                                    [&](const auto& named) { return named.first.toStdString() == column; }))
                << "the key names no " << column;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
