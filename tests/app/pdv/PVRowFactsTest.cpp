// What the list's rows show, read for a page at once, against the look-ups of one row at a time: whether the point of
// sale is on the device, its front's description and its badges (a customer with or without segmentation, two
// customers, a pending change before the stored segmentation of its kind), in a fixed number of statements.
#include "CustomerRows.h"
#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/common/Utils.h"
#include "app/pdv/PVRowFacts.h"
#include "support/PackageDb.h"
#include "support/StatementCount.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

class PVRowFactsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mirvo_ = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path());
        joq_ = testsupport::OpenDb::fresh<SUP_JOQ00JOQ00DB>(dir_.path());
        front(1, "FA", "Fidelizado Alto");
        front(2, "RF", "Frente Reparto");
        // Points of sale whose parts differ: on the device or not, a front with or without a description, none.
        struct Head {
            const char* key;
            std::optional<std::string> front;
            bool downloaded;
        };
        const Head heads[] = {{"P1", "FA", true},          {"P2", "RF", false}, {"P3", "XX", true},
                              {"P4", std::nullopt, false}, {"P5", "FA", false}, {"P6", "RF", true}};
        std::int64_t k = 10;
        for (const auto& h : heads) {
            testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(mirvo_.db, k++, [&](SUP_MIRVOPDV_HEAD& row) {
                row.setPDV_KEY(h.key);
                row.setNAME(std::string("Bar ") + h.key);
                row.setFRENTE_COD(h.front);
                row.setSTREET("");
                row.setFLAG_WF("");
                row.setHORECA_TXT("");
                row.setFRENTE_TXT("");
            });
            if (h.downloaded)
                testsupport::deliverRow<SUP_MIRVOPDV>(mirvo_.db, k++, [&](SUP_MIRVOPDV& row) { row.setPDV_KEY(h.key); });
        }
        // P1: one customer, wine and coffee. P2: two customers, the second without segmentation; a pending coffee
        // change of the first stands before its stored coffee front. P4: a customer with a pending change only.
        // P5: a customer whose segmentation holds a kind twice.
        customer(40, "P1", "C1");
        segment(50, "C1", "V", "FA");
        segment(51, "C1", "C", "RF");
        customer(41, "P2", "C2B");
        customer(42, "P2", "C2A");
        segment(52, "C2A", "C", "FA");
        segment(53, "C2A", "I", "RP");
        customer(43, "P4", "C4");
        customer(44, "P5", "C5");
        segment(54, "C5", "V", "RC");
        segment(55, "C5", "V", "FA");
        pendingCreation("C2A", "C", "FC");
        pendingCreation("C4", "V", "FA");
    }
    void TearDown() override {
        joq_.close();
        mirvo_.close();
    }

    void front(std::int64_t k, const char* code, const char* text) {
        testsupport::deliverRow<SUP_MIRVOFRENTE_VENTAS_CUST>(mirvo_.db, k, [&](SUP_MIRVOFRENTE_VENTAS_CUST& f) {
            f.setFRENTE_COD(code);
            f.setFRENTE_DESC(std::string(text));
        });
    }
    void customer(std::int64_t k, const char* pdv, const char* code) { pdvtest::deliverCustomer(joq_.db, k, pdv, code); }
    void segment(std::int64_t k, const char* code, const char* kind, const char* frente) {
        pdvtest::deliverSegment(joq_.db, k, code, kind, frente);
    }
    static void pendingCreation(const char* code, const char* kind, const char* frente) {
        auto s = SUP_JOQ00CLIE_SEGMENTACION::getInstance();
        s->setCODCLIE(code);
        s->setTIPO_FRENTE(kind);
        s->CLIE_SEGMENTACION_CREATE(code, frente, "ES01", "A", kind, "00", "10");
    }

    static std::vector<PVListRow> rows() {
        std::vector<PVListRow> out;
        for (const auto& h : SUP_MIRVOPDV_HEAD::findAll()) out.emplace_back(h);
        return out;
    }

    // What drawing one row used to read for it, look-up by look-up.
    static PVRowFacts lookedUp(const PVListRow& row) {
        PVRowFacts f;
        f.downloaded = SUP_MIRVOPDV::findByPrimaryKey(row.PDV_KEY()) != nullptr;
        if (const auto code = row.FRENTE_COD())
            if (const auto front = SUP_MIRVOFRENTE_VENTAS_CUST::findByPrimaryKey(*code))
                f.frontDescription = QString::fromStdString(front->FRENTE_DESC());
        for (const auto& active : SUP_JOQ00CLIE_ACTIVOS::findByPDV(row.PDV_KEY())) {
            PVRowRules::Customer c;
            for (const auto& s : SUP_JOQ00CLIE_SEGMENTACION::findByCODCLIE(active->CODCLIE()))
                c.segments.push_back({QString::fromStdString(s->TIPO_FRENTE()), QString::fromStdString(s->FRENTE())});
            for (const auto& o : SUP_JOQ00CLIE_SEGMENTACION::getPendingObjects()) {
                if (o->CLIE_SEGMENTACION_CREATEIM_CODCLIE() != active->CODCLIE()) continue;
                for (int k = 0; k < 3; ++k)
                    if (o->CLIE_SEGMENTACION_CREATEIM_TIPO_FRENTE() == PVRowRules::kindCode(k).toStdString())
                        c.pendingFront[static_cast<std::size_t>(k)] = Utils::getCodFrente_CliSegmentacion(o.get());
            }
            f.customers.push_back(std::move(c));
        }
        return f;
    }

    static std::vector<std::tuple<int, QString, bool>> drawn(const PVRowFacts& f) {
        std::vector<std::tuple<int, QString, bool>> out;
        for (const auto& b : PVRowRules::badges(f.customers)) out.emplace_back(b.x, b.text, b.pending);
        return out;
    }

    testsupport::TempDir dir_;
    testsupport::OpenDb mirvo_, joq_;
};

