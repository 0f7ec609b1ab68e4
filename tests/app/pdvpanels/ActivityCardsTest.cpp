// The activity cards built from an activity on the device: the managers' rule, results with their texts and the
// activation a result refers to, "NULL" results and objectives left out, each card's comment kind.
#include "../shell/HomeDataSupport.h"

#include "app/pdvpanels/PVLastActivity.h"
#include "app/pdvpanels/PVNextActivity.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_OBJECTIVE_CUST.h"
#include "SUP_MIRVOACTVT_RESULT_CUST.h"
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "SUP_MIRVOA_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOA_ACTVT_RESPONSIBLE.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Stores one activity, A1, with its child rows and the customizing texts they refer to, then
// builds the last-activity and next-activity cards from it and compares their sections row by row.
// SetUp runs before each test, so both start from the same freshly delivered rows. The rows hang
// together in two ways: children point at the activity's key 1, while texts are matched by codes
// such as ZS10, R01 and G1. Changing a key or a code in SetUp therefore means changing it on both
// sides of the match. The expected strings in the tests are the texts delivered here.
class ActivityCardsTest : public ::testing::Test {
public:
    void SetUp() override {
        data = std::make_unique<shelltest::HomeData>(dir.path());
        auto& d = *data;
        // The 1 is the row's key, which the children below repeat as their foreign key; the cards
        // are built from the activity found by its ACTVT_ID instead.
        d.deliver<SUP_MIRVOACTVT_ACTIVE>(d.mirvo, 1, [](SUP_MIRVOACTVT_ACTIVE& a) {
            a.setACTVT_ID("A1");
            a.setACTVT_TYPE(std::string("ZS10"));
            a.setACTVT_DESC(std::string("Visita de verano"));
            a.setDATE_INI(mobile::Date(2026, 6, 2));
            a.setSTATUS(std::string("E0003"));
            a.setBP_NUMBER(std::string("0001000001"));
        });
        // Incremented before each use, so the children and texts get 11 to 23 and stay clear of
        // the activity's 1. The calls' order thus decides which of two similar rows has the higher
        // key.
        std::int64_t k = 10;
        // Wraps a row's own setters with the link to the activity: foreign key, its valid flag and
        // ACTVT_ID are set first, then fill runs and could still override them. The generic
        // parameter lets one wrapper serve results, responsibles, comments and objectives. fill is
        // held by copy in a const call operator, so a mutable lambda would not compile here.
        auto child = [&](auto fill) {
            return [fill](auto& c) {
                c.setACTVTACTIVE1FK(1);
                c.setACTVTACTIVE1Valid(true);
                c.setACTVT_ID("A1");
                fill(c);
            };
        };
        d.deliver<SUP_MIRVOA_ACTVT_RESULTS>(d.mirvo, ++k, child([](SUP_MIRVOA_ACTVT_RESULTS& r) {
                                                r.setRESULT_CODE("R01");
                                                r.setCODEGRUPPE("G1");
                                                r.setCOUNTER("1");
                                                // Refers to the lead delivered at the end of SetUp;
                                                // its description is expected as the detail of this
                                                // result's row.
                                                r.setOBJ_ID(std::string("L1"));
                                            }));
        d.deliver<SUP_MIRVOA_ACTVT_RESULTS>(d.mirvo, ++k, child([](SUP_MIRVOA_ACTVT_RESULTS& r) {
                                                // The four-letter text "NULL", not an absent value.
                                                // It has the same group as R01 and a counter of its
                                                // own, so the code is what sets it apart.
                                                r.setRESULT_CODE("NULL");
                                                r.setCODEGRUPPE("G1");
                                                r.setCOUNTER("2");
                                            }));
        d.deliver<SUP_MIRVOA_ACTVT_RESPONSIBLE>(d.mirvo, ++k, child([](SUP_MIRVOA_ACTVT_RESPONSIBLE& r) {
                                                    r.setNAME_FIRST(std::string("Ana"));
                                                    r.setNAME_LAST(std::string("Ruiz"));
                                                    r.setISMAIN(std::string("X"));
                                                }));
        // Stored after Ana with the same main mark, as keys 13 and 14. The order matters: with the
        // two calls swapped, the expected main manager would no longer be the one delivered last.
        d.deliver<SUP_MIRVOA_ACTVT_RESPONSIBLE>(d.mirvo, ++k, child([](SUP_MIRVOA_ACTVT_RESPONSIBLE& r) {
                                                    r.setNAME_FIRST(std::string("Luis"));
                                                    r.setNAME_LAST(std::string("Gil"));
                                                    r.setISMAIN(std::string("X"));
                                                }));
        // Two text kinds interleaved: the ZP02 pieces have keys 15 and 17 with a ZP01 text between
        // them. A card must pick by TEXTID and join in order, giving "Bien hecho"; the space comes
        // from the end of the first piece.
        for (const auto& [id, text] :
             std::vector<std::pair<std::string, std::string>>{{"ZP02", "Bien "}, {"ZP01", "Objetivo"}, {"ZP02", "hecho"}})
            d.deliver<SUP_MIRVOA_ACTVT_COMMENTS>(d.mirvo, ++k, child([id = id, text = text](SUP_MIRVOA_ACTVT_COMMENTS& c) {
                                                     c.setTEXTID(id);
                                                     c.setTEXT(text);
                                                 }));
        d.deliver<SUP_MIRVOA_ACTVT_OBJECTIVES>(d.mirvo, ++k, child([](SUP_MIRVOA_ACTVT_OBJECTIVES& o) {
                                                   o.setOBJECTIVE_CODE("O01");
                                                   o.setCODEGRUPPE("G2");
                                               }));
        d.deliver<SUP_MIRVOA_ACTVT_OBJECTIVES>(d.mirvo, ++k, child([](SUP_MIRVOA_ACTVT_OBJECTIVES& o) {
                                                   o.setOBJECTIVE_CODE("NULL");
                                                   o.setCODEGRUPPE("G2");
                                               }));
        d.deliver<SUP_MIRVOACTVT_TYPE_CUST>(d.mirvo, ++k, [](SUP_MIRVOACTVT_TYPE_CUST& t) {
            t.setACTVT_TYPE("ZS10");
            t.setACTVT_TY_DESC("Visita comercial");
        });
        // Repeats the activity's type and the result's code and group, so that R01 gets its text.
        // There is no such row for "NULL".
        d.deliver<SUP_MIRVOACTVT_RESULT_CUST>(d.mirvo, ++k, [](SUP_MIRVOACTVT_RESULT_CUST& r) {
            r.setACTVT_TYPE("ZS10");
            r.setRESULT_CODE("R01");
            r.setRESULT_DESC("Activación aceptada");
            r.setCODEGRUPPE("G1");
            r.setGRUPPE_DESC("ACTIVACION");
        });
        d.deliver<SUP_MIRVOACTVT_OBJECTIVE_CUST>(d.mirvo, ++k, [](SUP_MIRVOACTVT_OBJECTIVE_CUST& o) {
            o.setACTVT_TYPE("ZS10");
            o.setOBJECTIVE_CODE("O01");
            o.setOBJECTIVE_DESC("Presentar novedades");
            o.setCODEGRUPPE("G2");
        });
        // The lead goes to the cmkt database while the activity is in mirvo, so a result's detail
        // is put together from both.
        d.deliver<SUP_CMKTLEAD>(d.cmkt, ++k, [](SUP_CMKTLEAD& l) {
            l.setLEAD_ID("L1");
            l.setLEAD_DESC(std::string("Terraza verano"));
        });
    }
    // Lets go of the databases while their directory still exists.
    void TearDown() override { data.reset(); }

