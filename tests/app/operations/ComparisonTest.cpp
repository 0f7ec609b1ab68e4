// Comparing a business object with its downloaded state: the business attributes decide, absent against
// present is a difference, the pending-state bookkeeping is not compared.
#include "PendingFixture.h"
#include "app/operations/ZMBOController.h"

#include <functional>

namespace {
namespace FILE_LOCAL {

// Delivers a condition through the inherited fixture, loads or builds a second object and checks
// the boolean that ZMBOController::compareTwoMBOs gives for the two. One table of small edits
// covers changes of value; separate tests cover null arguments and objects of two different
// classes. The last test looks at the property table from classPropsFor, which must hold business
// attributes and leave the bookkeeping names out.
class Comparison : public optest::PendingTest {};

TEST_F(Comparison, BusinessAttributesDecide) {
    struct Case {
        const char* name;
        std::function<void(SUP_MIRVOPDV_COMM_COND&)> change;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](SUP_MIRVOPDV_COMM_COND&) {}, true},
        {"a text changed", [](SUP_MIRVOPDV_COMM_COND& c) { c.setPRODUCT_ID("P2"); }, false},
        {"a field cleared", [](SUP_MIRVOPDV_COMM_COND& c) { c.setDISCOUNT(std::nullopt); }, false},
        {"a field filled", [](SUP_MIRVOPDV_COMM_COND& c) { c.setCOMMENTS(std::string("nuevo")); }, false},
        {"an empty text is not an absent one", [](SUP_MIRVOPDV_COMM_COND& c) { c.setCOMMENTS(std::string()); }, false},
        {"the same decimal written otherwise",
         [](SUP_MIRVOPDV_COMM_COND& c) { c.setDISCOUNT(mobile::Decimal::fromText("1.50000")); }, true},
        {"a date changed", [](SUP_MIRVOPDV_COMM_COND& c) { c.setDATE_FIN(mobile::Date::fromText("2026-12-31")); }, false},
        {"only the bookkeeping differs",
         [](SUP_MIRVOPDV_COMM_COND& c) {
             // Both setters alter the loaded object, yet the row expects equality; if either
             // property entered the comparison, an object could look changed without a business
             // change.
             c.setDisableSubmit(true);
             c.setPDV1FK(99);
         },
         true},
    };
    // Delivery happens once, before the loop. The edits are never saved, so the cases stay
    // independent only as long as find(10) yields the stored state and not the previous case's
    // edited object.
    auto root = deliverPdv(1, "A1");
    auto downloaded = deliverCondition(10, *root);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto current = SUP_MIRVOPDV_COMM_COND::find(10);
        c.change(*current);
        EXPECT_EQ(ZMBOController::compareTwoMBOs(downloaded.get(), current.get()), c.equal);
    }
}

TEST_F(Comparison, AbsentObjects) {
    auto root = deliverPdv(1, "A1");
    auto downloaded = deliverCondition(10, *root);
    EXPECT_FALSE(ZMBOController::compareTwoMBOs(nullptr, downloaded.get()));
    // Absence is tried on both sides, because the first argument is the one whose class supplies
    // the attribute names.
    EXPECT_FALSE(ZMBOController::compareTwoMBOs(downloaded.get(), nullptr));
    EXPECT_TRUE(ZMBOController::compareTwoMBOs(downloaded.get(), downloaded.get()));
}

TEST_F(Comparison, TheFirstObjectsClassNamesTheAttributes) {
    auto root = deliverPdv(1, "A1");
    auto data = deliverOtherData(20, *root);
    auto head = deliverHead(30, "A1");
    // Only PDV_KEY of the first object has a value, and the head holds the same: its own name is not read.
    auto keyOnly = SUP_MIRVOPDV::getInstance();
    keyOnly->setPDV_KEY("A1");
    EXPECT_TRUE(ZMBOController::compareTwoMBOs(keyOnly.get(), head.get()));
    keyOnly->setPDV_KEY("A2");
    EXPECT_FALSE(ZMBOController::compareTwoMBOs(keyOnly.get(), head.get()));
    // The other data's telephone has no counterpart in the head: present against absent.
    EXPECT_FALSE(ZMBOController::compareTwoMBOs(data.get(), head.get()));
}

TEST_F(Comparison, PropertyTableListsTheBusinessAttributes) {
    EXPECT_FALSE(ZMBOController::classPropsFor(nullptr));
    const auto table = ZMBOController::classPropsFor(&SUP_MIRVOOTHER_DATA::metaData());
    // ASSERT stops the test here, since the lines below dereference the table.
    ASSERT_TRUE(table);
    EXPECT_EQ(table->at("PDV_KEY"), "string");
    EXPECT_EQ(table->at("APERTURE_DATE_INI"), "date?");
    // The exact size also catches a property that slips into the table without being in the list
    // of names below.
    EXPECT_EQ(table->size(), 11u);
    for (const char* bookkeeping : {"pending", "pendingChange", "replayCounter", "disableSubmit", "cvpOperation", "PDV1",
                                    "PDV1FK", "PDV1Valid", "surrogateKey"})
        EXPECT_EQ(table->count(bookkeeping), 0u) << bookkeeping;
}

}  // namespace FILE_LOCAL
}  // namespace
