// The sales finders over small fixtures: the monthly product order (text order, so product "10" comes before
// "9"), only the point of sale and month asked for, the latest month and day across a year end, the empty
// answers, the first of several rows for a key, and the one changeable class's refusals and pending state.
#include "packages/sales/SalesFixture.h"

#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_MARCA_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW.h"
#include "mobile/core/PersistenceError.h"

namespace {
namespace FILE_LOCAL {

// Reads one attribute of each object as text in the list's order, so a test can compare content
// and order in one expectation.
template <class T>
std::vector<std::string> texts(const mobile::ObjectList<T>& list, const char* attribute) {
    std::vector<std::string> out;
    for (const auto& o : list) out.push_back(o->getAttributeValue(attribute).toText());
    return out;
}

// Three of the five rows match P1 and 201612. Within Aurora, product 10 has the description z and
// product 9 has a, so an order by product description would put 9 first; getting 10 before 9 shows
// that the code decides, compared as text.
TEST_F(SalesTest, MonthlyProductsComeByBrandDescriptionThenProductCodeAsText) {
    using T = SUP_MIRVOPDV_VTAS_SKU_DW;
    // Delivered out of order, with a row of another month and one of another point of sale.
    deliver<T>({{"ID_PDV", "P1"},
                {"CODMARCA", "B2"},
                {"CODPRODU", "9"},
                {"CODIGMES", "201612"},
                {"DESMARCA", "Cierzo"},
                {"DESPRODU", "b"}});
    deliver<T>({{"ID_PDV", "P1"},
                {"CODMARCA", "B1"},
                {"CODPRODU", "9"},
                {"CODIGMES", "201612"},
                {"DESMARCA", "Aurora"},
                {"DESPRODU", "a"}});
    deliver<T>({{"ID_PDV", "P1"},
                {"CODMARCA", "B1"},
                {"CODPRODU", "10"},
                {"CODIGMES", "201612"},
                {"DESMARCA", "Aurora"},
                {"DESPRODU", "z"}});
    deliver<T>({{"ID_PDV", "P1"}, {"CODMARCA", "B1"}, {"CODPRODU", "1"}, {"CODIGMES", "201611"}, {"DESMARCA", "Aurora"}});
    deliver<T>({{"ID_PDV", "P2"}, {"CODMARCA", "B1"}, {"CODPRODU", "1"}, {"CODIGMES", "201612"}, {"DESMARCA", "Aurora"}});

    const auto rows = T::findByID_PDV_CODIGMES("P1", "201612");
    EXPECT_EQ(texts(rows, "CODPRODU"), (std::vector<std::string>{"10", "9", "9"}));
    EXPECT_EQ(texts(rows, "DESMARCA"), (std::vector<std::string>{"Aurora", "Aurora", "Cierzo"}));
    EXPECT_TRUE(T::findByID_PDV_CODIGMES("P1", "201610").empty());
    EXPECT_TRUE(T::findByID_PDV_CODIGMES("P3", "201612").empty());
    EXPECT_EQ(T::findByID_PDV_CODIGMES("P1", "201612", 1, 1).size(), 1u);
    // Four of the five rows come back, so the first number skips a row and the second is the
    // limit.
    EXPECT_EQ(T::findAll(1, 10).size(), 4u);
}

// The total row has the code "-", which as text would sort before B1, yet it comes last because
// Total follows Cierzo. The row of 201701 stays out.
TEST_F(SalesTest, MonthlyBrandsComeByDescriptionWithTheTotalWhereItsDescriptionPutsIt) {
    using T = SUP_MIRVOPDV_VTAS_MARCA_DW;
    deliver<T>({{"ID_PDV", "P1"}, {"CODMARCA", "B2"}, {"CODIGMES", "201612"}, {"DESMARCA", "Cierzo"}});
    deliver<T>({{"ID_PDV", "P1"}, {"CODMARCA", "-"}, {"CODIGMES", "201612"}, {"DESMARCA", "Total"}});
    deliver<T>({{"ID_PDV", "P1"}, {"CODMARCA", "B1"}, {"CODIGMES", "201612"}, {"DESMARCA", "Aurora"}});
    deliver<T>({{"ID_PDV", "P1"}, {"CODMARCA", "B1"}, {"CODIGMES", "201701"}, {"DESMARCA", "Aurora"}});
    EXPECT_EQ(texts(T::findByID_PDV_CODIGMES("P1", "201612"), "CODMARCA"), (std::vector<std::string>{"B1", "B2", "-"}));
}

TEST_F(SalesTest, LatestMonthAndDayOfAPointOfSale) {
    using M = SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW;
    using D = SUP_MIRVOPDV_VTAS_SKU_D_DW;
    using E = SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW;
    // The newest month is neither first nor last in delivery, so taking either end would give a
    // wrong answer. As text 202601 is above 202512, which carries the order across the year end.
    for (const char* month : {"202511", "202601", "202512"})
        deliver<M>({{"ID_PDV", "P1"}, {"CODCATEG", "REF"}, {"CODMARCA", "R01"}, {"CODIGMES", month}});
    // A later month at another point of sale, which must not show in P1's answer.
    deliver<M>({{"ID_PDV", "P2"}, {"CODCATEG", "REF"}, {"CODMARCA", "R01"}, {"CODIGMES", "202612"}});
    // The highest day, 30, belongs to the older month. The latest day has to come from month and
    // day together, 20260107; separate maxima would give 20260130.
    for (auto [month, day] : {std::pair{"202512", "30"}, std::pair{"202601", "07"}, std::pair{"202601", "02"}}) {
        deliver<D>({{"ID_PDV", "P1"}, {"CODMARCA", "B1"}, {"CODPRODU", "1"}, {"CODIGMES", month}, {"CODIGDIA", day}});
        deliver<E>({{"ID_PDV", "P1"}, {"CODCATEG", "REF"}, {"CODMARCA", "R01"}, {"CODIGMES", month}, {"CODIGDIA", day}});
    }

    // The finders run while the table of cases is built, so the rows above have to be delivered
    // first. A nullopt in row expects a null column, unlike the text 0 that a count without rows
    // gives.
    struct Case {
        const char* name;
        mobile::ResultSet result;
        std::vector<std::optional<std::string>> row;  // the one row, column by column
    };
    const std::vector<Case> cases = {
        {"latest month across a year end", M::maxByID_PDV("P1"), {"202601"}},
        {"a point of sale without rows gives one row of null", M::maxByID_PDV("P9"), {std::nullopt}},
        {"count of one point of sale", M::countByID_PDV("P1"), {"3"}},
        {"count without rows", M::countByID_PDV("P9"), {"0"}},
        {"latest day, the second column past the select list", D::maxByID_PDV("P1"), {"20260107", std::nullopt}},
        {"latest day without rows", D::maxByID_PDV("P9"), {std::nullopt, std::nullopt}},
        {"daily count", D::countByID_PDV("P1"), {"3"}},
        {"latest non-beer day", E::maxByID_PDV("P1"), {"20260107"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An aggregate without grouping gives one row even when nothing matches. This check and
        // the next are ASSERTs because the loop reads row 0 and indexes c.row by column.
        ASSERT_EQ(c.result.size(), 1u);
        ASSERT_EQ(c.result.columnNames().size(), c.row.size());
        for (std::size_t i = 0; i < c.row.size(); ++i) {
            const auto& v = c.result.value(0, i);
            EXPECT_EQ(v.isNull() ? std::nullopt : std::optional<std::string>(v.toText()), c.row[i]) << "column " << i;
        }
    }
    EXPECT_EQ(M::maxByID_PDV("P1").columnNames(), std::vector<std::string>{"x.CODIGMES"});
    EXPECT_EQ(M::countByID_PDV("P1").columnNames(), std::vector<std::string>{"(x.*)"});
}

TEST_F(SalesTest, DailyRowsOfOneDayOnly) {
    using D = SUP_MIRVOPDV_VTAS_SKU_D_DW;
    deliver<D>({{"ID_PDV", "P1"}, {"CODMARCA", "B1"}, {"CODPRODU", "1"}, {"CODIGMES", "202601"}, {"CODIGDIA", "07"}});
    deliver<D>({{"ID_PDV", "P1"}, {"CODMARCA", "B1"}, {"CODPRODU", "2"}, {"CODIGMES", "202601"}, {"CODIGDIA", "07"}});
    deliver<D>({{"ID_PDV", "P1"}, {"CODMARCA", "B1"}, {"CODPRODU", "1"}, {"CODIGMES", "202601"}, {"CODIGDIA", "02"}});
    // A row without a day, there to show below that a null argument does not find it.
    deliver<D>({{"ID_PDV", "P1"}, {"CODMARCA", "B1"}, {"CODPRODU", "1"}, {"CODIGMES", "202601"}, {"CODIGDIA", std::nullopt}});
    EXPECT_EQ(D::findByID_PDV_CODIGMES("P1", "202601", std::string("07")).size(), 2u);
    EXPECT_EQ(D::findByID_PDV_CODIGMES("P1", "202601", std::string("02")).size(), 1u);
    // A null day is bound as null: plain equality matches no row, not the row without a day.
    EXPECT_TRUE(D::findByID_PDV_CODIGMES("P1", "202601", std::nullopt).empty());
}

// The three rows share point of sale and category, which is all findByPrimaryKey takes, so it has
// to choose: the first delivered, 202601. With the month added two rows remain, and the earlier
// one, 2.5, is returned. Without a match the result is empty.
TEST_F(SalesTest, KeyFindersGiveTheFirstRowOfSeveralOrNone) {
    using T = SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW;
    deliver<T>({{"ID_PDV", "P1"}, {"CODCATEG", "REF"}, {"CODIGMES", "202601"}, {"LITROS", "1.5"}});
    deliver<T>({{"ID_PDV", "P1"}, {"CODCATEG", "REF"}, {"CODIGMES", "202602"}, {"LITROS", "2.5"}});
    deliver<T>({{"ID_PDV", "P1"}, {"CODCATEG", "REF"}, {"CODIGMES", "202602"}, {"LITROS", "9"}});
    auto any = T::findByPrimaryKey("P1", "REF");
    ASSERT_TRUE(any);
    EXPECT_EQ(any->CODIGMES(), "202601");
    auto month = T::findByPDVkey("P1", "REF", "202602");
    ASSERT_TRUE(month);
    EXPECT_EQ(month->LITROS()->toString(), "2.5");
    EXPECT_FALSE(T::findByPDVkey("P1", "REF", "202603"));
    EXPECT_FALSE(T::findByPrimaryKey("P1", "AGU"));
}

// The refusals come before the update, with the row count checked in between: neither the failed
// create nor the failed delete may change it.
TEST_F(SalesTest, TheMonthlyProductLineRefusesCreateAndDeleteAndKeepsNoHeader) {
    using T = SUP_MIRVOPDV_VTAS_SKU_DW;
    auto row = deliver<T>({{"ID_PDV", "P1"}, {"CODMARCA", "B1"}, {"CODPRODU", "1"}, {"CODIGMES", "201612"}, {"LITROS", "3"}});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->getLastOperation(), "");

    auto fresh = T::getInstance();
    fresh->setID_PDV("P1");
    EXPECT_THROW(fresh->create(), mobile::PersistenceError);
    EXPECT_THROW(row->delete_(), mobile::PersistenceError);
    EXPECT_EQ(T::findAll().size(), 1u);

    // The update operation runs as the plain update: no header, the pending version found once.
    row->setLITROS(mobile::Decimal::parse("4"));
    // The new value has to be set before this call, which leaves the row with update as its last
    // operation.
    row->LOAD_PDV_VTAS_SKU_DW();
    EXPECT_FALSE(row->cvpOperation().value());
    EXPECT_EQ(row->getLastOperation(), "update");
    const auto rows = T::findByID_PDV_CODIGMES("P1", "201612");
    // One row, not the delivered and the pending version side by side; the ASSERT also guards the
    // reads of element 0.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->LITROS()->toString(), "4");
    EXPECT_TRUE(rows[0]->pending());
}

}  // namespace FILE_LOCAL
}  // namespace
