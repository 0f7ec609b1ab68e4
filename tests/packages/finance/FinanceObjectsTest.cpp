// The on-line financial searches as the financial-situation view queues them (records, read-back, refused
// changes), and the finders of the downloaded route, installed-base and order value lists over small fixtures.
#include "SUP_MIRVOCREDIT_LIMIT_JOQ.h"
#include "SUP_MIRVODEBT_JOQ.h"
#include "SUP_MIRVOFRENTES_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOMOTIVOS_CUST.h"
#include "SUP_MIRVOOTHER_DATA_JOQ.h"
#include "SUP_MIRVOPDV_ACTIVOS_DW.h"
#include "SUP_MIRVOPDV_IB_DW.h"
#include "SUP_MIRVOPDV_VISITAS_DW.h"
#include "SUP_MIRVOROUTES_JOQ.h"
#include "SUP_MIRVOZ_CRM_SFINAN_CLIENTE_I_PARTNER.h"
#include "mobile/core/PersistenceError.h"
#include "support/FinancialSearchRequests.h"
#include "support/PackageDb.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

using testsupport::creditRequest;
using testsupport::customers;
using testsupport::debtRequest;
using Customers = mobile::ObjectList<SUP_MIRVOZ_CRM_SFINAN_CLIENTE_I_PARTNER>;

// A missing list and an empty one both come out as an empty vector. Where the difference matters,
// compare the optional itself with nullopt, as the reset test does.
std::vector<std::string> numbersOf(const std::optional<Customers>& list) {
    std::vector<std::string> out;
    if (list)
        for (const auto& c : *list) out.push_back(c->KUNNR());
    return out;
}

// Opens a fresh MIRVO database for each test and hands out row keys, so tests share no rows and
// can count what a finder returns exactly.
class FinanceObjectsTest : public ::testing::Test {
protected:
    void SetUp() override { open = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp.path()); }
    // Closed here, while the temporary folder still exists; the folder goes later, when the
    // fixture's members are destroyed.
    void TearDown() override { open.close(); }

    // Stores a row as if it had been downloaded, with its attributes set by the given function.
    // The key is taken from the counter and not from the attributes, so rows with equal attributes
    // stay separate: three calls in a new test use keys 100, 101 and 102.
    template <class T, class Fill>
    std::shared_ptr<T> deliver(Fill fill) {
        return testsupport::deliverRow<T>(open.db, nextKey++, fill);
    }

    testsupport::TempDir tmp;
    testsupport::OpenDb open;
    std::int64_t nextKey = 100;
};

