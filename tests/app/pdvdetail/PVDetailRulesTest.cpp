// The point-of-sale menu's rules as tables: row heights, the front permission, the entries each edition opens,
// the grouped menu's rows and which of them apply, the header card's rows and status row, and the history jumps.
#include "app/pdvdetail/PVAgrupRules.h"
#include "app/pdvdetail/PVHeaderRules.h"
#include "app/pdvdetail/PVHistoryJump.h"
#include "app/pdvdetail/PVMenuRules.h"

#include <gtest/gtest.h>

namespace {

// Each row lists five layout flags and the heights expected for sections 0, 1 and 2. On the
// summary menu (isRoot false) portrait adds 100 to section 0, and a cleared existe adds 50 to
// section 1, whatever the role. On the master menu section 0 stays at 60 in both orientations, and
// there the leader flag changes section 1 as well.
TEST(PVMenuRules, RowHeightsBySectionMenuTeamLeaderFrontAndDownload) {
    struct Case {
        // The flags stand in the order in which the Layout initialiser below takes them. All five
        // are bools, so two swapped columns would still compile and only show up as wrong heights.
        bool isRoot, portrait, existe, leader, front;
        int s0, s1, s2;
    };
    // On the master menu a leader without the front permission has 50 moved from section 1 to
    // section 2: 498 + 150 and 448 + 200 both make 648. The 448 in the last row has another cause,
    // 398 plus 50 for the cleared existe. On the summary menu the permission touches section 2
    // alone, and for a leader only: 215 with it, 290 without, against 234 for anyone else.
    const Case cases[] = {
        // summary menu
        {false, false, true, false, true, 20, 454, 234},
        {false, true, true, false, true, 120, 454, 234},
        {false, false, true, true, true, 20, 454, 215},
        {false, false, false, true, true, 20, 504, 215},
        {false, false, false, false, false, 20, 504, 234},
        {false, false, true, true, false, 20, 454, 290},
        // master menu or copy
        {true, false, true, true, true, 60, 498, 150},
        {true, true, true, false, true, 60, 398, 240},
        {true, false, false, true, true, 60, 548, 150},
        {true, false, true, true, false, 60, 448, 200},
        {true, false, false, false, false, 60, 448, 240},
    };
    for (const auto& c : cases) {
        const PVMenuRules::Layout l{c.isRoot, c.portrait, c.existe, c.leader, c.front};
        SCOPED_TRACE(testing::Message() << c.isRoot << c.portrait << c.existe << c.leader << c.front);
        EXPECT_EQ(PVMenuRules::rowHeight(0, l), c.s0);
        EXPECT_EQ(PVMenuRules::rowHeight(1, l), c.s1);
        EXPECT_EQ(PVMenuRules::rowHeight(2, l), c.s2);
        // Section 3 lies past the last one that has a height. It gives 0 under every layout in the
        // table, so asking one section too far adds nothing to a total.
        EXPECT_EQ(PVMenuRules::rowHeight(3, l), 0);
    }
}

// The summary's grouped menu starts at one height whoever looks at the point of sale: a team leader's taller card
// must not move it, or the same tap would open another screen.
TEST(PVMenuRules, TheSummarysMenuLiesAtOnePlaceWhateverTheRole) {
    // The three loops cover all eight mixes of the remaining flags. isRoot stays false because the
    // master menu does not keep this rule: with existe and front set, its first two sections make
    // 60 + 498 for a leader but 60 + 398 for anyone else.
    for (bool portrait : {false, true})
        for (bool existe : {false, true})
            for (bool front : {false, true}) {
                SCOPED_TRACE(testing::Message() << portrait << existe << front);
                // Adds the two sections above the menu, which gives the offset where section 2
                // starts: 20 + 454 = 474 in landscape with existe set, 120 + 454 = 574 in
                // portrait. The role is the only thing that differs between the two calls compared
                // below.
                const auto top = [&](bool leader) {
                    const PVMenuRules::Layout l{false, portrait, existe, leader, front};
                    return PVMenuRules::rowHeight(0, l) + PVMenuRules::rowHeight(1, l);
                };
                EXPECT_EQ(top(true), top(false));
            }
}

TEST(PVMenuRules, FrontPermissionByEditionAndManager) {
    struct Case {
        const char *type, *ges, *front;
        bool allowed;
    };
    // A GC manager passes with each front code tried, the empty one included, in both editions. GA
    // passes only for QELT with front FA: the same pair under JOQ is refused, and so is QELT with
    // RF. FA in the manager column grants nothing, though the same text in the front column can,
    // so the order of the arguments matters.
    const Case cases[] = {
        {"JOQ", "GC", "FA", true},   {"JOQ", "GC", "", true},    {"QELT", "GC", "RF", true},  {"QELT", "GA", "FA", true},
        {"QELT", "GA", "RF", false}, {"JOQ", "GA", "FA", false}, {"QELT", "FA", "FA", false}, {"JOQ", "FA", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PVMenuRules::puedeModificarFrente(c.type, c.ges, c.front), c.allowed) << c.type << c.ges << c.front;
}

TEST(PVMenuRules, EntriesEachEditionOpens) {
    using H = PVMenuRules::Handler;
    struct Case {
        int section, row;
        H handler;
    };
    // The rows expecting None mark where each menu ends: group 0 stops at row 7, group 1 at row 4,
    // group 5 at row 2, and there is no section 9. Adding an entry to one of these groups means
    // moving its None row along.
    const Case joq[] = {{0, 0, H::PVGenInf},
                        {0, 3, H::Contactos},
                        {0, 7, H::Comentario},
                        {0, 8, H::None},
                        {1, 0, H::InformeVentas},
                        {1, 1, H::FrenteSegmentacionNC},
                        {1, 2, H::VentasPorCliente},
                        {1, 3, H::SitFinanciera},
                        {1, 4, H::CondicionComerciales},
                        {1, 5, H::None},
                        {2, 0, H::Actividades},
                        {3, 0, H::AAEE},
                        {4, 0, H::IB},
                        {5, 0, H::VentasMensual},
                        {5, 1, H::VentasDiario},
                        {5, 2, H::CuentaResultado},
                        {5, 3, H::None},
                        {6, 0, H::Acciones},
                        {7, 0, H::Activaciones},
                        {8, 0, H::Alertas},
                        {9, 0, H::None}};
    for (const auto& c : joq) EXPECT_EQ(PVMenuRules::handlerForJOQ(c.section, c.row), c.handler) << c.section << "," << c.row;
    // The QELT rule takes a section and the production flag, with no row. Section 2 is the one
    // whose screen depends on that flag here: AAEE in production, CommTerms outside it.
    EXPECT_EQ(PVMenuRules::handlerForQELT(2, true), H::AAEE);
    EXPECT_EQ(PVMenuRules::handlerForQELT(2, false), H::CommTerms);
    // QELT numbers its sections more tightly than JOQ, so the two are not interchangeable.
    // VentasMensual is section 4 here and 5 under JOQ, Alertas is 6 here and 8 there, and section
    // 7 is already past the end although JOQ has Activaciones at that number.
    EXPECT_EQ(PVMenuRules::handlerForQELT(4, true), H::VentasMensual);
    EXPECT_EQ(PVMenuRules::handlerForQELT(6, true), H::Alertas);
    EXPECT_EQ(PVMenuRules::handlerForQELT(7, true), H::None);
}

// A dashboard's button names its screen: the grouped menu's row found for it leads back to that screen in every
// edition (or, for a screen the edition reaches through another, is titled after it), and a screen an edition's
// menu lacks has no row there.
TEST(PVMenuRules, EachHandlersEntryLeadsBackToIt) {
    using H = PVMenuRules::Handler;
    // Walks the enumerators by their integer value, so it depends on their being contiguous
    // between these two. A handler declared outside that span is not visited until the bounds are
    // moved. None, which has no entry, is checked in the table further down.
    for (int h = static_cast<int>(H::PVGenInf); h <= static_cast<int>(H::Comentario); ++h) {
        const H handler = static_cast<H>(h);
        for (const bool qelt : {false, true})
            for (const bool production : {true, false}) {
                SCOPED_TRACE(testing::Message() << "handler " << h << " qelt " << qelt << " production " << production);
                const auto entry = PVMenuRules::entryFor(handler, qelt, production);
                // Both editions' menus reach every screen, the financial views included; only the commercial terms'
                // home is the QELT edition's, outside production.
                EXPECT_EQ(entry.has_value(), handler != H::CommTerms || (qelt && !production));
                // The expectation above records a failure but does not stop the test, so an empty
                // result has to be skipped before it is dereferenced below.
                if (!entry) continue;
                // Outside production the QELT edition shows why one check is not enough. AAEE is
                // given row {3, 0}, but that row opens CommTerms there, so reaches is false; the
                // JOQ rule still names {3, 0} as AAEE, so titled is true. CommTerms gets the same
                // row and passes through reaches.
                const bool reaches = PVMenuRules::handlerForMenuRow(*entry, qelt, production) == handler;
                const bool titled = PVMenuRules::handlerForJOQ(entry->section, entry->row) == handler;
                EXPECT_TRUE(reaches || titled) << entry->section << "," << entry->row;
            }
    }
    // The loop above only proves that the lookup and the dispatch agree with each other; two
    // tables shifted in the same way would still pass. These rows pin the actual positions,
    // including the {3, 0} that AAEE and CommTerms share and the two lookups that must find
    // nothing.
    const struct {
        H handler;
        bool qelt, production;
        std::optional<kit::IndexPath> entry;
    } cases[] = {
        {H::VentasMensual, true, true, kit::IndexPath{5, 0}},
        {H::VentasMensual, false, true, kit::IndexPath{5, 0}},
        {H::IB, true, true, kit::IndexPath{4, 0}},
        {H::Actividades, true, false, kit::IndexPath{2, 0}},
        {H::Activaciones, true, true, kit::IndexPath{7, 0}},
        {H::VentasDiario, true, true, kit::IndexPath{5, 1}},
        {H::CommTerms, true, false, kit::IndexPath{3, 0}},
        {H::AAEE, true, true, kit::IndexPath{3, 0}},
        {H::AAEE, true, false, kit::IndexPath{3, 0}},
        {H::CommTerms, false, false, std::nullopt},
        {H::SitFinanciera, true, true, kit::IndexPath{1, 3}},
        {H::SitFinanciera, false, true, kit::IndexPath{1, 3}},
        {H::CondicionComerciales, false, false, kit::IndexPath{1, 4}},
        {H::None, false, true, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PVMenuRules::entryFor(c.handler, c.qelt, c.production), c.entry)
            << static_cast<int>(c.handler) << " qelt " << c.qelt << " production " << c.production;
}

// The entries as the grouped menu draws them and the dispatch reads them: every row that opens something reaches a
// screen in every edition, a row that shows a jump menu has options and each option a group row to show it, and
// each entry names a way to make its screen.
TEST(PVMenuEntries, EveryEntryIsReachableAndOpensSomething) {
    using E = PVMenuEntries;
    for (const E::Entry& e : E::entries()) {
        SCOPED_TRACE(testing::Message() << e.indexPath().section << "," << e.indexPath().row << " "
                                        << (e.caption ? e.caption : "option"));
        // Checked as an equality so that it fails both ways: for a drawn row without a caption and
        // for an option that has one.
        EXPECT_EQ(e.place == E::Place::Option, e.caption == nullptr);
        switch (e.place) {
            case E::Place::Row:
                // A plain row must resolve in all four mixes of edition and production. Only a
                // non-null answer is asked for, not this same entry, because a row such as {3, 0}
                // leads to different screens depending on the mix.
                for (const bool qelt : {false, true})
                    for (const bool production : {false, true})
                        EXPECT_NE(E::at(e.indexPath(), qelt, production), nullptr) << qelt << production;
                break;
            case E::Place::JumpRow:
                EXPECT_GT(E::options(e.group), 0);
                break;
            case E::Place::Option: {
                // The value of the group enumerator is also the section number of its row in the
                // grouped menu, hence the cast. Renumbering the groups would make this look up a
                // different section. Options are shown from row 0 of that section.
                const E::Entry* group = E::shownRow({static_cast<int>(e.group), 0});
                // This has to be an ASSERT because the next line dereferences the pointer. A
                // failure leaves the whole test, so the entries after this one are not checked in
                // that run.
                ASSERT_NE(group, nullptr);
                EXPECT_EQ(group->place, E::Place::JumpRow);
                break;
            }
        }
        // A row shows a jump menu exactly when it opens nothing itself.
        EXPECT_EQ(e.place == E::Place::JumpRow, e.as<E::JumpMenu>() != nullptr);
        // A jump row has no screen of its own, so the checks on handler, opening and factories
        // below do not apply to it. Its options are separate entries and go through them one by
        // one.
        if (e.place == E::Place::JumpRow) continue;
        EXPECT_NE(e.handler, E::Handler::None);
        // Compares which alternative the opening holds, not what is inside it. Entries that share
        // a handler may differ in detail, but one cannot be a Panel while the first one found is a
        // Dashboard.
        EXPECT_EQ(E::first(e.handler)->opening.index(), e.opening.index()) << "one handler, one way to open it";
        // The typed access gives null when the entry holds another kind of opening, so at most one
        // of this block and the next runs for an entry. A panel needs only one of its two
        // factories, but it must have a name.
        if (const auto* panel = e.as<E::Panel>()) {
            EXPECT_TRUE(panel->screen.factory || panel->screen.keyFactory);
            EXPECT_NE(panel->screen.name, nullptr);
        }
        if (const auto* dashboard = e.as<E::Dashboard>()) {
            EXPECT_NE(dashboard->factory, nullptr) << "a dashboard takes the menu's request";
            EXPECT_NE(dashboard->name, nullptr);
        }
        // The QELT rule reaches the entry's row by its index path, and that row by the entry.
        if (e.qelt) {
            // Checks the round trip, from menu row to QELT path and back. Changing the path on an
            // entry without keeping both lookups in step breaks one of these two lines.
            EXPECT_EQ(PVMenuRules::qeltPathForMenuRow(e.indexPath()), e.qelt);
            EXPECT_EQ(PVMenuRules::menuRowForQELT(*e.qelt), e.indexPath());
        }
    }
    // The rows the grouped menu shows are the entries' rows: none missing in between.
    for (int s = 0; s < PVAgrupRules::kSecciones; ++s)
        for (int r = 0; r < PVAgrupRules::numberOfRows(s, kit::IndexPath{0, 0}); ++r)
            EXPECT_NE(E::shownRow({s, r}), nullptr) << s << "," << r;
    // Passing a path inside group 0 counts that group as expanded, which is also why the loop
    // above reaches its inner rows and not just its heading.
    EXPECT_EQ(PVAgrupRules::numberOfRows(0, kit::IndexPath{0, 0}), PVAgrupRules::kFilasInformacionGeneral);
}

// The QELT rule's sections and the grouped menu's rows, both ways: the agreements row is the rule's third section
// (the commercial terms' home outside production), and a group the rule lacks keeps the JOQ rule.
TEST(PVMenuRules, QeltRuleSectionsAndTheGroupedMenusRows) {
    using H = PVMenuRules::Handler;
    // The QELT paths close the gaps left by groups 1 and 6, which that rule lacks. Groups 2 to 5
    // therefore move down by one, so {5, 0} becomes {4, 0}, and groups 7 and 8 move down by two,
    // so {8, 0} becomes {6, 0}. Within group 5 only row 0 has a path; rows 1 and 2 have none.
    const struct {
        kit::IndexPath menuRow;
        std::optional<kit::IndexPath> qelt;
        H production, testing;
    } rows[] = {
        {{0, 0}, kit::IndexPath{0, 0}, H::PVGenInf, H::PVGenInf},
        {{0, 4}, kit::IndexPath{0, 4}, H::Origenes, H::Origenes},
        {{1, 0}, std::nullopt, H::InformeVentas, H::InformeVentas},
        {{1, 2}, std::nullopt, H::VentasPorCliente, H::VentasPorCliente},
        {{2, 0}, kit::IndexPath{1, 0}, H::Actividades, H::Actividades},
        {{3, 0}, kit::IndexPath{2, 0}, H::AAEE, H::CommTerms},
        {{4, 0}, kit::IndexPath{3, 0}, H::IB, H::IB},
        {{5, 0}, kit::IndexPath{4, 0}, H::VentasMensual, H::VentasMensual},
        {{5, 1}, std::nullopt, H::VentasDiario, H::VentasDiario},
        {{5, 2}, std::nullopt, H::CuentaResultado, H::CuentaResultado},
        {{6, 0}, std::nullopt, H::Acciones, H::Acciones},
        {{7, 0}, kit::IndexPath{5, 0}, H::Activaciones, H::Activaciones},
        {{8, 0}, kit::IndexPath{6, 0}, H::Alertas, H::Alertas},
        {{1, 3}, std::nullopt, H::SitFinanciera, H::SitFinanciera},
        {{1, 4}, std::nullopt, H::CondicionComerciales, H::CondicionComerciales},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.menuRow.section << "," << r.menuRow.row);
        EXPECT_EQ(PVMenuRules::qeltPathForMenuRow(r.menuRow), r.qelt);
        // The way back can be checked only where a path exists. The rows without one are covered
        // by the handler checks below, which expect the screen the JOQ rule gives.
        if (r.qelt) {
            EXPECT_EQ(PVMenuRules::menuRowForQELT(*r.qelt), r.menuRow);
        }
        // Both calls ask for the QELT edition and differ only in the production flag. The two
        // expected columns are the same except at {3, 0}, which gives AAEE in production and
        // CommTerms outside it.
        EXPECT_EQ(PVMenuRules::handlerForMenuRow(r.menuRow, true, true), r.production);
        EXPECT_EQ(PVMenuRules::handlerForMenuRow(r.menuRow, true, false), r.testing);
        // The JOQ edition's menu never reaches the commercial terms.
        EXPECT_NE(PVMenuRules::handlerForMenuRow(r.menuRow, false, false), H::CommTerms);
    }
    // The QELT sections run from 0 to 6. One step beyond either end must give an empty optional,
    // not a neighbouring row.
    EXPECT_FALSE(PVMenuRules::menuRowForQELT({7, 0}));
    EXPECT_FALSE(PVMenuRules::menuRowForQELT({-1, 0}));
}

TEST(PVAgrupRules, RowsTitlesAndExpansion) {
    // The second argument is the selected path, and with none the first group shows only its
    // heading row. A path in group 0 opens it to 8 rows, even when the path is {0, 3} and not the
    // heading, while a path in group 7 leaves it closed.
    EXPECT_EQ(PVAgrupRules::numberOfRows(0, std::nullopt), 1);
    EXPECT_EQ(PVAgrupRules::numberOfRows(0, kit::IndexPath{0, 3}), 8);
    EXPECT_EQ(PVAgrupRules::numberOfRows(0, kit::IndexPath{7, 0}), 1);
    EXPECT_EQ(PVAgrupRules::numberOfRows(8, std::nullopt), 1);
    EXPECT_EQ(PVAgrupRules::numberOfRows(9, std::nullopt), 0);
    EXPECT_EQ(PVAgrupRules::title({0, 0}), QStringLiteral("Información General del PdV"));
    EXPECT_EQ(PVAgrupRules::title({0, 7}), QStringLiteral("Comentario"));
    EXPECT_EQ(PVAgrupRules::title({1, 0}), QStringLiteral("Información General del Cliente"));
    EXPECT_EQ(PVAgrupRules::title({4, 0}), QStringLiteral("Información IdB"));
    EXPECT_EQ(PVAgrupRules::title({8, 0}), QStringLiteral("Alertas"));
    // Row 8 is one past the last of the eight rows, and {3, 1} is past the end of a group with a
    // single row. Both give an empty title instead of failing. Qt treats null and empty strings as
    // equal, so either kind passes.
    EXPECT_EQ(PVAgrupRules::title({0, 8}), QString());
    EXPECT_EQ(PVAgrupRules::title({3, 1}), QString());
    // Groups 1 and 5 are the ones besides group 0 with several entries in the JOQ table, five and
    // three, so tapping their row has to offer a choice. Group 2 has a single screen and needs no
    // menu.
    EXPECT_TRUE(PVAgrupRules::opensJumpMenu({1, 0}));
    EXPECT_TRUE(PVAgrupRules::opensJumpMenu({5, 0}));
    EXPECT_FALSE(PVAgrupRules::opensJumpMenu({2, 0}));
    EXPECT_EQ(PVAgrupRules::title({9, 0}), QString());
    for (int section = 0; section < PVAgrupRules::kSecciones; ++section)
        EXPECT_FALSE(PVAgrupRules::title({section, 0}).isEmpty()) << section;
}

TEST(PVAgrupRules, RowsThatApplyByTypologyAndClientCode) {
    // Disabled rows for each context, listed as "section.row".
    struct Case {
        int menuTipologia, contextTipologia;
        // There are two ways of having no client code, and they behave differently. QString()
        // fills the optional with an empty code and disables row 1.0, while std::nullopt leaves
        // the optional empty and the row enabled.
        std::optional<QString> cliente;
        QStringList disabled;
    };
    // The two typologies govern different rows, as the last two cases show. A menu typology of 2
    // disables rows 1, 2, 3, 6 and 7 of group 0, leaving 0, 4 and 5 usable; a context typology of
    // 2 disables 6.0 and 7.0. With both at 2 the lists add up.
    const Case cases[] = {
        {1, 1, QStringLiteral("C1"), {}},
        {2, 2, QStringLiteral("C1"), {"0.1", "0.2", "0.3", "0.6", "0.7", "6.0", "7.0"}},
        {2, 2, QString(), {"0.1", "0.2", "0.3", "0.6", "0.7", "1.0", "6.0", "7.0"}},
        {4, 4, QString(), {"1.0"}},
        {4, 4, std::nullopt, {}},                                           // a client code never set leaves the row enabled
        {2, 1, QStringLiteral("C1"), {"0.1", "0.2", "0.3", "0.6", "0.7"}},  // the menu's typology and the context's apart
        {1, 2, QStringLiteral("C1"), {"6.0", "7.0"}},
    };
    for (const auto& c : cases) {
        QStringList got;
        // Rows are collected by section and then by row, and list comparison respects order, so
        // the expected lists must be written in that order. The {0, 0} passed in the inner loop
        // keeps group 0 expanded; without it only row 0.0 of that group would be examined.
        for (int s = 0; s < PVAgrupRules::kSecciones; ++s)
            for (int r = 0; r < PVAgrupRules::numberOfRows(s, kit::IndexPath{0, 0}); ++r)
                if (PVAgrupRules::disabled({s, r}, {c.menuTipologia, c.contextTipologia, c.cliente}))
                    got << QStringLiteral("%1.%2").arg(s).arg(r);
        EXPECT_EQ(got, c.disabled) << c.menuTipologia << " " << c.contextTipologia << " "
                                   << c.cliente.value_or("(nil)").toStdString();
    }
}

TEST(PVHeaderRules, RowsOfEachCard) {
    // The first flag selects the card, with 8 titled rows when true and 9 when false. The status
    // row adds one to each, and the second flag adds the row Vacia after it: 8 + 1 + 1 = 10 and 9
    // + 1 + 1 = 11.
    EXPECT_EQ(PVHeaderRules::rowCount(true, false), 9);
    EXPECT_EQ(PVHeaderRules::rowCount(true, true), 10);
    EXPECT_EQ(PVHeaderRules::rowCount(false, false), 10);
    EXPECT_EQ(PVHeaderRules::rowCount(false, true), 11);
    EXPECT_EQ(PVHeaderRules::row(8, true), PVHeaderRules::Row::Estado);
    EXPECT_EQ(PVHeaderRules::row(9, true), PVHeaderRules::Row::Vacia);
    EXPECT_EQ(PVHeaderRules::row(9, false), PVHeaderRules::Row::Estado);
    EXPECT_EQ(PVHeaderRules::row(10, false), PVHeaderRules::Row::Vacia);
    // The same index means different things on the two cards: row 3 is Distribuidor on one and
    // Código Postal on the other. A row number is therefore only valid together with the flag it
    // was obtained for. The loops stop at 8 and 9, just before the status row.
    QStringList downloaded, other;
    for (int i = 0; i < 8; ++i) downloaded << PVHeaderRules::title(PVHeaderRules::row(i, true));
    for (int i = 0; i < 9; ++i) other << PVHeaderRules::title(PVHeaderRules::row(i, false));
    EXPECT_EQ(downloaded, (QStringList{"Código", "Municipio", "Canal Horeca", "Distribuidor", "Frente de Cerveza",
                                       "Frente de Café", "Frente de Vino", "Frente Indirecto"}));
    EXPECT_EQ(other, (QStringList{"Código", "Municipio", "Calle", "Código Postal", "Canal Horeca", "Frente", "Frente de Café",
                                  "Frente de Vino", "Frente Indirecto"}));
}

TEST(PVHeaderRules, StatusRowByPendingWorkflowCardAndRootForm) {
    struct Case {
        bool pending, workflow, existe, root;
        QString text;
        bool asLabel, button;
    };
    // The text depends on pending, workflow and existe, but pending without workflow gives the
    // same text on both cards. root never changes the text, only how it is shown. When there is
    // text, the button appears only with workflow and existe set and root cleared; with neither
    // pending nor workflow the text is empty and the button stays.
    const Case cases[] = {
        {true, true, true, false, PVHeaderRules::kEnviadaConAprobacion, true, true},
        {true, true, true, true, PVHeaderRules::kEnviadaConAprobacion, false, false},
        {true, false, true, false, PVHeaderRules::kRealizandoPeticion, false, false},
        {true, false, true, true, PVHeaderRules::kRealizandoPeticion, false, false},
        {false, true, true, false, PVHeaderRules::kActividadesAbiertasDescargado, true, true},
        {false, true, true, true, PVHeaderRules::kActividadesAbiertasDescargado, true, false},
        {false, false, true, false, QString(), false, true},
        {false, false, true, true, QString(), false, true},
        {true, true, false, false, PVHeaderRules::kSeHaEnviadoConAprobacion, false, false},
        {true, false, false, true, PVHeaderRules::kRealizandoPeticion, false, false},
        {false, true, false, false, PVHeaderRules::kActividadesAbiertasNoDescargado, false, false},
        {false, false, false, true, QString(), false, true},
    };
    for (const auto& c : cases) {
        const auto s = PVHeaderRules::status(c.pending, c.workflow, c.existe, c.root);
        SCOPED_TRACE(testing::Message() << c.pending << c.workflow << c.existe << c.root);
        EXPECT_EQ(s.text, c.text);
        EXPECT_EQ(s.asLabel, c.asLabel);
        EXPECT_EQ(s.button, c.button);
    }
    // Both arguments have to agree: code 1 does not enable the workflow without the flag, and the
    // flag does not enable it for code 3.
    EXPECT_TRUE(PVHeaderRules::workflowEnabled(1, true));
    EXPECT_FALSE(PVHeaderRules::workflowEnabled(1, false));
    EXPECT_FALSE(PVHeaderRules::workflowEnabled(3, true));
}

// Builds a history from screen kinds alone, in the given order and with the other descriptor
// members left at their defaults. The plans below are therefore decided without any data from the
// screens themselves.
QList<ScreenDescriptor> history(const QStringList& kinds) {
    QList<ScreenDescriptor> out;
    for (const auto& k : kinds) out << ScreenDescriptor{k, {}, {}};
    return out;
}

TEST(PVHistoryJump, JumpsByIndexStatusAndTopOfTheDetailColumn) {
    using S = PVHistoryJump::Step;
    using C = PVHistoryJump::Column;
    using P = PVHistoryJump::Pop;
    // The registry belongs to this test and receives only the two kinds below. The other names in
    // the histories are left unregistered, so registering one more here could alter the plan for
    // the cases that use it.
    ScreenKindRegistry kinds;
    kinds.registerKind(QStringLiteral("PVOrigin"), QStringLiteral("ZPDVGeneric"));
    kinds.registerKind(QStringLiteral("ZActivityDetail"), QStringLiteral("ZPDVGeneric"));
    const QString nav = ScreenKindRegistry::kNavigationController;
    struct Case {
        const char* name;
        QStringList kinds;
        // A zero-based position in the history, counting the navigation controller that opens each
        // list. In a history of nav, PVController, PVGeneralInformation, PVOrigin, index 2 is
        // PVGeneralInformation.
        std::int64_t index;
        bool mando, detailStack;
        QString top;
        bool viewEnd, agenda, noMando, keepRoot;
        // Where this is not zero it equals the number of entries after the chosen one: index 1 of
        // four gives 4 - 1 - 1 = 2, and index 3 of five gives 1. Several jumps expect 0 although
        // entries follow, so it cannot be worked out from the index alone.
        int removals;
        // Order is part of the expectation: where both columns move, the detail column comes
        // first. The number in a step matters for ToPosition, where it equals the chosen index,
        // and is 0 for the other pops.
        QList<S> steps;
        bool pushing;
    };
    // The steps alone do not identify a jump. Home from the master menu, the agenda and the
    // dashboard over the general information all expect both columns popped to the root. Home sets
    // keepRoot and pushing, the agenda sets agenda with 2 removals and no pushing, and the
    // dashboard sets noMando and pushing. That is why each case spells out every output.
    const Case cases[] = {
        {"home from the summary menu",
         {nav, "PVController", "PVGeneralInformation"},
         0,
         false,
         false,
         "",
         true,
         false,
         false,
         true,
         0,
         {S{C::Own, P::ToRoot, 0}},
         true},
        {"home from the master menu",
         {nav, "PVController", "PVOrigin"},
         0,
         false,
         true,
         "PVOrigin",
         false,
         false,
         false,
         true,
         0,
         {S{C::Detail, P::ToRoot, 0}, S{C::Own, P::ToRoot, 0}},
         true},
        {"agenda",
         {nav, "ZWeekCalendar", "PVController", "PVOrigin"},
         1,
         false,
         true,
         "PVOrigin",
         false,
         true,
         false,
         false,
         2,
         {S{C::Detail, P::ToRoot, 0}, S{C::Own, P::ToRoot, 0}},
         false},
        {"dashboard over the general information",
         {nav, "PVController", "PVGeneralInformation", "IBViewController"},
         1,
         true,
         true,
         "PVGeneralInformation",
         false,
         false,
         true,
         false,
         0,
         {S{C::Detail, P::ToRoot, 0}, S{C::Own, P::ToRoot, 0}},
         true},
        {"dashboard over another panel",
         {nav, "PVController", "PVOrigin", "IBViewController"},
         1,
         true,
         true,
         "PVOrigin",
         false,
         false,
         true,
         false,
         0,
         {},
         false},
        {"last entry a dashboard, not mando",
         {nav, "PVController", "PDVInfoVentasViewController"},
         1,
         false,
         true,
         "PVOrigin",
         false,
         false,
         false,
         false,
         0,
         {},
         false},
        {"entry 1 from the summary menu",
         {nav, "PVController", "PVOrigin"},
         1,
         false,
         false,
         "",
         true,
         false,
         false,
         false,
         0,
         {},
         false},
        {"entry 1 from the master menu",
         {nav, "PVController", "PVGeneralInformation", "PVOrigin"},
         1,
         false,
         true,
         "PVOrigin",
         false,
         false,
         true,
         false,
         2,
         {S{C::Detail, P::ToPosition, 1}, S{C::Own, P::One, 0}},
         false},
        {"entry 2 of four",
         {nav, "PVController", "PVGeneralInformation", "PVOrigin"},
         2,
         false,
         true,
         "PVOrigin",
         false,
         false,
         false,
         false,
         0,
         {S{C::Detail, P::One, 0}},
         false},
        {"a general information chosen",
         {nav, "PVController", "PVOrigin", "PVGeneralInformation", "PVStatus"},
         3,
         false,
         true,
         "PVStatus",
         false,
         false,
         false,
         false,
         1,
         {S{C::Detail, P::One, 0}},
         false},
        {"activity history on top",
         {nav, "PVController", "PVOrigin", "PVActivities", "PVActivityHistory"},
         3,
         false,
         true,
         "PVActivityHistory",
         false,
         false,
         false,
         false,
         1,
         {S{C::Detail, P::One, 0}},
         false},
        {"activity detail on top, entry 3 of five",
         {nav, "PVController", "PVActivities", "PVActivityHistory", "ZActivityDetail"},
         3,
         false,
         true,
         "ZActivityDetail",
         false,
         false,
         false,
         false,
         1,
         {S{C::Detail, P::One, 0}},
         false},
        {"activity detail on top, entry 2 of five",
         {nav, "PVController", "PVActivities", "PVOrigin", "ZActivityDetail"},
         2,
         false,
         true,
         "ZActivityDetail",
         false,
         false,
         false,
         false,
         2,
         {S{C::Detail, P::ToPosition, 2}},
         false},
        {"any other panel",
         {nav, "PVController", "PVOrigin", "PVActivities", "PVStatus"},
         2,
         false,
         true,
         "PVStatus",
         false,
         false,
         false,
         false,
         0,
         {S{C::Detail, P::One, 0}, S{C::Own, P::One, 0}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The plan is computed from these values and returned as data, so no screen has to exist
        // for the test. The top kind is passed separately from the history and may differ from its
        // last entry, as in the dashboard cases, where the detail column still shows the panel
        // beneath.
        const auto p = PVHistoryJump::plan({history(c.kinds), c.index, c.mando, c.detailStack, c.top}, kinds);
        EXPECT_EQ(p.viewEnd, c.viewEnd);
        EXPECT_EQ(p.showAgenda, c.agenda);
        EXPECT_EQ(p.setNoMando, c.noMando);
        EXPECT_EQ(p.keepRoot, c.keepRoot);
        EXPECT_EQ(p.removals, c.removals);
        EXPECT_EQ(p.steps, c.steps);
        EXPECT_EQ(p.pushing, c.pushing);
    }
}

}  // namespace
