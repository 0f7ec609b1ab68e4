// The agreement finders over small fixtures: guarantees by end date and profitability lines by month whatever
// the delivery order, a null status matching nothing, the first of several rows for a pair, only the point of
// sale asked for, the conditions' child list loaded once and again after clearing (its filter leaving the
// caller's query as it was), and the associated points of sale coming back in the same order.
#include "packages/sales/SalesFixture.h"

#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_ASOCPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_COMMT_RAPPEL.h"
#include "SUP_MIRVOPDV_COMM_TERMS.h"
#include "SUP_MIRVOPDV_COMM_TERMS_AAEE_DW.h"
#include "SUP_MIRVOPDV_GUARANTEE_AAEE_DW.h"
#include "SUP_MIRVOPDV_PROFIT_AAEE_DW.h"
#include "SUP_MIRVOPDV_RAPPEL.h"
#include "mobile/query/Query.h"

namespace {
namespace FILE_LOCAL {

template <class T>
std::vector<std::string> texts(const mobile::ObjectList<T>& list, const char* attribute) {
    std::vector<std::string> out;
    for (const auto& o : list) out.push_back(o->getAttributeValue(attribute).toText());
    return out;
}

using Strings = std::vector<std::string>;

TEST_F(SalesTest, GuaranteesAndProfitabilityLinesComeInDateOrder) {
    using G = SUP_MIRVOPDV_GUARANTEE_AAEE_DW;
    using P = SUP_MIRVOPDV_PROFIT_AAEE_DW;
    deliver<G>({{"CODACUER", "A1"}, {"CODGUAR", "2"}, {"FECHAFIN", "2027-03-31"}});
    deliver<G>({{"CODACUER", "A1"}, {"CODGUAR", "1"}, {"FECHAFIN", "2026-01-31"}});
    deliver<G>({{"CODACUER", "A2"}, {"CODGUAR", "3"}, {"FECHAFIN", "2025-01-31"}});
    EXPECT_EQ(texts(G::findByCodAcuer("A1"), "CODGUAR"), (Strings{"1", "2"}));
    for (const char* mes : {"2026-03-01", "2025-12-01", "2026-01-01"}) deliver<P>({{"CODACUER", "A1"}, {"MES", mes}});
    deliver<P>({{"CODACUER", "A2"}, {"MES", "2024-01-01"}});
    EXPECT_EQ(texts(P::findByCodAcuer("A1"), "MES"), (Strings{"2025-12-01", "2026-01-01", "2026-03-01"}));
    EXPECT_EQ(P::findByCodAcuer("A1", 1, 1).size(), 1u);
    EXPECT_TRUE(P::findByCodAcuer("A9").empty());
    // A line whose figures are all absent comes back with them absent, not zero.
    EXPECT_FALSE(P::findByCodAcuer("A2").at(0)->CONSUMO().has_value());
}

TEST_F(SalesTest, AgreementsOfAPointOfSaleByStatusAndPair) {
    using A = SUP_MIRVOPDV_AAEE_DW;
    deliver<A>({{"ID_PDV", "P1"}, {"CODACUER", "100"}, {"STAT_ACUER", "A"}, {"TIPO", "YFPE"}});
    deliver<A>({{"ID_PDV", "P1"}, {"CODACUER", "101"}});
    deliver<A>({{"ID_PDV", "P1"}, {"CODACUER", "100"}, {"STAT_ACUER", "D"}, {"TIPO", "ZPEX"}});
    deliver<A>({{"ID_PDV", "P2"}, {"CODACUER", "200"}, {"STAT_ACUER", "A"}});
    EXPECT_EQ(texts(A::findByPdvKey("P1"), "CODACUER"), texts(A::findByID_PDV("P1"), "CODACUER"));
    EXPECT_EQ(A::findByPdvKey("P1").size(), 3u);
    EXPECT_EQ(A::findyByPdvAndStatus("P1", std::string("A")).size(), 1u);
    // Plain equality: a null status matches no row, not even the agreement without status.
    EXPECT_TRUE(A::findyByPdvAndStatus("P1", std::nullopt).empty());
    // Two rows share the pair: the first the database yields, which is the earlier delivery.
    const auto first = A::findByPrimaryKey("P1", "100");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->TIPO(), std::optional<std::string>("YFPE"));
    EXPECT_EQ(A::findByPrimaryKey("P2", "100"), nullptr);
    EXPECT_EQ(A::findByCODACUER("100").size(), 2u);
}

TEST_F(SalesTest, ConditionsListLoadsOnceAndAgainAfterClearing) {
    using A = SUP_MIRVOPDV_AAEE_DW;
    using C = SUP_MIRVOPDV_COMM_TERMS_AAEE_DW;
    const auto agreement = deliver<A>({{"ID_PDV", "P1"}, {"CODACUER", "100"}});
    const auto other = deliver<A>({{"ID_PDV", "P1"}, {"CODACUER", "101"}});
    const std::string fk = std::to_string(agreement->surrogateKey());
    deliver<C>({{"ID_PDV", "P1"}, {"CODACUER", "100"}, {"CODMAT", "M1"}, {"CLAVE_COND", "K1"}, {"PDVAAEEDWFK", fk}});
    deliver<C>(
        {{"ID_PDV", "P1"}, {"CODACUER", "100"}, {"CODMAT", "M1"}, {"CLAVE_COND", "K2"}, {"PDVAAEEDWFK", fk}, {"UNIT", "EUR"}});

    // Held once read: a condition delivered later shows only after the list is cleared.
    const auto first = agreement->PDVCOMMTERMSAAEEDWs();
    ASSERT_EQ(first.size(), 2u);
    deliver<C>({{"ID_PDV", "P1"}, {"CODACUER", "100"}, {"CODMAT", "M2"}, {"CLAVE_COND", "K1"}, {"PDVAAEEDWFK", fk}});
    const auto second = agreement->PDVCOMMTERMSAAEEDWs();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0], first[0]) << "the second read returns the held objects";
    agreement->clearRelationshipObjects();
    EXPECT_EQ(agreement->PDVCOMMTERMSAAEEDWs().size(), 3u);
    // An agreement without conditions holds its empty list.
    EXPECT_TRUE(other->PDVCOMMTERMSAAEEDWs().empty());

    // The same material under two condition keys is two rows, each found by its own key.
    ASSERT_NE(C::findByPrimaryKey("P1", "100", "M1", "K2"), nullptr);
    EXPECT_EQ(C::findByPrimaryKey("P1", "100", "M1", "K2")->UNIT(), std::optional<std::string>("EUR"));
    EXPECT_EQ(C::findByPrimaryKey("P1", "100", "M1", "K3"), nullptr);
    EXPECT_TRUE(C::findByID_PDV_CODACUER("P2", "100").empty());
    EXPECT_EQ(C::findByID_PDV_CODACUER("P1", "100").size(), 3u);

    // The filter narrows a copy: the caller's query runs again unchanged on another agreement.
    mobile::Query q;
    q.where(mobile::TestCriteria::equal("UNIT", mobile::Value(std::string("EUR"))));
    EXPECT_EQ(agreement->getPDVCOMMTERMSAAEEDWsFilterBy(q).size(), 1u);
    EXPECT_EQ(agreement->getPDVCOMMTERMSAAEEDWsSize(q), 1);
    EXPECT_EQ(other->getPDVCOMMTERMSAAEEDWsSize(q), 0);
    EXPECT_EQ(C::getSize(q), 1) << "the caller's query carries no foreign-key test";
    EXPECT_EQ(agreement->getPDVCOMMTERMSAAEEDWsSize(mobile::Query()), 3);

    // A condition reaches its agreement through its foreign key.
    const auto condition = C::findByPrimaryKey("P1", "100", "M1", "K1");
    ASSERT_NE(condition->PDVAAEEDW(), nullptr);
    EXPECT_EQ(condition->PDVAAEEDW()->CODACUER(), "100");
}

