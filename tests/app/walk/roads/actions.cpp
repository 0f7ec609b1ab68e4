// The marketing actions' walks: an action's groupings, an activation's status, the filter's choosers.
#include "../WalkFixture.h"

#include "app/actions/ZAEstado.h"
#include "app/actions/ZAFiltroEstado.h"
#include "app/actions/ZAccionDetalle.h"
#include "app/actions/ZFiltroAccion.h"

namespace walk {

namespace {

// Where the controls of this area's screens lead.
constexpr Road kActionsRoads[] = {
    // The rows of a screen's own table, by its class, wherever the walk first meets it: an action's groupings, the
    // status chooser of its activations, the choosers of the actions' filter form, a notice's person in charge.
    {"*", "*", "*", "ZAccionDetalle/row:Marca / Formato", "Marca / Formato", "ZAMFormato", Rows::Yes},
    {"*", "*", "*", "ZAccionDetalle/row:Estatus Activaciones", "Estatus Activaciones", "ZAEstado", Rows::Yes},
    {"*", "*", "*", "ZAccionDetalle/row:Comentario", "Comentario", "ZAComentario", Rows::No},
    {"*", "*", "*", "ZAEstado/row:Estado", "Estado", "ZAFiltroEstado", Rows::Yes},
    {"*", "*", "*", "ZFiltroAccion/row:Tipo", "Tipo", kShowsInPlace, Rows::Yes},
    {"*", "*", "*", "ZFiltroAccion/row:Estatus", "Estatus", kShowsInPlace, Rows::Yes},

    {"*", "*", "*", "ZAccionPrincipal/bar:Filtros", "Filtros", "ZFiltroAccion", Rows::Yes},
    {"*", "*", "*", "ZFiltroAccion/button:Buscar", "Buscar", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZFiltroAccion/button:Limpiar Filtros", "Limpiar Filtros", kActsInPlace, Rows::No},

    // An action's comment pages, one tab each; its activations' search acts on the list shown.
    {"*", "*", "*", "ZAComentario/button:General", "General", kShowsInPlace, Rows::No},
    {"*", "*", "*", "ZAComentario/button:Responsable Acción", "Responsable Acción", kShowsInPlace, Rows::No},
    {"*", "*", "*", "ZAComentario/button:Comentario de MAs", "Comentario de MAs", kShowsInPlace, Rows::No},
    {"*", "*", "*", "ZAEstado/button:Buscar", "Buscar", kActsInPlace, Rows::No},

    {"*", "*", "*", "ZAEstado/button:Limpiar Filtros", "Limpiar Filtros", kActsInPlace, Rows::No},

    {"QELT", "GA", "*", "ZFiltroAccion/row:Canal", "Canal", "PVHorecaFilter", Rows::Yes},
    {"QELT", "FA", "*", "ZFiltroAccion/row:Canal", "Canal", "PVHorecaFilter", Rows::Yes},

    {"*", "*", "*", "ZAEstado/field:TextField", "TextField", kEditsInPlace, Rows::No},
    {"*", "*", "*", "ZAccionPrincipal/field:TextField", "TextField", kEditsInPlace, Rows::No},
    {"*", "*", "*", "ZFiltroAccion/field:Marca", "Marca", kEditsInPlace, Rows::No},
};
// The roads are constexpr, so they are already in place when this object is constructed during
// static initialization, whatever order the files are initialized in.
const RoadTable actionsRoadTable("actions", kActionsRoads);

}  // namespace

// The row's own title makes the road key: a row reading "Comentario" is stepped as
// "ZAccionDetalle/row:Comentario", which the table above leads to ZAComentario. A row whose text
// changes therefore needs its key changed there too.
void NavigationWalkTest::walkActionGroupings(const Visit& v) {
    auto* action = qobject_cast<ZAccionDetalle*>(v.screen);
    ASSERT_TRUE(action && action->agrupacion());
    // A step's synchronization that rebuilds the action's rows takes its groupings with them: each row is read from
    // the groupings as they stand, and their loss fails the walk instead of reading what was deleted.
    QPointer<ZAgrupAccion> groups = action->agrupacion();
    // The counts are asked anew on each pass, so a table that shrinks during a step ends the loop
    // instead of being tapped past its last row.
    for (int s = 0; groups && s < groups->tableView()->numberOfSections(); ++s)
        for (int r = 0; groups && r < groups->tableView()->numberOfRowsInSection(s); ++r) {
            const QString title = rowText(groups->tableView(), kit::IndexPath{s, r});
            // The guarded pointer is captured by copy, so it reads null if the groupings die
            // before the tap. The ASSERT inside leaves only the lambda, not the walk.
            step(QStringLiteral("ZAccionDetalle/row:") + title, title, [groups, s, r] {
                ASSERT_TRUE(groups) << "the action lost its groupings";
                groups->tableView()->tapRowAtIndexPath(kit::IndexPath{s, r});
            });
        }
    // The loops end quietly once the pointer is null; this check turns that early end into a
    // failure.
    EXPECT_TRUE(groups) << "the action lost its groupings while the walk took their rows";
}

// The list must exist and have finished calculating before its activations are counted. Then the
// status chooser is walked as a road, used for one real choice, and the filter is cleared again.
void NavigationWalkTest::walkActivationStatus(const Visit& v) {
    QPointer<ZAEstado> status = qobject_cast<ZAEstado*>(v.screen);
    ASSERT_TRUE(status) << "the row opened " << (v.screen ? v.screen->metaObject()->className() : "nothing");
    // The wait also ends when the screen is gone, so a lost screen does not use up the whole
    // kAnswerWait; the next line tells the two outcomes apart.
    ASSERT_TRUE(shelltest::waitUntil([status] { return !status || status->contenedor(); }, kAnswerWait));
    ASSERT_TRUE(status && status->contenedor()) << "the activations' screen has no list";
    ASSERT_TRUE(shelltest::waitUntil([status] { return !status || !status->contenedor()->estaCalculando(); }, kAnswerWait));
    NavigationWalk::settle();
    // Both the wait above and the settling can end with the screen deleted, so it is checked again
    // before its list is read.
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->contenedor()->listadoActivaciones().empty()) << "the action lists none of its activations";
    const auto choose = [status] {
        ASSERT_TRUE(status) << "the activations left while their chooser was walked";
        press(status->tEstado());
    };
    step(QStringLiteral("ZAEstado/row:Estado"), QStringLiteral("Estado"), choose);
    // The step walks the chooser; the choice below needs it on screen, so the field is pressed
    // once more.
    choose();
    NavigationWalk::settle();
    auto* chooser = status->cEstados() ? qobject_cast<ZAFiltroEstado*>(status->cEstados()->contentViewController()) : nullptr;
    ASSERT_NE(chooser, nullptr) << "the status field showed no chooser";
    ASSERT_FALSE(chooser->listaEstados().empty());
    // Copied before the tap, so the comparison with the field's title does not depend on the
    // chooser or its list outliving the choice.
    const QString first = QString::fromStdString(chooser->listaEstados().front()->LEAD_STS_DESC());
    chooser->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0});
    NavigationWalk::settle();
    EXPECT_FALSE(status->cEstados()->isPopoverVisible()) << "the chooser stayed after a choice";
    EXPECT_EQ(status->tEstado()->titleForState(kit::ControlState::Normal), first);
    // Takes the choice back, so the list is not left filtered by the first status.
    status->limpiarFiltros();
    NavigationWalk::settle();
}

