// The representative's actions against the stand-in's demo data, driven as a user would through the whole shell:
// "Mis Acciones" from the menu, the quick search, the filter by type, brand and channel, an action with its quota
// and its three groupings, the way back to the menu taking the detail with it; and an action opened from a point
// of sale's activation.
#include "app/AppTestSupport.h"
#include "app/actions/AccionTextos.h"
#include "app/actions/ActionScreens.h"
#include "app/actions/ZAComentario.h"
#include "app/actions/ZAEstado.h"
#include "app/actions/ZAListaActivaciones.h"
#include "app/actions/ZAMFormato.h"
#include "app/actions/ZAccionDetalle.h"
#include "app/actions/ZAccionPrincipal.h"
#include "app/actions/ZAgrupAccion.h"
#include "app/actions/ZCabeceraAccion.h"
#include "app/actions/ZFiltroAccion.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/LiveDeviceFixture.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellTestSupport.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "kit/KitInput.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controls/Button.h"
#include "kit/controls/TextField.h"
#include "kit/table/TableViewCell.h"
#include "mobile/db/DatabaseScope.h"
#include "sync/SyncFixture.h"

#include "SUP_CMKTACTION_CHORECA_DATA.h"
#include "SUP_CMKTACTION_PROD_DATA.h"
#include "SUP_CMKTLEAD.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using shelltest::pump;
using shelltest::saveScreenshot;
using shelltest::settleUntil;

class ActionsEndToEnd : public shelltest::LiveDeviceFixture {
protected:
    void SetUp() override {
        shelltest::LiveDeviceFixture::SetUp();
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        services->status = AppServices::kStatusConnected;
        startSynchronizedDevice(10);
        ActionScreens::install();
        openShell();
    }

    // What the list shows, as action ids in order.
    static std::vector<std::string> shown(const ZAccionPrincipal& list) {
        std::vector<std::string> ids;
        if (list.acciones())
            for (const auto& a : *list.acciones()) ids.push_back(a->ACTION_ID());
        return ids;
    }
    // The filter popover's form, opened afresh.
    ZFiltroAccion* openFilter(ZAccionPrincipal& list) {
        list.mostrarFiltros();
        pump();
        auto* form = list.filtros() ? qobject_cast<ZFiltroAccion*>(list.filtros()->contentViewController()) : nullptr;
        if (form) settleUntil([form] { return form->listasCargadas(); });
        return form;
    }
    // "Mis Acciones" from the menu: the list in the menu column, null when it did not open.
    ZAccionPrincipal* openActions() {
        kit::Button entry;
        entry.setTag(ShellTag::kAcciones);
        shell->rootViewController()->navigate(&entry);
        pump();
        return qobject_cast<ZAccionPrincipal*>(menuColumn()->topViewController());
    }
    // A tap as the window delivers it: to the widget drawn at the centre of `w`.
    static void tapOn(QWidget* w) {
        ASSERT_TRUE(w && w->isVisible());
        QWidget* top = w->window();
        const QPoint at = w->mapTo(top, w->rect().center());
        QWidget* target = top->childAt(at);
        if (!target) target = top;
        kittest::click(target, target->mapFrom(top, at));
        pump();
    }
    void shot(const QString& name) {
        pump();
        saveScreenshot(*window, name);
    }
};