// Both searches record their customers in list order and read them back; an empty list is an empty array.
TEST_F(FinanceObjectsTest, SearchesRecordTheirCustomers) {
    // The customer numbers to search for, with the exact JSON text expected for them under
    // cvp_params.
    struct Case {
        std::vector<std::string> numbers;
        std::string params;
    };
    // Customer numbers are text, so their leading zeros must come through: 0000000678 stays ten
    // characters in quotes. The second case has no customers and must still name I_PARTNER.
    const std::vector<Case> cases = {
        {{"0000012345", "0000000678"}, R"({"I_PARTNER":[{"KUNNR":"0000012345"},{"KUNNR":"0000000678"}]})"},
        {{}, R"({"I_PARTNER":[]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        auto credit = creditRequest();
        credit->CREDIT_LIMIT_JOQ_SEARCH(customers(c.numbers));
        auto debt = debtRequest();
        debt->DEBT_JOQ_SEARCH(customers(c.numbers));

        // Looked up again by key, so the checks are made on what the finder returns and not on the
        // object that ran the search. The key also keeps the two passes apart, as rows of the
        // first are still there in the second.
        auto storedCredit = SUP_MIRVOCREDIT_LIMIT_JOQ::find(credit->surrogateKey());
        ASSERT_TRUE(storedCredit);
        EXPECT_EQ(storedCredit->pendingChange(), u'C');
        // The whole record is compared as text, so key order and spacing count. With no customers
        // it reads {"cvp_name":"CREDIT_LIMIT_JOQ_SEARCH","cvp_params":{"I_PARTNER":[]}}.
        EXPECT_EQ(storedCredit->cvpOperation().value(),
                  std::optional<std::string>(R"({"cvp_name":"CREDIT_LIMIT_JOQ_SEARCH","cvp_params":)" + c.params + "}"));
        EXPECT_EQ(storedCredit->getLastOperation(), "CREDIT_LIMIT_JOQ_SEARCH");
        // Vectors compare element by element, so a list read back in another order fails too.
        EXPECT_EQ(numbersOf(storedCredit->CREDIT_LIMIT_JOQ_SEARCHI_PARTNER()), c.numbers);

        auto storedDebt = SUP_MIRVODEBT_JOQ::find(debt->surrogateKey());
        ASSERT_TRUE(storedDebt);
        EXPECT_EQ(storedDebt->cvpOperation().value(),
                  std::optional<std::string>(R"({"cvp_name":"DEBT_JOQ_SEARCH","cvp_params":)" + c.params + "}"));
        EXPECT_EQ(numbersOf(storedDebt->DEBT_JOQ_SEARCHI_PARTNER()), c.numbers);
    }
}

// The reset is a plain pending create without a record: no read-back list, "create" as its last operation.
TEST_F(FinanceObjectsTest, ResetIsAPlainCreate) {
    auto credit = creditRequest();
    credit->CREDIT_LIMIT_JOQ_SEARCH_RESET();
    // The reset is submitted explicitly here, while the searches in the test above are found
    // pending without this call.
    credit->submitPending();
    auto stored = SUP_MIRVOCREDIT_LIMIT_JOQ::find(credit->surrogateKey());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->pendingChange(), u'C');
    EXPECT_EQ(stored->cvpOperation().value(), std::nullopt);
    EXPECT_EQ(stored->getLastOperation(), "create");
    // Must be nullopt and not an empty list, since an empty list is what a search for no customers
    // records.
    EXPECT_EQ(stored->CREDIT_LIMIT_JOQ_SEARCHI_PARTNER(), std::nullopt);
    // The request rows are visible to findAll, without a currency: the view never takes one for an answer.
    const auto all = SUP_MIRVOCREDIT_LIMIT_JOQ::findAll();
    // Asserted before the first element is read; the count also shows that the reset stored a
    // single row.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->DBWAE(), "");
}

// The device never changes an answer row: update and delete are refused and leave the row as it was.
TEST_F(FinanceObjectsTest, AnswersCannotBeChangedOrDeleted) {
    auto credit = deliver<SUP_MIRVOCREDIT_LIMIT_JOQ>([](SUP_MIRVOCREDIT_LIMIT_JOQ& r) {
        r.setKLIMK(mobile::Decimal::fromText("3000"));
        r.setOBLIG(mobile::Decimal::fromText("1250.5"));
        r.setDBWAE("EUR");
        r.setAGOTA(mobile::Decimal::fromText("41.68"));
    });
    // The dates are left unset on purpose, for the check of PSTNG_DATE below.
    auto debt = deliver<SUP_MIRVODEBT_JOQ>([](SUP_MIRVODEBT_JOQ& r) {
        r.setDOC_NO("1800000001");
        r.setLOC_CURRCY("EUR");
        r.setDOC_TYPE("RV");
        r.setLC_AMOUNT(mobile::Decimal::fromText("99.90"));
        r.setREF_DOC_NO_LONG("F-2026-1");
    });
    ASSERT_TRUE(credit && debt);
    EXPECT_EQ(debt->PSTNG_DATE(), std::nullopt);  // an open item may come without its dates
    // Changes the object in hand, so the refused update has something it could have written. The
    // later find must still give EUR, not USD.
    credit->setDBWAE("USD");
    EXPECT_THROW(credit->update(), mobile::UnsupportedOperationError);
    EXPECT_THROW(credit->delete_(), mobile::UnsupportedOperationError);
    EXPECT_THROW(debt->update(), mobile::UnsupportedOperationError);
    EXPECT_THROW(debt->delete_(), mobile::UnsupportedOperationError);
    EXPECT_EQ(SUP_MIRVOCREDIT_LIMIT_JOQ::find(credit->surrogateKey())->DBWAE(), "EUR");
    // The debt row still being listed shows that the refused delete removed nothing.
    EXPECT_EQ(SUP_MIRVODEBT_JOQ::findAll().size(), 1u);
}