void NavigationWalkTest::walkActionFilterChoosers(const Visit& v) {
    QPointer<ZFiltroAccion> form = qobject_cast<ZFiltroAccion*>(v.screen);
    ASSERT_TRUE(form);
    // The lists must be loaded before the table of rows is built, because the expected values are
    // read while it is being initialized.
    ASSERT_TRUE(shelltest::waitUntil([form] { return !form || form->listasCargadas(); }, kAnswerWait));
    ASSERT_TRUE(form);
    // The values lambda is called on the spot and stores its text, while the chosen one is stored
    // uncalled and asked only after the tap, when the form holds the new choice.
    const struct {
        int section;
        QString values;  // what the chooser must list
        std::function<std::optional<QString>()> chosen;
    } rows[] = {
        {0,
         [form] {
             // Types A and B give "A|B"; an absent or empty list gives empty text, which the loop
             // below reports.
             QStringList out;
             if (const auto l = form->listaTipos())
                 for (const auto& t : *l) out << QString::fromStdString(t->TYPE_DESCR());
             return out.join(QLatin1Char('|'));
         }(),
         [form] { return form->descTipo(); }},
        {1,
         [form] {
             QStringList out;
             if (const auto l = form->listaEstatus())
                 for (const auto& e : *l) out << QString::fromStdString(e->ACTION_STS_DESC());
             return out.join(QLatin1Char('|'));
         }(),
         [form] { return form->descEstatus(); }},
    };
    for (const auto& r : rows) {
        const QString title = rowText(form->tableView(), kit::IndexPath{r.section, 0});
        SCOPED_TRACE(title.toStdString());
        EXPECT_FALSE(r.values.isEmpty()) << "the device holds no values for " << title.toStdString();
        step(QStringLiteral("ZFiltroAccion/row:") + title, title, [form, r] {
            form->tableView()->tapRowAtIndexPath(kit::IndexPath{r.section, 0});
        });
        // Both rows' roads are kShowsInPlace, so the chooser is looked for on the form itself, not
        // as a screen on top.
        ZASelector* chooser = form->selector();
        ASSERT_NE(chooser, nullptr) << "the row unfolded no chooser";
        // Comparing the joined texts checks the values, their number and their order at once.
        EXPECT_EQ(chooser->elementos().join(QLatin1Char('|')), r.values);
        EXPECT_TRUE(NavigationWalk::showsRows(chooser)) << "the chooser shows no rows";
        // With no elements there is no first value to read and no row to tap, so the walk goes on
        // to the next section.
        if (chooser->elementos().isEmpty()) continue;
        const QString first = chooser->elementos().front();
        chooser->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0});
        NavigationWalk::settle();
        // No choice made compares as empty text, so a tap without effect shows up as a mismatch
        // with the first value.
        EXPECT_EQ(r.chosen().value_or(QString()), first);
    }
    // Cleared once after both sections, so the type chosen first is still set while the status
    // chooser is walked.
    form->limpiarFiltros();
    NavigationWalk::settle();
}

}  // namespace walk
