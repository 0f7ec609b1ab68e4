// The value-list finders over small fixtures: the own hierarchy's levels and leaf, the competitor lists' pairs,
// the segmentation look-ups, and the thresholds' "*" rows in the order the screens take the most specific one.
#include "SUP_MIRVOCATHIER_COMP_MAT_CUST.h"
#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOCRM_SEG_ATTRIB_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOTHRSH_COMM_TERMS_CUST.h"
#include "support/PackageDb.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

// Runs finders against real rows: each test starts with an empty database under its own temporary
// directory, delivers a few rows through the helpers below, then calls the generated classes'
// static finders. Those calls take no connection argument, so SetUp has to open the database
// before a test delivers or looks up anything.
class ValueListFinderTest : public ::testing::Test {
protected:
    void SetUp() override { open = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp.path()); }
    void TearDown() override { open.close(); }

    // Passes the next surrogate key along with a callback that sets the attributes. The counter is
    // shared by all entity types, so two rows in one test never get the same key, whatever their
    // class.
    template <class T, class Fill>
    void deliver(Fill fill) {
        testsupport::deliverRow<T>(open.db, nextKey++, fill);
    }
    // Derives the three level ids from the names, so "Botella" gets the id "C-Botella". Leaves
    // that share a mark name therefore share a mark id, while the category id is what tells them
    // apart.
    void ownLeaf(const char* container, const char* segment, const char* mark, const char* format, const char* category) {
        deliver<SUP_MIRVOCATHIER_OWN_CUST>([&](SUP_MIRVOCATHIER_OWN_CUST& r) {
            r.setCONTAINER(container);
            r.setSEGMENT(segment);
            r.setMARK(mark);
            r.setCAT_FORMAT(format);
            r.setCATEGORY_ID(category);
            r.setCONTAINER_ID(std::string("C-") + container);
            r.setSEGMENT_ID(std::string("S-") + segment);
            r.setMARK_ID(std::string("M-") + mark);
        });
    }
    // The five key arguments come in the order getThresholds takes them, with the code last. All
    // are plain strings, so a swapped pair still compiles and only shows up as a different match.
    void threshold(const char* manager, const char* container, const char* mark, const char* format, const char* front,
                   const char* code) {
        deliver<SUP_MIRVOTHRSH_COMM_TERMS_CUST>([&](SUP_MIRVOTHRSH_COMM_TERMS_CUST& r) {
            r.setCOND_CODE(code);
            // Neither threshold finder filters or sorts by this attribute, so an empty value does
            // not influence the results.
            r.setAREA_MANAGER("");
            r.setMANAGER(manager);
            r.setCONTAINER_ID(container);
            r.setMARK_ID(mark);
            r.setFORMAT_ID(format);
            r.setFRENTE(front);
            // Percent and amount are the same in each row; the tests tell thresholds apart by
            // COND_CODE alone.
            r.setTHRSH_PERCENT(mobile::Decimal::fromText("10"));
            r.setTHRSH_EURLIT(mobile::Decimal::fromText("0.05"));
            r.setCOMMENTS("");
        });
    }

    // Declared before open, so it is destroyed after it and the directory object outlives the
    // database opened on its path.
    testsupport::TempDir tmp;
    testsupport::OpenDb open;
    std::int64_t nextKey = 100;
};