TEST_F(FinanceObjectsTest, RoutesAndPaymentDataOfOnePointOfSale) {
    // Three routes for one point of sale and, below, one for another: the finder must return three
    // of the four rows, so a missing filter would show.
    for (const char* route : {"R-NORTE", "R-CENTRO", "R-SUR"})
        deliver<SUP_MIRVOROUTES_JOQ>([&](SUP_MIRVOROUTES_JOQ& r) {
            r.setID_PDV("0000000001");
            r.setROUTE_NAME(route);
        });
    deliver<SUP_MIRVOROUTES_JOQ>([](SUP_MIRVOROUTES_JOQ& r) {
        r.setID_PDV("0000000002");
        r.setROUTE_NAME("R-OTRA");
    });
    EXPECT_EQ(SUP_MIRVOROUTES_JOQ::findByID_PDV("0000000001").size(), 3u);
    EXPECT_TRUE(SUP_MIRVOROUTES_JOQ::findByID_PDV("0000000009").empty());

    deliver<SUP_MIRVOOTHER_DATA_JOQ>([](SUP_MIRVOOTHER_DATA_JOQ& r) {
        r.setID_PDV("0000000001");
        r.setPAYMENT_FORM("0A0B");
    });
    auto other = SUP_MIRVOOTHER_DATA_JOQ::findByPrimaryKey("0000000001");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->PAYMENT_FORM(), std::optional<std::string>("0A0B"));
    // An attribute that was never set reads as nullopt here, not as empty text.
    EXPECT_EQ(other->BLOCKS(), std::nullopt);
    // A key with no row gives a null pointer, whereas the list finders give an empty list.
    EXPECT_EQ(SUP_MIRVOOTHER_DATA_JOQ::findByPrimaryKey("0000000002"), nullptr);
}

// Visits of one point of sale and type: newest first, one day's visits by equipment and then brand.
TEST_F(FinanceObjectsTest, VisitsNewestFirstOfTheirTypeOnly) {
    struct V {
        const char* pdv;
        int y, m, d;
        const char* tipo;
        const char* equipo;
        const char* marca;
    };
    // Listed out of order on purpose. For P1 and PREV four rows remain: 9 May comes first, then
    // the three of 1 March as Columna/A, Columna/Z and Grifo/B. The AVLI row of 1 June and the P2
    // row of 1 July are newer than all of these, so either would come first if its filter were
    // missing.
    const std::vector<V> rows = {
        {"P1", 2026, 3, 1, "PREV", "Grifo", "B"},   {"P1", 2026, 5, 9, "PREV", "Enfriador", "A"},
        {"P1", 2026, 3, 1, "PREV", "Columna", "Z"}, {"P1", 2026, 3, 1, "PREV", "Columna", "A"},
        {"P1", 2026, 6, 1, "AVLI", "Grifo", "A"},   {"P2", 2026, 7, 1, "PREV", "Grifo", "A"},
    };
    for (const auto& v : rows)
        deliver<SUP_MIRVOPDV_VISITAS_DW>([&](SUP_MIRVOPDV_VISITAS_DW& r) {
            r.setID_PDV(std::string(v.pdv));
            r.setFECHA(mobile::Date(v.y, v.m, v.d));
            r.setTIPO(std::string(v.tipo));
            r.setEQUIPO(std::string(v.equipo));
            r.setMARCA(std::string(v.marca));
        });
    std::vector<std::string> seen;
    for (const auto& r : SUP_MIRVOPDV_VISITAS_DW::findByID_PDV_TIPO("P1", "PREV"))
        seen.push_back(*r->EQUIPO() + "/" + *r->MARCA());
    EXPECT_EQ(seen, (std::vector<std::string>{"Enfriador/A", "Columna/A", "Columna/Z", "Grifo/B"}));
    EXPECT_EQ(SUP_MIRVOPDV_VISITAS_DW::findByID_PDV_TIPO("P1", "AVLI").size(), 1u);
    EXPECT_TRUE(SUP_MIRVOPDV_VISITAS_DW::findByID_PDV_TIPO("P3", "PREV").empty());
}