TEST_F(ActionsEndToEnd, MisAccionesSearchFilterDetailAndBack) {
    const auto all = SUP_CMKTACTION::findAllOrderdByDates();
    ASSERT_GE(all.size(), 5u) << "the demo data gives the representative actions";

    // The menu entry: the list in the menu column, the empty detail in the detail column.
    auto* list = openActions();
    ASSERT_TRUE(list);
    auto* detail = qobject_cast<ZAccionDetalle*>(detailColumn()->topViewController());
    ASSERT_TRUE(detail);
    ASSERT_TRUE(settleUntil([list] { return !list->estaCalculando(); }));
    pump();
    ASSERT_EQ(shown(*list).size(), all.size());
    EXPECT_EQ(list->title(), QStringLiteral("Mis Acciones"));
    shot(QStringLiteral("actions_e2e_list"));

    // Quick search on the names, then back to every action.
    const QString word = QString::fromStdString(all[0]->DESCRIPTION().value_or("")).section(' ', 0, 0).toLower();
    list->barraBusqueda()->setText(word);
    list->textDidChange(list->barraBusqueda(), word);
    ASSERT_FALSE(shown(*list).empty());
    for (const auto& a : *list->acciones())
        EXPECT_TRUE(QString::fromStdString(a->DESCRIPTION().value_or("")).contains(word, Qt::CaseInsensitive));
    list->barraBusqueda()->setText(QString());
    list->textDidChange(list->barraBusqueda(), QString());
    EXPECT_EQ(shown(*list).size(), all.size());

    // By type.
    ZFiltroAccion* form = openFilter(*list);
    ASSERT_TRUE(form);
    EXPECT_TRUE(list->filtros()->isPopoverVisible());
    form->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    pump();
    const std::string type = all[0]->ACTION_TYPE().value_or("");
    const auto types = form->listaTipos();
    ASSERT_TRUE(types);
    int typeRow = -1;
    for (std::size_t i = 0; i < types->size(); ++i)
        if ((*types)[i]->ACTION_TYPE() == type) typeRow = static_cast<int>(i);
    ASSERT_GE(typeRow, 0);
    form->elementoSeleccionado(typeRow, 0);
    shot(QStringLiteral("actions_e2e_filter"));
    form->buscar();
    // The filter reads on the worker.
    ASSERT_TRUE(settleUntil([list] { return !list->estaCalculando(); }));
    EXPECT_FALSE(list->filtros()->isPopoverVisible());
    ASSERT_FALSE(shown(*list).empty());
    for (const auto& a : *list->acciones()) EXPECT_EQ(a->ACTION_TYPE(), std::optional<std::string>(type));

    // By brand: each action once.
    const std::string brand =
        QString::fromStdString(all[0]->ACTIONPRODDATAs().at(0)->PRODUCT_DESCR()).section(' ', 0, 0).toStdString();
    form = openFilter(*list);
    form->marca()->setText(QString::fromStdString(brand));
    form->marca()->becomeFirstResponder();
    form->buscar();
    // The filter reads on the worker.
    ASSERT_TRUE(settleUntil([list] { return !list->estaCalculando(); }));
    std::set<std::string> brandIds;
    for (const auto& p : SUP_CMKTACTION_PROD_DATA::findByProductDescr("%" + brand + "%")) brandIds.insert(p->ACTION_ID());
    const auto byBrand = shown(*list);
    EXPECT_EQ(std::set<std::string>(byBrand.begin(), byBrand.end()), brandIds);
    EXPECT_EQ(byBrand.size(), brandIds.size()) << "each action once";

    // By channel, chosen in the horeca list over the form.
    form = openFilter(*list);
    form->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 3));
    pump();
    auto* horeca = qobject_cast<PVHorecaFilter*>(list->presentedViewController());
    ASSERT_TRUE(horeca);
    ASSERT_TRUE(settleUntil([horeca] { return horeca->loaded(); }));
    horeca->loadViewIfNeeded();
    horeca->tableView()->reloadData();
    ASSERT_FALSE(horeca->container().empty());
    const QString channel = horeca->container().at(0).code;
    horeca->didSelectRowAtIndexPath(horeca->tableView(), kit::IndexPath::forRow(0, 0));
    horeca->backAction();
    pump();
    EXPECT_EQ(form->descCanal(), QStringLiteral("1"));
    form->buscar();
    // The filter reads on the worker.
    ASSERT_TRUE(settleUntil([list] { return !list->estaCalculando(); }));
    std::set<std::string> channelIds;
    for (const auto& c : SUP_CMKTACTION_CHORECA_DATA::findAll())
        if (QString::fromStdString(c->HORECA_COD()) == channel) channelIds.insert(c->ACTION_ID());
    const auto byChannel = shown(*list);
    EXPECT_EQ(std::set<std::string>(byChannel.begin(), byChannel.end()), channelIds);

    // "Limpiar Filtros": every action again.
    form = openFilter(*list);
    form->limpiarFiltros();
    ASSERT_TRUE(settleUntil([list] { return !list->estaCalculando(); }));
    pump();
    EXPECT_EQ(shown(*list).size(), all.size());

    // An action carried over from before, with activations: its header, quota and groupings.
    int row = -1;
    for (std::size_t i = 0; i < list->acciones()->size() && row < 0; ++i) {
        const auto& a = list->acciones()->at(i);
        if (a->ACCION_ANT() == "X" && !SUP_CMKTLEAD::findByActionId(a->ACTION_ID()).empty()) row = static_cast<int>(i);
    }
    ASSERT_GE(row, 0) << "the demo data has a carried-over action with activations";
    const auto action = list->acciones()->at(static_cast<std::size_t>(row));
    list->contenedor()->scrollToRowAtIndexPath(kit::IndexPath::forRow(row, 0), kit::TableViewScrollPosition::Middle, false);
    list->contenedor()->tapRowAtIndexPath(kit::IndexPath::forRow(row, 0));
    pump();
    EXPECT_EQ(detail->obtenerClaveAccion(), QString::fromStdString(action->ACTION_ID()));
    ASSERT_TRUE(settleUntil([detail] { return detail->cabecera() != nullptr; }));
    const int quotaSection = detail->cabecera()->tableView()->numberOfSections() - 1;
    const auto quota = action->ACTIONQUOTADATAs().at(0);
    EXPECT_EQ(std::unique_ptr<kit::TableViewCell>(detail->cabecera()->celdaParaFila(kit::IndexPath::forRow(0, quotaSection)))
                  ->detailTextLabel()
                  ->text(),
              QString::number(quota->QUOTA_PLAN().value_or(0)));
    shot(QStringLiteral("actions_e2e_detail"));

    struct Grouping {
        int section;
        const char* screen;
    };
    for (const Grouping g : {Grouping{0, "ZAMFormato"}, Grouping{1, "ZAEstado"}, Grouping{2, "ZAComentario"}}) {
        SCOPED_TRACE(g.screen);
        auto* copy = qobject_cast<ZAccionDetalle*>(menuColumn()->topViewController());
        ZAccionDetalle* from = copy ? copy : detail;
        ASSERT_TRUE(from->agrupacion());
        from->agrupacion()->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, g.section));
        pump();
        copy = qobject_cast<ZAccionDetalle*>(menuColumn()->topViewController());
        ASSERT_TRUE(copy) << "the compact copy stands in the menu column";
        EXPECT_FALSE(copy->esDetalle());
        EXPECT_EQ(copy->agrupacionMarcada(), kit::IndexPath::forRow(0, g.section));
        kit::ViewController* top = detailColumn()->topViewController();
        EXPECT_STREQ(top->metaObject()->className(), g.screen);
        EXPECT_EQ(detailColumn()->viewControllers().at(1), detail) << "one grouping screen over the detail";
        EXPECT_EQ(detailColumn()->viewControllers().size(), 3);
        if (auto* status = qobject_cast<ZAEstado*>(top)) {
            // Read in the background: wait for them rather than for one turn of the loop.
            const auto expected = SUP_CMKTLEAD::findByActionId(action->ACTION_ID()).size();
            EXPECT_TRUE(settleUntil([&] { return status->contenedor()->listadoActivaciones().size() == expected; }))
                << status->contenedor()->listadoActivaciones().size() << " of " << expected;
        }
        if (auto* comments = qobject_cast<ZAComentario*>(top)) {
            EXPECT_TRUE(settleUntil([&] { return comments->leidos(); }));
            EXPECT_FALSE(comments->comentarioGeneral().isEmpty());
        }
        shot(QStringLiteral("actions_e2e_grouping_%1").arg(g.section));
    }

    // Back to the list: the grouping screen leaves; back to the menu: the detail leaves too.
    menuColumn()->popViewController(false);
    pump();
    EXPECT_EQ(menuColumn()->topViewController(), list);
    EXPECT_EQ(detailColumn()->topViewController(), detail);
    menuColumn()->popViewController(false);
    pump();
    EXPECT_EQ(menuColumn()->topViewController(), shell->rootViewController());
    EXPECT_FALSE(qobject_cast<ZAccionDetalle*>(detailColumn()->topViewController())) << "the detail left with the list";
}