namespace {
namespace FILE_LOCAL {

// Projects a result list onto one attribute, keeping row order and duplicates, so a single
// comparison checks content, sorting and row count together.
template <class List, class Get>
std::vector<std::string> column(const List& rows, Get get) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(get(*r));
    return out;
}

// The pickers get whole leaf rows in the order of their level; a combination that is no leaf finds nothing.
TEST_F(ValueListFinderTest, OwnHierarchyLevelByLevel) {
    // The insertion order differs from the sorted order at the levels checked below: Premium goes
    // in before Clásica, and Tercio before Botellín.
    ownLeaf("Botella", "Premium", "Alba", "Tercio", "1003");
    ownLeaf("Barril", "Clásica", "Aurora", "30 l", "1001");
    ownLeaf("Botella", "Clásica", "Aurora", "Tercio", "1002");
    ownLeaf("Botella", "Clásica", "Aurora", "Botellín", "1004");

    // One entry per leaf, not per distinct container: Botella has three leaves and appears three
    // times.
    EXPECT_EQ(column(SUP_MIRVOCATHIER_OWN_CUST::getContainers(), [](auto& r) { return r.CONTAINER(); }),
              (std::vector<std::string>{"Barril", "Botella", "Botella", "Botella"}));
    EXPECT_EQ(column(SUP_MIRVOCATHIER_OWN_CUST::getSegments("Botella"), [](auto& r) { return r.SEGMENT(); }),
              (std::vector<std::string>{"Clásica", "Clásica", "Premium"}));
    EXPECT_EQ(
        column(SUP_MIRVOCATHIER_OWN_CUST::getFormats("Botella", "Clásica", "Aurora"), [](auto& r) { return r.CAT_FORMAT(); }),
        (std::vector<std::string>{"Botellín", "Tercio"}));
    // A list finder answers an unknown name with an empty list, whereas the single-row finders
    // below answer with a null pointer.
    EXPECT_TRUE(SUP_MIRVOCATHIER_OWN_CUST::getSegments("Lata").empty());
    auto leaf = SUP_MIRVOCATHIER_OWN_CUST::getCategoryId("Botella", "Clásica", "Aurora", "Tercio");
    ASSERT_TRUE(leaf);
    EXPECT_EQ(leaf->CATEGORY_ID(), "1002");
    // Barril, Clásica and Aurora do form a leaf, but with format "30 l"; Tercio exists only under
    // Botella. All four names must match in the same row.
    EXPECT_EQ(SUP_MIRVOCATHIER_OWN_CUST::getCategoryId("Barril", "Clásica", "Aurora", "Tercio"), nullptr);
    EXPECT_EQ(SUP_MIRVOCATHIER_OWN_CUST::findByPrimaryKey("1001")->CONTAINER(), "Barril");
    EXPECT_EQ(SUP_MIRVOCATHIER_OWN_CUST::findByPrimaryKey("9999"), nullptr);
    EXPECT_EQ(SUP_MIRVOCATHIER_OWN_CUST::findByMarkId("M-Aurora")->MARK(), "Aurora");  // one of three leaves
}

TEST_F(ValueListFinderTest, CompetitorPairAndSegmentationLookups) {
    for (const auto& [segment, mark, category] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"Lager", "Marca X", "901"}, {"Tostada", "Marca Y", "902"}})
        deliver<SUP_MIRVOCATHIER_COMP_MAT_CUST>([&](SUP_MIRVOCATHIER_COMP_MAT_CUST& r) {
            r.setSEGMENT(segment);
            r.setMARK(mark);
            r.setCATEGORY_ID(category);
        });
    EXPECT_EQ(SUP_MIRVOCATHIER_COMP_MAT_CUST::getCategoryId("Lager", "Marca X")->CATEGORY_ID(), "901");
    EXPECT_EQ(SUP_MIRVOCATHIER_COMP_MAT_CUST::getCategoryId("Lager", "Marca Y"), nullptr);  // each present, never together

    for (const auto& [name, value, text] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"ZGC_OPB", "O", "Oro"}, {"ZGC_OPB", "P", "Plata"}, {"ZGC_TIPOESTAB", "01", "Bar"}})
        deliver<SUP_MIRVOCRM_SEG_ATTRIB_CUST>([&](SUP_MIRVOCRM_SEG_ATTRIB_CUST& r) {
            r.setSEG_NAME(name);
            r.setSEG_VALUE(value);
            r.setSEG_TEXT(text);
        });
    EXPECT_EQ(SUP_MIRVOCRM_SEG_ATTRIB_CUST::findBySEG_NAME("ZGC_OPB").size(), 2u);
    EXPECT_EQ(SUP_MIRVOCRM_SEG_ATTRIB_CUST::findByPrimaryKey("ZGC_TIPOESTAB", "01")->SEG_TEXT(), "Bar");
    // The value "O" exists, but under ZGC_OPB, so both parts of the key have to match.
    EXPECT_EQ(SUP_MIRVOCRM_SEG_ATTRIB_CUST::findByPrimaryKey("ZGC_TIPOESTAB", "O"), nullptr);
}

// The front's rows and the "*" rows; the most specific threshold comes first: an exact format beats an exact
// manager.
TEST_F(ValueListFinderTest, ThresholdsMostSpecificFirst) {
    // The rows go in from general to specific, so the expected order cannot come from insertion
    // order.
    threshold("*", "*", "*", "*", "*", "ANY");
    threshold("GC01", "*", "*", "*", "FA", "MANAGER");
    threshold("*", "*", "*", "F1", "FA", "FORMAT");
    threshold("*", "*", "*", "*", "RF", "OTHER_FRONT");
    const auto found = SUP_MIRVOTHRSH_COMM_TERMS_CUST::getThresholds("GC01", "C1", "M1", "F1", "FA");
    // OTHER_FRONT drops out because RF is neither FA nor "*". "*" sorts below letters and digits,
    // so descending order puts exact values first. Format is compared first, which lifts FORMAT to
    // the top; MANAGER then beats ANY on the front, before the manager column is even reached.
    EXPECT_EQ(column(found, [](auto& r) { return r.COND_CODE(); }), (std::vector<std::string>{"FORMAT", "MANAGER", "ANY"}));
    const auto front = SUP_MIRVOTHRSH_COMM_TERMS_CUST::findByFrente("FA");
    EXPECT_EQ(front.size(), 3u);  // its own two and the one for every front
    // GC02 rules out MANAGER, F2 and RC rule out FORMAT, and RC rules out OTHER_FRONT, leaving
    // only the row with "*" in all five keys.
    EXPECT_TRUE(SUP_MIRVOTHRSH_COMM_TERMS_CUST::getThresholds("GC02", "C1", "M1", "F2", "RC").size() == 1u);
}

}  // namespace FILE_LOCAL
}  // namespace