    // Declared before data, so it is constructed first and destroyed last.
    testsupport::TempDir dir;
    std::unique_ptr<shelltest::HomeData> data;
};

TEST_F(ActivityCardsTest, LastActivityShowsManagersResultsAndTheirActivation) {
    PVLastActivity card(kit::TableViewStyle::Grouped, SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey("A1"));
    const auto& s = card.content().sections;
    // Asserted rather than expected, since the lines below index into the sections and a shorter
    // list would be read past its end.
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0].rows[0].value, QStringLiteral("Visita comercial"));
    EXPECT_EQ(s[0].rows[1].value, QStringLiteral("02/06/2026"));
    // Both marked main: the later one is the main manager and nobody is the additional one.
    ASSERT_EQ(s[1].rows.size(), 2);
    EXPECT_EQ(s[1].rows[0].value, QStringLiteral("Luis Gil"));
    EXPECT_EQ(s[1].rows[1].title, QStringLiteral("Gestor adicional"));
    EXPECT_EQ(s[1].rows[1].value, QString());
    // Two results were delivered, yet one of these two rows is R01 and the other is the comment
    // row.
    ASSERT_EQ(s[2].rows.size(), 2) << "the NULL result is left out";
    EXPECT_EQ(s[2].rows[0].title, QStringLiteral("Activación aceptada"));
    EXPECT_EQ(s[2].rows[0].detail, QStringLiteral("Terraza verano"));
    EXPECT_EQ(s[2].rows[1].commentText, QStringLiteral("Bien hecho"));
    EXPECT_EQ(s[2].rows[1].height(), 140);
    // A card made without an activity has no sections at all, not sections with empty rows.
    EXPECT_TRUE(PVLastActivity(kit::TableViewStyle::Grouped).content().sections.isEmpty());
}

TEST_F(ActivityCardsTest, NextActivityShowsObjectivesAndTheirComment) {
    PVNextActivity card(kit::TableViewStyle::Grouped, SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey("A1"));
    const auto& s = card.content().sections;
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0].title, QStringLiteral("Siguiente actividad planificada"));
    // One row for O01 and one for the comment; the "NULL" objective adds none.
    ASSERT_EQ(s[2].rows.size(), 2);
    EXPECT_EQ(s[2].rows[0].title, QStringLiteral("Presentar novedades"));
    EXPECT_EQ(s[2].rows[1].commentLabel, QStringLiteral("Comentario Objetivo"));
    // The ZP01 text alone: the ZP02 pieces stored around it belong to the other card.
    EXPECT_EQ(s[2].rows[1].commentText, QStringLiteral("Objetivo"));
    // Up to here the content was read directly; with a size and a reload, the table itself must
    // report the same three sections.
    card.view()->resize(700, 600);
    card.tableView()->reloadData();
    EXPECT_EQ(card.tableView()->numberOfSections(), 3);
}

}  // namespace
