// The commercial terms' walks: the thresholds' fronts and comments, the conditions composed.
#include "../WalkFixture.h"

#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"
#include "SUP_MIRVOPDV_COMM_COND.h"
#include "SUP_MIRVOTHRSH_COMM_TERMS_CUST.h"
#include "app/commterms/CTEnvio.h"
#include "app/commterms/CommTermsRules.h"
#include "app/commterms/ZCTItem.h"
#include "app/commterms/ZCTUmbralComment.h"
#include "app/commterms/ZCTUmbrales.h"
#include "app/commterms/ZCommTerms.h"
#include "app/commterms/ZCommTermsMain.h"

namespace walk {

namespace {

// Where the controls of this area's screens lead.
constexpr Road kCommtermsRoads[] = {
    // The commercial terms' home's ways on, in its order: the agreements' and the conditions' band buttons, then
    // its tabs.
    {"QELT", "*", "other", "terms:0", nullptr, "PDVAAEEController", Rows::Yes},
    {"QELT", "*", "other", "terms:1", nullptr, "ZCommTerms", Rows::No},
    {"QELT", "*", "other", "terms:umbrales", "Umbrales Descuento", "ZCTUmbrales", Rows::Yes},
    {"QELT", "*", "other", "terms:2", nullptr, "PVGeneralInformation", Rows::Yes},
    {"QELT", "*", "other", "terms:3", nullptr, "PVActivities", Rows::Yes},
    {"QELT", "*", "other", "terms:4", nullptr, "PDVAAEEController", Rows::Yes},
    {"QELT", "*", "other", "terms:5", nullptr, "IBViewController", Rows::Yes},
    {"QELT", "*", "other", "terms:6", nullptr, "IBViewController", Rows::Yes},

    // The line editor opens inside the list; the walk composes lines in it later.
    {"QELT", "*", "other", "ZCommTerms/button:Nueva línea", "Nueva línea", kActsInPlace, Rows::No},
    {"QELT", "*", "other", "ZCommTerms/button:Eliminar", "Eliminar", kActsInPlace, Rows::No},

    // The editor's first row lists the device's containers in a popover; a threshold's row shows its comment.
    {"QELT", "*", "other", "ZCTItem/row:Tipo de Envase:", "Tipo de Envase:", kTakenApart, Rows::No},
    {"QELT", "*", "other", "ZCTUmbrales/row:umbral", nullptr, "ZCTUmbralComment", Rows::No},

    // The discount thresholds' fronts: each shows its front's thresholds in place.
    {"QELT", "*", "other", "ZCTUmbrales/segment:Fidelizado Alto", "Fidelizado Alto", "=ZCTUmbrales", Rows::Yes},
    {"QELT", "*", "other", "ZCTUmbrales/segment:Reparto Fidelizado", "Reparto Fidelizado", "=ZCTUmbrales", Rows::Yes},
    {"QELT", "*", "other", "ZCTUmbrales/segment:Reparto Compartido", "Reparto Compartido", "=ZCTUmbrales", Rows::Yes},
    {"QELT", "*", "other", "ZCTUmbrales/segment:Competencia", "Competencia", "=ZCTUmbrales", Rows::Yes},
    {"QELT", "*", "other", "ZCTUmbrales/segment:Reparto Potencial", "Reparto Potencial", "=ZCTUmbrales", Rows::Yes},
};
// The array has static storage, so the table may refer to it for the whole run.
const RoadTable commtermsRoadTable("commterms", kCommtermsRoads);

}  // namespace

// Compares a front's table with the device's data: the segment's caption is turned into a front
// code, the expected lines are built from the stored thresholds, and the shown ones are read cell
// by cell.
void NavigationWalkTest::expectThresholdsOfFront(kit::ViewController* screen, const QString& segment) {
    auto* thresholds = qobject_cast<ZCTUmbrales*>(screen);
    ASSERT_TRUE(thresholds && thresholds->tableDatos() && thresholds->frenteLabel());
    // Stays empty when no front has this description, which the assertion after the loop catches;
    // were two to share it, the last would count.
    QString code;
    for (const auto& f : SUP_MIRVOFRENTE_VENTAS_CUST::findAll())
        if (QString::fromStdString(f->FRENTE_DESC()) == segment) code = QString::fromStdString(f->FRENTE_COD());
    ASSERT_FALSE(code.isEmpty()) << "the device holds no front " << segment.toStdString();
    EXPECT_EQ(thresholds->frenteLabel()->text(), code);
    QStringList expected;
    // A threshold stored for "*" belongs to every front: front "01" expects its own rows and the
    // "*" ones, but not those of "02". The percentage takes two decimals and a comma, so 12.5
    // reads "12,50%".
    for (const auto& r : SUP_MIRVOTHRSH_COMM_TERMS_CUST::findAll())
        if (r->FRENTE() == code.toStdString() || r->FRENTE() == "*")
            expected << QString::fromStdString(r->MANAGER()) + QLatin1Char(' ') +
                            QString::fromStdString(r->THRSH_PERCENT().toFixed(2)).replace(QLatin1Char('.'), QLatin1Char(',')) +
                            QLatin1Char('%');
    ASSERT_FALSE(expected.isEmpty()) << "the walk's data has no thresholds for " << code.toStdString();
    QStringList shown;
    kit::TableView* t = thresholds->tableDatos();
    for (int r = 0; r < t->numberOfRowsInSection(0); ++r) {
        const kit::IndexPath row{0, r};
        // A row out of view may have no cell, so it is scrolled to first; settling then lets the
        // cell be made before its labels are read.
        if (!t->cellForRowAtIndexPath(row)) t->scrollToRowAtIndexPath(row, kit::TableViewScrollPosition::None, false);
        NavigationWalk::settle();
        QStringList texts;
        if (kit::TableViewCell* cell = t->cellForRowAtIndexPath(row))
            for (const kit::Label* l : cell->contentView()->findChildren<kit::Label*>()) texts << l->text();
        // The first and fifth labels are taken as manager and percentage, the form the expected
        // lines have. With fewer labels all texts are joined, so a mismatch prints what the row
        // really holds.
        shown << (texts.size() >= 5 ? texts.at(0) + QLatin1Char(' ') + texts.at(4) : texts.join(QLatin1Char('|')));
    }
    // Sorting both lists leaves the order on screen out of the comparison, while a missing or
    // doubled threshold still shows.
    expected.sort();
    shown.sort();
    EXPECT_EQ(shown, expected) << "front " << code.toStdString();
}

// Opens the first threshold's comment, once as a step of the walk and once directly, and compares
// the text with the model's.
void NavigationWalkTest::walkThresholdComment(const Visit& v) {
    QPointer<ZCTUmbrales> thresholds = qobject_cast<ZCTUmbrales*>(v.screen);
    ASSERT_TRUE(thresholds && thresholds->tableDatos());
    // The tap goes to row 0 and the expected text comes from front(), so both need at least one
    // threshold.
    ASSERT_FALSE(thresholds->model().umbrales.empty()) << "the walk's front has no threshold";
    const auto tap = [thresholds] {
        ASSERT_TRUE(thresholds);
        thresholds->tableDatos()->tapRowAtIndexPath(kit::IndexPath{0, 0});
    };
    // No title is passed: the row shows data, not a fixed caption, and its road has a null label
    // under the fixed name "umbral".
    step(QStringLiteral("ZCTUmbrales/row:umbral"), tap);
    tap();
    NavigationWalk::settle();
    auto* comment =
        thresholds->popOver() ? qobject_cast<ZCTUmbralComment*>(thresholds->popOver()->contentViewController()) : nullptr;
    ASSERT_TRUE(comment && thresholds->popOver()->isPopoverVisible()) << "the threshold's row showed no comment";
    // The first model entry must be the one behind row 0, so the table has to keep the model's
    // order.
    const std::string expected = thresholds->model().umbrales.front().comentario.toStdString();
    // Checked twice: the comment the controller was given, and the text its view really shows.
    EXPECT_EQ(comment->comment().toStdString(), expected);
    EXPECT_TRUE(comment->text() && comment->text()->text().toStdString() == expected);
    thresholds->popOver()->dismissPopover(false);
    NavigationWalk::settle();
}

// Reads the home's buttons from one opening, takes each from another, then takes the thresholds'
// bar item, tries the way back from the condition list, and last composes lines.
void NavigationWalkTest::walkCommTermsHome() {
    const kit::IndexPath row{3, 0};
    const auto presented = [this] { return shell->splitViewController()->presentedViewController(); };
    // Gives null when the row presents anything but the home. It captures by value apart from
    // this, so steps can hold copies of it.
    const auto openHome = [this, row, presented]() -> ZCommTermsMain* {
        tapPdvEntry(row, std::nullopt);
        NavigationWalk::settle();
        return qobject_cast<ZCommTermsMain*>(presented());
    };
    // The home says what its ways on are; each is taken from a fresh opening.
    ensureMaster();
    QStringList labels;
    if (ZCommTermsMain* home = openHome()) {
        // The titles are copied out as strings because this home is closed before the steps run.
        for (const kit::Button* b : home->ways()) labels << titleOf(b);
        home->closeModal(false);
        NavigationWalk::settle();
    }
    ASSERT_FALSE(labels.isEmpty()) << "the agreements row opened no commercial terms' home";
    for (int w = 0; w < labels.size(); ++w) {
        ensureMaster();
        // The index makes the path, so the order of ways() must match the table: seven buttons
        // give "terms:0" to "terms:6".
        step(QStringLiteral("terms:%1").arg(w), labels.at(w), [openHome, w] {
            ZCommTermsMain* home = openHome();
            ASSERT_NE(home, nullptr) << "the agreements row opened no commercial terms' home";
            // This home is a new one, not the one the labels came from, so the index is checked
            // before at(w).
            ASSERT_LT(w, home->ways().size()) << "the home lost a way on";
            press(home->ways().at(w));
            shelltest::pump();
        });
    }

    ensureMaster();
    // The bar item is taken from a home that is already open, entered through the walker, and not
    // reopened inside the step as the buttons' home is.
    auto* home =
        qobject_cast<ZCommTermsMain*>(walker->enter(pdvRoad(kit::IndexPath{3, 0}), "ZCommTermsMain", [openHome] { openHome(); }));
    ASSERT_NE(home, nullptr);
    step(QStringLiteral("terms:umbrales"), home->umbrales()->title(), [home] { home->umbrales()->trigger(); });
    home->closeModal(false);
    NavigationWalk::settle();

    // The condition list's "Atrás" goes back to the home through the menu's agreements row.
    ensureMaster();
    home = openHome();
    ASSERT_NE(home, nullptr);
    press(home->detalleCoCo());
    NavigationWalk::settle();
    auto* list = qobject_cast<ZCommTerms*>(presented());
    ASSERT_NE(list, nullptr) << NavigationWalk::kindOf(presented());
    list->dismissView();
    NavigationWalk::settle();
    auto* again = qobject_cast<ZCommTermsMain*>(presented());
    // An expectation and not an assertion, so that a failure still goes on to close whatever
    // dashboard came up.
    EXPECT_NE(again, nullptr) << "the condition list went back to " << NavigationWalk::kindOf(presented());
    if (auto* d = qobject_cast<CuadroMandoViewController*>(presented())) d->closeModal(false);
    NavigationWalk::settle();
    // Composing comes last because it opens its own home, changes the device's data and
    // synchronizes.
    doWork("ZCommTerms/button:Nueva línea", [this] { createConditionsInAndOutOfPolicy(); });
}

void NavigationWalkTest::createConditionsInAndOutOfPolicy() {
    SCOPED_TRACE("terms:lines");
    const auto [category, material] =
        testsupport::commterms::ownFormat(QString::fromLatin1(synctest::kRep01.user).toUpper().toStdString());
    // Both parts are dereferenced further down, so a missing format has to stop the work here.
    ASSERT_TRUE(category && material) << "the device holds no format of the user's own threshold";
    ensureMaster();
    tapPdvEntry(kit::IndexPath{3, 0}, std::nullopt);
    NavigationWalk::settle();
    auto* home = qobject_cast<ZCommTermsMain*>(shell->splitViewController()->presentedViewController());
    ASSERT_NE(home, nullptr) << "the agreements row opened no commercial terms' home";
    press(home->detalleCoCo());
    NavigationWalk::settle();
    auto* list = qobject_cast<ZCommTerms*>(shell->splitViewController()->presentedViewController());
    ASSERT_NE(list, nullptr) << NavigationWalk::kindOf(shell->splitViewController()->presentedViewController());

    // Each line pairs what is typed with the state expected: a discount of 4 of type "01" stays
    // within policy, one of 9 of type "03" falls outside. The same array is read again for the
    // back end's check.
    const struct {
        const char* discountType;
        const char* code;
        const char* discount;
        bool pickDates;
        const QString& state;
    } lines[] = {
        {"Descuento en factura", "01", "4", false, CommTermsRules::kDentro},
        {"Descuento por volumen", "03", "9", true, CommTermsRules::kFuera},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(l.discountType);
        // Each pass needs a new editor; the end of the loop checks that the previous one has gone.
        press(list->createLine());
        shelltest::pump();
        ZCTItem* editor = list->itemNuevo();
        ASSERT_NE(editor, nullptr);
        noteClassesOnScreen();
        // The first row's list, before a choice narrows the others: the device's containers, on the row. The
        // editor opens over the list, whose frames the screens' own suite checks.
        if (&l == &lines[0]) {
            // The address test is true on the first pass only, since l refers to the array's own
            // element and is not a copy.
            const QString first = rowText(editor->container(), kit::IndexPath{0, 0});
            // The action is empty: the step names the row, and the tap follows by hand so that the
            // popover can be examined here.
            step(QStringLiteral("ZCTItem/row:") + first, first, [] {});
            editor->container()->tapRowAtIndexPath(kit::IndexPath{0, 0});
            // The list opens once the editor has read what it picks from.
            shelltest::settleUntil([&] { return editor->popOver() && editor->popOver()->isPopoverVisible(); });
            auto* choices = editor->popOver() ? dynamic_cast<ZCTContainer*>(editor->popOver()->contentViewController()) : nullptr;
            ASSERT_TRUE(choices && editor->popOver()->isPopoverVisible()) << first.toStdString() << " shows no list";
            noteClassesOnScreen();
            EXPECT_FALSE(choices->datos().empty()) << "the device holds no containers";
            EXPECT_TRUE(NavigationWalk::showsRows(choices));
            const auto faults = testsupport::screenFaults(*window);
            EXPECT_TRUE(faults.empty()) << testsupport::describeFaults(faults).toStdString();
            // The list is closed before compose goes on to fill in the same editor.
            editor->popOver()->dismissPopover(false);
            shelltest::pump();
        }
        testsupport::commterms::compose(*editor, *category, *material, QString::fromUtf8(l.discountType));
        if (l.pickDates)
            for (ZCTItem::Row row : {ZCTItem::Row::FechaInicio, ZCTItem::Row::FechaFin}) {
                // Only the second line has its date rows tapped, start before end. Its start must
                // still be today, or the search by DATE_INI below would miss it.
                editor->container()->tapRowAtIndexPath(ZCTItem::indexPathOf(row));
                shelltest::pump();
            }
        // Cleared first, so that the typed digits do not join a discount already in the field.
        editor->descuento()->setText(QString());
        testsupport::commterms::type(editor->descuento(), QString::fromLatin1(l.discount));
        // Read before the line is created, since the editor is expected to be gone afterwards.
        EXPECT_EQ(editor->estado(), l.state);
        editor->crearButton()->trigger();
        shelltest::pump();
        // The message is asked for only if the expectation fails, that is, when there is an alert
        // to read it from.
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty()) << kit::AlertTestHook::topAlert().message().toStdString();
        EXPECT_EQ(list->itemNuevo(), nullptr) << "the editor stayed open";
    }

