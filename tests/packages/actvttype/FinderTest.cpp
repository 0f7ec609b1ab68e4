// The activity-type finders over a small list delivered out of alphabetical order: which codes each
// named list selects, the caller's own patterns, paging, the lookup by code, and the empty answers.
#include "packages/actvttype/ActvtTypeFixture.h"

#include <functional>

namespace {
namespace FILE_LOCAL {

using T = SUP_MIRVOACTVT_TYPE_CUST;
using Codes = std::vector<std::string>;

// Codes of every family, with neighbours of the chosen ones ("ZP61" beside "ZP60", "ZA" inside a code
// rather than at its start) so that a loose condition shows.
const std::vector<std::pair<std::string, std::string>> kTypes = {
    {"ZS60", "Seguimiento JOQ"},
    {"ZP10", "Visita punto de venta"},
    {"ZA10", "Visita GA"},
    {"ZP60", "Seguimiento"},
    {"ZP61", "Seguimiento telefónico"},
    {"ZG01", "Actividad genérica"},
    {"ZP80", "Fuera de oficina"},
    {"ZS10", "Visita JOQ"},
    {"ZA61", "Seguimiento GA"},
    {"ZP70", "Oficina"},
    {"XZA1", "Otra"},
    {"ZP06", "Otra ZP"},
};

struct ListCase {
    const char* name;
    std::function<mobile::ObjectList<T>()> run;
    Codes expected;  // in the table's order
};

TEST_F(ActvtTypeTest, ListsSelectTheirCodesInTableOrder) {
    deliverTypes(kTypes);
    const std::vector<ListCase> cases = {
        {"GA of QELT: ZA and exactly ZP60, ZP70, ZP80",
         [] { return T::findActvtTypeForGA_QELT(); },
         {"ZA10", "ZP60", "ZP80", "ZA61", "ZP70"}},
        {"GC of QELT: ZP", [] { return T::findActvtTypeForGC_QELT(); }, {"ZP10", "ZP60", "ZP61", "ZP80", "ZP70", "ZP06"}},
        {"GC of JOQ: ZS", [] { return T::findActvtTypeForGC_JOQ(); }, {"ZS60", "ZS10"}},
        {"pattern ZS%", [] { return T::findByPrefACTVT_TYPE("ZS%"); }, {"ZS60", "ZS10"}},
        {"pattern ZG%", [] { return T::findByPrefACTVT_TYPE("ZG%"); }, {"ZG01"}},
        {"pattern without wildcard", [] { return T::findByPrefACTVT_TYPE("ZS60"); }, {"ZS60"}},
        {"pattern that matches nothing", [] { return T::findByPrefACTVT_TYPE("ZX%"); }, {}},
        {"paged pattern", [] { return T::findByPrefACTVT_TYPE("ZP%", 1, 2); }, {"ZP60", "ZP61"}},
        {"paged named list past its end", [] { return T::findActvtTypeForGA_QELT(4, 10); }, {"ZP70"}},
        {"all",
         [] { return T::findAll(); },
         {"ZS60", "ZP10", "ZA10", "ZP60", "ZP61", "ZG01", "ZP80", "ZS10", "ZA61", "ZP70", "XZA1", "ZP06"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codes(c.run()), c.expected);
    }
}

TEST_F(ActvtTypeTest, LookupByCode) {
    deliverTypes(kTypes);
    auto follow = T::findByPrimaryKey("ZP60");
    ASSERT_TRUE(follow);
    EXPECT_EQ(follow->ACTVT_TY_DESC(), "Seguimiento");
    EXPECT_EQ(follow->surrogateKey(), 503);
    EXPECT_FALSE(T::findByPrimaryKey("ZP99"));
    EXPECT_FALSE(T::findByPrimaryKey("ZP%"));  // a code, not a pattern
    EXPECT_FALSE(T::findByPrimaryKey(""));
}

TEST_F(ActvtTypeTest, TwoRowsWithOneCodeAnswerTheFirst) {
    deliverTypes({{"ZP60", "Primera"}, {"ZP60", "Segunda"}});
    auto first = T::findByPrimaryKey("ZP60");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ACTVT_TY_DESC(), "Primera");
    EXPECT_EQ(codes(T::findActvtTypeForGA_QELT()), (Codes{"ZP60", "ZP60"}));
}

TEST_F(ActvtTypeTest, EmptyListAnswersNothing) {
    EXPECT_TRUE(T::findAll().empty());
    EXPECT_TRUE(T::findActvtTypeForGA_QELT().empty());
    EXPECT_TRUE(T::findByPrefACTVT_TYPE("ZS%").empty());
    EXPECT_FALSE(T::findByPrimaryKey("ZP10"));
}

}  // namespace FILE_LOCAL
}  // namespace