TEST_F(PVRowFactsTest, APageReadsWhatEachRowsLookUpsRead) {
    const auto list = rows();
    ASSERT_EQ(list.size(), 6u);
    std::vector<const PVListRow*> page;
    for (const auto& row : list) page.push_back(&row);
    // Read for the page together, a row alone and the page with a gap (a row the table lost under the counts).
    page.insert(page.begin() + 2, nullptr);
    const auto facts = PVRowFacts::read(page);
    ASSERT_EQ(facts.size(), page.size());
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (!page[i]) {
            EXPECT_FALSE(facts[i].downloaded);
            EXPECT_TRUE(facts[i].customers.empty());
            continue;
        }
        SCOPED_TRACE(page[i]->PDV_KEY());
        const PVRowFacts expected = lookedUp(*page[i]);
        for (const auto& read : {facts[i], PVRowFacts::read({page[i]}).front()}) {
            EXPECT_EQ(read.downloaded, expected.downloaded);
            EXPECT_EQ(read.frontDescription, expected.frontDescription);
            EXPECT_EQ(read.customers.size(), expected.customers.size());
            EXPECT_EQ(drawn(read), drawn(expected));
        }
    }
    // The cases the data sets out to hold.
    EXPECT_TRUE(facts[0].downloaded);
    EXPECT_EQ(facts[0].frontDescription, QString("Fidelizado Alto"));
    EXPECT_EQ(drawn(facts[1]).size(), 2u) << "the pending coffee change and the stored indirect front";
    EXPECT_FALSE(facts[3].frontDescription) << "a front without a description row";
}

TEST_F(PVRowFactsTest, APageCostsTheSameStatementsWhateverItsRows) {
    const auto list = rows();
    std::vector<const PVListRow*> page;
    for (const auto& row : list) page.push_back(&row);
    auto statements = [this](const std::vector<const PVListRow*>& rows) {
        testsupport::StatementCount count({mirvo_.db.get(), joq_.db.get()});
        PVRowFacts::read(rows);
        return count.count();
    };
    const auto one = statements({page.front()});
    EXPECT_GT(one, 0);
    EXPECT_EQ(statements(page), one);
}

}  // namespace