    // "Atrás" sends the lines; the next synchronization brings the back end's rows.
    list->navBar()->topItem()->leftBarButtonItem()->trigger();
    NavigationWalk::settle();
    // Stands between leaving the list and synchronizing, because the checks below need the lines
    // to have reached the back end.
    CTEnvio::esperar();
    device->client()->synchronize();
    // In ISO form, year first, to compare as text with DATE_INI.
    const std::string today = foundation::currentDate().date().toString(Qt::ISODate).toStdString();
    std::map<std::string, std::string> statusByType;
    // Keeps the lines of this point of sale and product that start today, by discount type. A
    // field that is absent reads as empty and does not match; of two rows of one type the later
    // counts.
    for (const auto& r : standIn->backend->rows("MIRVO", "PDV_COMM_COND"))
        if (r.value("PDV_KEY", std::string()) == pointKey && r.value("PRODUCT_ID", std::string()) == material->PRODUCT_ID() &&
            r.value("DATE_INI", std::string()) == today)
            statusByType[r.value("DISCOUNT_TYPE", std::string())] = r.value("STATUS", std::string());
    for (const auto& l : lines) {
        // Looked up with count first, because the brackets below would insert an empty status for
        // a missing type.
        ASSERT_TRUE(statusByType.count(l.code)) << "the stand-in holds no line of " << l.discountType;
        // Holds in both directions: the line outside policy must have status "F", and the one
        // within it any status but "F".
        EXPECT_EQ(statusByType[l.code] == "F", l.state == CommTermsRules::kFuera)
            << l.discountType << ": status " << statusByType[l.code];
    }
    // Nothing may be left waiting to be sent once the synchronization is over.
    EXPECT_TRUE(SUP_MIRVOPDV_COMM_COND::getPendingObjects().empty());
    // Closes what is still presented, one screen per turn, so the walk goes on from the bare
    // columns. Dashboards go through closeModal, other screens through the split view.
    while (kit::ViewController* p = shell->splitViewController()->presentedViewController()) {
        if (auto* d = qobject_cast<CuadroMandoViewController*>(p))
            d->closeModal(false);
        else
            shell->splitViewController()->dismissViewController(false);
        NavigationWalk::settle();
        // A screen that did not close would be met again for ever, so the loop ends when the same
        // one is still there. The pointer is only compared, as its screen may be gone.
        if (shell->splitViewController()->presentedViewController() == p) break;
    }
}

}  // namespace walk