TEST_F(ActionsEndToEnd, AnActionOpenedFromAnActivation) {
    std::shared_ptr<SUP_CMKTLEAD> lead;
    for (const auto& l : SUP_CMKTLEAD::findAll())
        if (l->OBJ_REF() && SUP_CMKTACTION::findByPrimaryKey(*l->OBJ_REF())) {
            lead = l;
            break;
        }
    ASSERT_TRUE(lead) << "the demo data has activations of the representative's actions";
    ASSERT_TRUE(ShellScreens::shared().actionFromActivation);
    kit::ViewController* screen = ShellScreens::shared().actionFromActivation(QString::fromStdString(*lead->OBJ_REF()));
    auto* detail = qobject_cast<ZAccionDetalle*>(screen);
    ASSERT_TRUE(detail);
    detailColumn()->pushViewController(detail, false);
    pump();
    EXPECT_TRUE(detail->esDetalle());
    EXPECT_FALSE(detail->navigationItem()->hidesBackButton());
    ASSERT_TRUE(settleUntil([detail] { return detail->cabecera() != nullptr; }));
    shot(QStringLiteral("actions_e2e_from_activation"));

    detail->agrupacion()->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 1));
    pump();
    auto* status = qobject_cast<ZAEstado*>(detailColumn()->topViewController());
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->navigationItem()->hidesBackButton());
    // The activations are read in the background: wait for them rather than for one turn of the loop.
    EXPECT_TRUE(settleUntil([&] {
        const auto& leads = status->contenedor()->listadoActivaciones();
        return std::any_of(leads.begin(), leads.end(), [&](const auto& l) { return l->LEAD_ID() == lead->LEAD_ID(); });
    }));
    // A screen that finishes on top of it asks the top screen for the way back, whatever its class.
    auto* back = dynamic_cast<ZNavegacionDelMaestro*>(detailColumn()->topViewController());
    ASSERT_TRUE(back);
    back->navegacionDelMaestro();
    pump();
    EXPECT_EQ(detailColumn()->topViewController(), detail);
}