TEST_F(SalesTest, AssociatedPointsOfSaleComeInTheSameOrderEveryTime) {
    using S = SUP_MIRVOPDV_ASOCPDV_AAEE_DW;
    for (const char* pdv : {"9", "3", "7", "1"}) deliver<S>({{"CODACUER", "100"}, {"CODPDV", pdv}});
    deliver<S>({{"CODACUER", "200"}, {"CODPDV", "5"}});
    const auto once = texts(S::findByCodAcuer("100"), "CODPDV");
    EXPECT_EQ(once.size(), 4u);
    EXPECT_EQ(texts(S::findByCodAcuer("100"), "CODPDV"), once);
}

TEST_F(SalesTest, TermsAndRappelsOfOnlyThePointOfSaleAskedFor) {
    deliver<SUP_MIRVOPDV_COMM_TERMS>(
        {{"ID_PDV", "P1"}, {"CODMAT", "M1"}, {"DATE_INI", "2026-01-01"}, {"DATE_END", "2026-12-31"}});
    deliver<SUP_MIRVOPDV_COMM_TERMS>(
        {{"ID_PDV", "P2"}, {"CODMAT", "M1"}, {"DATE_INI", "2026-01-01"}, {"DATE_END", "2026-12-31"}});
    deliver<SUP_MIRVOPDV_RAPPEL>({{"ID_PDV", "P1"}, {"AGREEMENT_COD", "R1"}});
    deliver<SUP_MIRVOPDV_COMMT_RAPPEL>({{"ID_PDV", "P1"}, {"AGREEMENT_COD", "R1"}, {"CODMAT", "M1"}});
    deliver<SUP_MIRVOPDV_COMMT_RAPPEL>({{"ID_PDV", "P2"}, {"AGREEMENT_COD", "R1"}, {"CODMAT", "M2"}});
    EXPECT_EQ(SUP_MIRVOPDV_COMM_TERMS::findByID_PDV("P1").size(), 1u);
    EXPECT_EQ(SUP_MIRVOPDV_RAPPEL::findByID_PDV("P1").size(), 1u);
    EXPECT_TRUE(SUP_MIRVOPDV_RAPPEL::findByID_PDV("P2").empty());
    EXPECT_EQ(texts(SUP_MIRVOPDV_COMMT_RAPPEL::findByID_PDV_AGR_COD("P2", "R1"), "CODMAT"), (Strings{"M2"}));
}

}  // namespace FILE_LOCAL
}  // namespace