TEST_F(FinanceObjectsTest, InstallationsAssetsAndOrderLists) {
    // IB2 is stored before IB1, so finding IB1 first shows that the finder sorts by COD_BI and
    // does not follow the order of arrival.
    for (const char* cod : {"IB2", "IB1"})
        deliver<SUP_MIRVOPDV_IB_DW>([&](SUP_MIRVOPDV_IB_DW& r) {
            r.setID_PDV(std::string("P1"));
            r.setCOD_BI(std::string(cod));
        });
    const auto ib = SUP_MIRVOPDV_IB_DW::findByID_PDV("P1");
    ASSERT_EQ(ib.size(), 2u);
    EXPECT_EQ(ib[0]->COD_BI(), std::optional<std::string>("IB1"));
    deliver<SUP_MIRVOPDV_ACTIVOS_DW>([](SUP_MIRVOPDV_ACTIVOS_DW& r) {
        r.setID_PDV("P1");
        r.setACTIVO("Toldo");
    });
    const auto assets = SUP_MIRVOPDV_ACTIVOS_DW::findByID_PDV("P1");
    ASSERT_EQ(assets.size(), 1u);
    // The quantity was not set on the delivered row, and the object says so instead of giving
    // zero.
    EXPECT_EQ(assets[0]->CANTIDAD(), std::nullopt);

    // Both rows share category C1, so the lookup by category alone has two candidates. The check
    // below therefore asks for a result without saying which.
    for (const auto& [category, description] : std::vector<std::pair<const char*, const char*>>{{"C1", "Alta"}, {"C1", "Baja"}})
        deliver<SUP_MIRVOMOTIVOS_CUST>([&](SUP_MIRVOMOTIVOS_CUST& r) {
            r.setCATEGORY(category);
            r.setDESCRIPTION(description);
            r.setVALIDACION_BI("1");
        });
    EXPECT_NE(SUP_MIRVOMOTIVOS_CUST::findByPrimaryKey("C1"), nullptr);  // one of several of the category
    EXPECT_EQ(SUP_MIRVOMOTIVOS_CUST::findByPrimaryKey("C9"), nullptr);
    // C1 and FA each occur in two of the three rows, so each finder must return two, and they are
    // different pairs of rows. A single row is named by category and front together, as in the
    // last lookup with C2 and FA.
    for (const auto& [category, front] :
         std::vector<std::pair<const char*, const char*>>{{"C1", "FA"}, {"C1", "RF"}, {"C2", "FA"}})
        deliver<SUP_MIRVOFRENTES_CUST>([&](SUP_MIRVOFRENTES_CUST& r) {
            r.setCATEGORY(category);
            r.setFRENTE(front);
        });
    EXPECT_EQ(SUP_MIRVOFRENTES_CUST::findByCATEGORY("C1").size(), 2u);
    EXPECT_EQ(SUP_MIRVOFRENTES_CUST::findByFRENTE("FA").size(), 2u);
    EXPECT_TRUE(SUP_MIRVOFRENTES_CUST::findByCATEGORY("C3").empty());
    EXPECT_NE(SUP_MIRVOFRENTES_CUST::findByPrimaryKey("C2", "FA"), nullptr);
}

}  // namespace FILE_LOCAL
}  // namespace