// The type chosen by tapping its entry in the list under "Tipo" and then "Buscar", with a word typed in the search:
// the list holds the actions of that type with the word, and keeps to both when a synchronization ends meanwhile.
TEST_F(ActionsEndToEnd, AFilterByTypeTappedInThePopoverAndTheSearchOutlastASynchronization) {
    auto* list = openActions();
    ASSERT_TRUE(list);
    ASSERT_TRUE(settleUntil([list] { return !list->estaCalculando(); }));
    const auto all = SUP_CMKTACTION::findAllOrderdByDates();
    ASSERT_FALSE(all.empty());
    // The type of the latest action, and a letter of its name.
    const std::string type = all[0]->ACTION_TYPE().value_or("");
    const QString letter = QString::fromStdString(all[0]->DESCRIPTION().value_or("")).left(1).toLower();
    ASSERT_FALSE(letter.isEmpty());
    const auto expected = [&] {
        std::set<std::string> ids;
        for (const auto& a : SUP_CMKTACTION::findAll())
            if (a->ACTION_TYPE() == type &&
                QString::fromStdString(a->DESCRIPTION().value_or("")).contains(letter, Qt::CaseInsensitive))
                ids.insert(a->ACTION_ID());
        return ids;
    };
    const auto shownSet = [&] {
        const auto ids = shown(*list);
        return std::set<std::string>(ids.begin(), ids.end());
    };

    list->botonFiltros()->trigger();
    pump();
    auto* form = qobject_cast<ZFiltroAccion*>(list->filtros()->contentViewController());
    ASSERT_TRUE(form);
    ASSERT_TRUE(settleUntil([form] { return form->listasCargadas(); }));
    form->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    pump();
    ASSERT_TRUE(form->selector());
    QString typeText;
    for (const auto& t : *form->listaTipos())
        if (t->ACTION_TYPE() == type) typeText = QString::fromStdString(t->TYPE_DESCR());
    const int entryRow = static_cast<int>(form->selector()->elementos().indexOf(typeText));
    ASSERT_GE(entryRow, 0);
    tapOn(form->selector()->tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(entryRow, 0)));
    EXPECT_EQ(form->descTipo(), typeText);
    kit::Button* buscar = nullptr;
    for (auto* b : form->view()->findChildren<kit::Button*>())
        if (b->isVisible() && b->currentTitle() == QStringLiteral("Buscar")) buscar = b;
    tapOn(buscar);
    ASSERT_TRUE(settleUntil([list] { return !list->estaCalculando(); }));
    list->barraBusqueda()->searchField()->becomeFirstResponder();
    list->barraBusqueda()->searchField()->insertText(letter);
    pump();
    ASSERT_FALSE(expected().empty());
    EXPECT_EQ(shownSet(), expected());

    // At the back end one of the actions shown is renamed without the letter; the marketing package synchronizes.
    const std::string renamed = *expected().begin();
    auto row = standIn->backend->findRow("CMKT", "ACTION", {{"ACTION_ID", renamed}});
    ASSERT_TRUE(row);
    (*row)["DESCRIPTION"] = "Jjj 2027";
    ASSERT_FALSE(QStringLiteral("Jjj 2027").contains(letter, Qt::CaseInsensitive));
    standIn->backend->upsertRows("CMKT", "ACTION", {*row});
    // Each read the list hands over tells it: the synchronization's end reads the list again.
    int reads = 0;
    const foundation::ObserverToken heard = foundation::NotificationCenter::defaultCenter().addObserver(
        AccionTextos::kOnAccionesEnd, nullptr, list, [&](const foundation::Notification&) { ++reads; });
    const auto handler = registerHandler();
    device->client(device->cmkt)->synchronize();
    ASSERT_TRUE(settleUntil([&] { return reads > 0 && !list->estaCalculando(); }, 20000));
    EXPECT_FALSE(shownSet().count(renamed));
    EXPECT_EQ(shownSet(), expected());
    EXPECT_EQ(list->barraBusqueda()->text(), letter);
    shot(QStringLiteral("actions_e2e_filter_after_sync"));
}

}  // namespace
