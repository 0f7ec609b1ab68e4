// The objective and result form's rules as tables: categories and sizes, the occurrence counter, the
// "Acciones" button, and the offer of actions and activations for a result within their quotas with the
// quota movement of a choice.
#include "app/AppTestSupport.h"
#include "app/activity/ActivityFormRules.h"

namespace {
namespace FILE_LOCAL {

using R = ActivityFormRules;

// Element lists hold positions in the rows passed in, not copies of them, so a caller must keep
// those rows in the same order for as long as it uses the categories.
TEST(ActivityFormRules, CategoriesSizesAndCounter) {
    // Row 1 repeats row 0, so VENTAS holds positions 0 and 2, and COBROS holds 3. Categories come
    // out in the order their groups first appear here.
    const std::vector<FormValueRow> rows = {{"ZS10", "0010", "Pedido", "ZR1", "VENTAS"},
                                            {"ZS10", "0010", "Pedido", "ZR1", "VENTAS"},
                                            {"ZS10", "0020", "Visita", "ZR1", "VENTAS"},
                                            {"ZS10", "0030", "Cobro", "ZR2", "COBROS"}};
    const auto categs = R::categories(rows);
    ASSERT_EQ(categs.size(), 2u);
    EXPECT_EQ(categs[0].title, "VENTAS");
    EXPECT_EQ(categs[0].elements, (std::vector<std::size_t>{0, 2})) << "identical rows once";
    EXPECT_EQ(categs[1].elements, (std::vector<std::size_t>{3}));
    // The first argument is true for the objectives form, which has no list of chosen results and
    // so stays 660 wide instead of 1000. The sheet is 70 taller than its box: 330 + 70 = 400 for
    // two categories, 650 + 70 = 720 for three.
    EXPECT_EQ(R::preferredSize(true, 2), QSize(660, 400));
    EXPECT_EQ(R::preferredSize(true, 3), QSize(660, 720));
    EXPECT_EQ(R::preferredSize(false, 1), QSize(1000, 400));
    EXPECT_EQ(R::boxHeight(2), 330);
    EXPECT_EQ(R::boxHeight(3), 650);
    // Held upright the results go under the categories and the sheet stays inside the 1024-point window.
    EXPECT_EQ(R::preferredSize(false, 2, true), QSize(660, 740));
    // The upright heights add up as 70 + categories + 10 + results: 70 + 330 + 10 + 330 = 740 for
    // two categories, and 70 + 650 + 10 + 234 = 964 for three. The results list gives up height in
    // the second case, so changing one of these numbers means changing the others.
    EXPECT_EQ(R::preferredSize(false, 3, true), QSize(660, 964));
    EXPECT_EQ(R::resultsHeight(false, 3), 650);
    EXPECT_EQ(R::resultsHeight(true, 2), 330);
    EXPECT_EQ(R::resultsHeight(true, 3), 234);

    struct Case {
        const char* what;
        std::vector<FormCode> existing, created;
        std::string counter;
    };
    // The counter is one above the highest already used by the same code and group, over stored
    // and new lines together. It is not a count of lines: with just counter 1 left, counting would
    // give 1 again and two lines would share a key.
    const std::vector<Case> cases = {
        {"first", {}, {}, "0"},
        {"third tap", {}, {{"0010", "ZR1", "0"}, {"0010", "ZR1", "1"}}, "2"},
        {"another group does not count", {{"0010", "ZR2", "0"}}, {}, "0"},
        {"stored and made", {{"0010", "ZR1", "0"}}, {{"0010", "ZR1", "1"}}, "2"},
        {"a gap left by a deleted line is not filled twice", {{"0010", "ZR1", "1"}}, {}, "2"},
    };
    for (const auto& c : cases) EXPECT_EQ(R::counter(c.existing, c.created, {"0010", "ZR1", {}}), c.counter) << c.what;

    // Code and group must both match: changing either one alone hides the button.
    EXPECT_TRUE(R::mostrarAcciones({{"0080", "ZR400020", {}}}));
    EXPECT_FALSE(R::mostrarAcciones({{"0080", "ZR100010", {}}}));
    EXPECT_FALSE(R::mostrarAcciones({{"0020", "ZR400020", {}}}));
}

TEST(ActivityFormRules, OffersAndQuotaMovements) {
    // AC1 has two units free; AC2 none (but one assigned); AC3 no quota record.
    const std::vector<FormAction> actions = {
        {"AC1",
         QuotaFigures{"AC1", 5, 3, 0},
         {{"L1", "AC1", "P1", "E0001"}, {"L2", "AC1", "P1", "E0002"}, {"L9", "AC1", "P9", "E0001"}}},
        {"AC2", QuotaFigures{"AC2", 2, 1, 1}, {{"L3", "AC2", "P1", "E0002"}}},
        {"AC3", std::nullopt, {{"L4", "AC3", "P1", "E0001"}}},
    };
    const std::vector<FormLink> none;
    // The flag tells the two kinds of offer apart: true is an activation, false the action itself.
    const FormOffer L1{true, "L1"}, L2{true, "L2"}, L3{true, "L3"}, L4{true, "L4"}, AC1{false, "AC1"}, AC2{false, "AC2"};
    struct Case {
        const char* what;
        std::string code, group;
        // A link is a type and an identifier, "1" for an action and "2" for an activation. The
        // first list belongs to this activity, the second brings in links made by others.
        std::vector<FormLink> existing, todos;
        std::vector<FormOffer> offer;
    };
    // L9 belongs to another point of sale and L4 to an action without quota figures, so neither
    // appears in an offer. AC1 starts with 5 - 3 - 0 = 2 free units, and two existing links to it
    // bring that to 0. L3 is still offered although AC2 has nothing free, because its unit is
    // already assigned.
    const std::vector<Case> cases = {
        {"0010: actions with quota", "0010", "ZR400020", none, none, {AC1}},
        {"0010: two results on AC1 use its two units", "0010", "ZR400020", {{"1", "AC1"}, {"1", "AC1"}}, none, {}},
        {"0020: the pending activation at the point of sale", "0020", "ZR400020", none, none, {L1}},
        {"0020: all chosen, the action itself", "0020", "ZR400020", {{"2", "L1"}}, none, {AC1}},
        {"0020: chosen by another activity", "0020", "ZR400020", none, {{"2", "L1"}}, {AC1}},
        {"0030: planned activations, then pending ones", "0030", "ZR400020", none, none, {L2, L1, L3}},
        {"0030 in another group", "0030", "ZR100010", none, none, {}},
        {"0040: planned activations not linked", "0040", "ZR400020", {{"2", "L2"}}, none, {L3}},
        {"0050: finished and planned", "0050", "ZR400020", none, none, {L2, L3}},
        {"another code", "0090", "ZR400020", none, none, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(R::crearListaAccionesParaResultado(c.code, c.group, actions, "P1", c.existing, c.todos, {}), c.offer);
    }

    std::vector<QuotaMovement> movements;
    R::tratarCupos(L2, actions, "0030", movements);  // a planned activation implemented: assigned to implemented
    R::tratarCupos(L1, actions, "0030", movements);  // a pending one: implemented only
    // Both choices fall on AC1 and are merged into one movement: assigned -1 + 0 = -1, implemented
    // 1 + 1 = 2.
    ASSERT_EQ(movements.size(), 1u);
    EXPECT_EQ(movements[0].asignado, -1);
    EXPECT_EQ(movements[0].implementado, 2);
    // Choosing the action itself assigns a unit, which brings AC1's assigned movement from -1 back
    // to 0.
    R::tratarCupos(AC1, actions, "0020", movements);
    // Under "0040" the planned activation gives its assigned unit back, and nothing is implemented
    // in exchange.
    R::tratarCupos(L3, actions, "0040", movements);
    R::tratarCupos(L4, actions, "0020", movements);  // no quota record: nothing
    ASSERT_EQ(movements.size(), 2u);
    EXPECT_EQ(movements[0].asignado, 0);
    EXPECT_EQ(movements[1].actionId, "AC2");
    EXPECT_EQ(movements[1].asignado, -1);
    // The next offer sees the movements: AC1 has 5 - 3 - 2 = 0 free units now.
    EXPECT_EQ(R::libre(actions[0].quota, movements), 0);
    // AC2 had 2 - 1 - 1 = 0 free units, and the one given back by L3 makes it 1, so AC2 is now
    // offered while the exhausted AC1 drops out.
    EXPECT_EQ(R::crearListaAccionesParaResultado("0010", "ZR400020", actions, "P1", none, none, movements),
              std::vector<FormOffer>{AC2});
    (void)AC2;
}

}  // namespace FILE_LOCAL
}  // namespace
