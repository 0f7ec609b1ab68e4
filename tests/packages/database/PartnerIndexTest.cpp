// Screens list a partner's rows (a point of sale's or a distributor's) by its number: every table with a partner
// column reads those rows through an index, so a list costs what it shows and not what the territory holds.
#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "support/PackageDb.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {
namespace FILE_LOCAL {

// The names partner numbers go by in the packages' tables.
const std::set<std::string>& partnerColumns() {
    static const std::set<std::string> names{"BP_NUMBER", "_BP_NUMBER", "PDV_KEY", "ID_PDV", "PARTNER", "BP_RESELLER"};
    return names;
}

template <class DbClass>
std::vector<std::string> scannedByPartner(const std::filesystem::path& folder) {
    auto o = testsupport::OpenDb::fresh<DbClass>(folder);
    std::vector<std::string> scanned;
    for (const auto* entity : DbClass::metaData().entities())
        for (const auto& attribute : entity->attributes()) {
            if (!partnerColumns().count(attribute.name()) || attribute.column().empty()) continue;
            auto plan = o.db->reader().prepare("EXPLAIN QUERY PLAN SELECT * FROM \"" + entity->table() + "\" WHERE \"" +
                                               attribute.column() + "\" = ?");
            std::string text;
            while (plan.step()) text += plan.text(3) + "; ";
            if (text.find("USING") == std::string::npos) scanned.push_back(entity->name() + "." + attribute.name() + ": " + text);
        }
    return scanned;
}

TEST(PartnerIndex, EveryTableWithAPartnerColumnIsReadByItThroughAnIndex) {
    testsupport::TempDir tmp;
    std::vector<std::string> scanned;
    for (const auto& s : scannedByPartner<SUP_MIRVOMIRVODB>(tmp / "mirvo")) scanned.push_back("MIRVO " + s);
    for (const auto& s : scannedByPartner<SUP_CMKTCMKTDB>(tmp / "cmkt")) scanned.push_back("CMKT " + s);
    for (const auto& s : scannedByPartner<SUP_JOQ00JOQ00DB>(tmp / "joq")) scanned.push_back("JOQ00 " + s);
    std::string all;
    for (const auto& s : scanned) all += s + "\n";
    EXPECT_TRUE(scanned.empty()) << all;
}

}  // namespace FILE_LOCAL
}  // namespace
