// The activities' walks: a visit's survey, its closing, the creation form's objectives, the activations.
#include "../WalkFixture.h"

#include "app/activity/CreationTexts.h"
#include "app/activity/ZActivityDetail.h"
#include "app/activity/ZCreacionActividad.h"
#include "app/activity/ZObjectiveSelector.h"
#include "app/pdvdetail/PVController.h"
#include "app/pdvpanels/PVActivations.h"
#include "app/pdvpanels/PVActivities.h"

namespace walk {

namespace {

// Where the controls of this area's screens lead.
constexpr Road kActivityRoads[] = {
    {"*", "*", "*", "pdv:Actividades/next", nullptr, "ZActivityDetail", Rows::Yes},
    {"*", "*", "*", "pdv:Actividades/next/evaluar", "Evaluar", "ZEncuesta", Rows::Yes},

    // The next visit recorded and closed with its own "Finalizar", and the survey the closing asks for first ended
    // with the survey's: both act on the data (UserActions.h says what each must leave at the back end).
    {"*", "*", "*", "pdv:Actividades/next/finalizar", "Finalizar", kActsInPlace, Rows::No},
    {"*", "*", "*", "pdv:Actividades/next/encuesta", "Finalizar", kActsInPlace, Rows::No},

    // Held upright, the visit's own menu from the hidden column.
    {"*", "*", "*", "ZActivityDetail/bar:Menú", "Menú", kTakenApart, Rows::No},

    {"*", "*", "*", "ZCreacionActividad/row:Objetivos", "Objetivos", kTakenApart, Rows::No},
    {"*", "*", "*", "ZCreacionActividad/button:Crear Actividad", "Crear Actividad", kActsInPlace, Rows::No},

    {"*", "*", "*", "ZActivityDetail/button:Seleccionar Objetivos", "Seleccionar Objetivos", "ZActivityForm", Rows::Yes},
    {"*", "*", "*", "ZActivityDetail/button:Seleccionar Resultados", "Seleccionar Resultados", "ZActivityForm", Rows::Yes},

    // A visit's own menu: the point of sale's menu is walked on its own; "Salir" brings the agenda back, as the walk
    // of the visit checks; "Finalizar" closes the visit.
    {"*", "*", "*", "ZActivityRoot/button:Detalle del PdV", "Detalle del PdV", kLeftOut, Rows::No},
    {"*", "*", "*", "ZActivityRoot/button:Salir", "Salir", kTakenApart, Rows::No},
    {"*", "*", "*", "ZActivityRoot/button:Finalizar", "Finalizar", kActsInPlace, Rows::No},

    // The results form's "Eliminar" turns its chosen results to marking lines for deletion; "Cancelar" leaves that.
    {"*", "*", "*", "ZActivityForm/button:Eliminar", "Eliminar", kMarksInPlace, Rows::No, nullptr, nullptr, nullptr, "Cancelar"},

    // The next-visit date of the visit the survey is for opens the date picker.
    {"*", "*", "*", "pdv:Actividades/next/fecha", "Fecha próxima visita", "ZPickerViewController", Rows::No},

    {"*", "*", "*", "ZActivityDetail/field:TextView", "TextView", kEditsInPlace, Rows::No},
};
const RoadTable activityRoadTable("activity", kActivityRoads);

// The point of sale's next visit, tapped in its activities.
void tapNextVisit(kit::ViewController* on) {
    auto* acts = qobject_cast<PVActivities*>(on);
    ASSERT_NE(acts, nullptr) << "the next visit is tapped on " << NavigationWalk::kindOf(on);
    acts->tableView()->tapRowAtIndexPath(kit::IndexPath{1, 0});
}

}  // namespace

void NavigationWalkTest::walkActivities() {
    ensureMaster();
    QPointer<PVActivities> acts =
        qobject_cast<PVActivities*>(walker->enter(pdvRoad(kit::IndexPath{2, 0}), "PVActivities", [this] {
            tapPdvEntry(kit::IndexPath{2, 0}, std::nullopt);
        }));
    ASSERT_TRUE(acts);
    step(pdvRoad(kit::IndexPath{2, 0}) + QStringLiteral("/next"), tapNextVisit);
    // Left by another row of the menu, the visit came back with activities made anew.
    acts = qobject_cast<PVActivities*>(detailColumn()->topViewController());
    ASSERT_TRUE(acts) << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    const struct {
        const char* title;
        const char* slot;
        bool always;  // else only for a representative with the right to plan a direct visit
    } forms[] = {{"Agendar Visita JOQ", "activityCreationIndirect", true}, {"Agendar Visita", "activityCreation", false}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.title);
        kit::Button* b = buttonTitled(acts, QString::fromUtf8(f.title));
        if (!b) {
            if (f.always) ADD_FAILURE() << "the activities offer no " << f.title;
            continue;
        }
        walkedRoads.insert(roadOf(QStringLiteral("PVActivities/button:") + QString::fromUtf8(f.title)));
        press(b);
        NavigationWalk::settle();
        EXPECT_TRUE(made.count(f.slot)) << f.title << " showed no creation form";
        noteClassesOnScreen();
        // A button shown has a type to offer: a form that says it has none is a control that can do nothing.
        for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts()) {
            ADD_FAILURE() << f.title << " offered no activity type: " << alert.message().toStdString();
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        }
        auto* form = acts->popoverController()
                         ? qobject_cast<ZCreacionActividad*>(acts->popoverController()->contentViewController())
                         : nullptr;
        ASSERT_NE(form, nullptr) << f.title << " shows no creation form";
        if (!classesSeen().count(QStringLiteral("ZObjectiveSelector"))) walkObjectiveChooser(*form);
        // The visit the button is for is planned and reaches the back end.
        doWork("ZCreacionActividad/button:Crear Actividad",
               [&] { planVisit(*form, *standIn->backend, pointKey, [this] { sendPending(); }); });
        acts->createActivity();  // closes the popover, as the form's end does
        NavigationWalk::settle();
    }
    detailColumn()->popViewController(false);
    NavigationWalk::settle();
}

void NavigationWalkTest::leadAClientPointOfSale(const std::string& user) {
    auto client = standIn->backend->findRow("JOQ00", "PDV_JOQ", {{"PDV", pointKey}, {"USERID", user}});
    ASSERT_TRUE(client);
    (*client)["TIPOLOGIA"] = "01";
    standIn->backend->upsertRows("JOQ00", "PDV_JOQ", {*client});
    standIn->backend->upsertRows("JOQ00", "PDV_JOQ_REL", {{{"PDV", pointKey}, {"USERID", user}, {"RELTYP", "ZPDVJE"}}});
    device->client()->synchronize();
    device->client(device->joq)->synchronize();
    NavigationWalk::settle();
}

void NavigationWalkTest::walkSurvey() {
    SCOPED_TRACE("survey");
    const std::string user = "REP01";
    std::string visit;
    {
        const auto next = PVActivities::proximaVisita(QString::fromStdString(pointKey));
        ASSERT_TRUE(next) << "the point of sale the walk opened has no planned visit";
        visit = next->ACTVT_ID();
    }
    auto activity = standIn->backend->findRow("MIRVO", "ACTVT_ACTIVE", {{"ACTVT_ID", visit}});
    ASSERT_TRUE(activity);
    (*activity)["ACTVT_TYPE"] = "ZS10";
    // The demo plan may hold another visit at the same day and hour, and which of two such visits the panel names
    // next is up to the database: this one is moved to the start of its day, so it is the one named. Today only
    // what starts from now on is next, so a visit of today is moved a second earlier instead.
    const QString today = foundation::currentDate().date().toString(Qt::ISODate);
    if (activity->value("DATE_INI", std::string()) == today.toStdString()) {
        const QTime start =
            QTime::fromString(QString::fromStdString(activity->value("TIME_INI", std::string())), QStringLiteral("HH:mm:ss"));
        if (start.isValid() && start > QTime(0, 0))
            (*activity)["TIME_INI"] = start.addSecs(-1).toString(QStringLiteral("HH:mm:ss")).toStdString();
    } else {
        (*activity)["TIME_INI"] = "00:00:00";
    }
    standIn->backend->upsertRows("MIRVO", "ACTVT_ACTIVE", {*activity});
    // Two results the visit already records, as the back end sends them for a visit reported in part, so that the
    // chosen results list rows of its own.
    std::vector<nlohmann::json> results;
    for (const char* code : {"0010", "0050"})
        results.push_back({{"ACTVT_ID", visit},
                           {"RESULT_CODE", code},
                           {"CODEGRUPPE", "ZR200010"},
                           {"COUNTER", "0"},
                           {"OBJ_TYPE", nullptr},
                           {"OBJ_ID", nullptr},
                           {"AMOUNT", nullptr}});
    standIn->backend->upsertRows("MIRVO", "A_ACTVT_RESULTS", results);
    leadAClientPointOfSale(user);
    // The user now leads the point of sale: the screens offer the buttons of its team leader, whatever the
    // walk's user was before; the segmentation's simulator is one. The menu on screen reads the roles the
    // synchronization brought as it ends, without leaving it.
    buttonsWalked = {};
    ensureMaster();
    PVController* menu = shownMenu();
    ASSERT_TRUE(menu && menu->agrup()) << "no point-of-sale menu to tap";
    step(pdvRoad(kit::IndexPath{0, 1}), rowText(menu->agrup()->tableView(), kit::IndexPath{0, 1}), [this] {
        tapPdvEntry(kit::IndexPath{0, 1}, std::nullopt);
    });

    ensureMaster();
    auto* acts = qobject_cast<PVActivities*>(walker->enter(pdvRoad(kit::IndexPath{2, 0}), "PVActivities", [this] {
        tapPdvEntry(kit::IndexPath{2, 0}, std::nullopt);
    }));
    ASSERT_NE(acts, nullptr);
    kit::ViewController* detail =
        walker->enter(pdvRoad(kit::IndexPath{2, 0}) + QStringLiteral("/next"), "ZActivityDetail", tapNextVisit);
    ASSERT_NE(detail, nullptr);
    kit::BarButtonItem* evaluar = nullptr;
    for (kit::BarButtonItem* b : detail->navigationItem()->rightBarButtonItems())
        if (b->title() == ZActivityDetail::kEvaluar) evaluar = b;
    ASSERT_NE(evaluar, nullptr) << "the visit offers no " << ZActivityDetail::kEvaluar.toStdString();
    // The survey "Evaluar" shows is answered with its "Finalizar", as a user leaves it.
    ASSERT_TRUE(detail->inherits("ZActivityDetail"));
    auto* shown = static_cast<ZActivityDetail*>(detail);
    ASSERT_TRUE(shown->actividadAbierta());
    auto* survey = enterRoad(pdvRoad(kit::IndexPath{2, 0}) + QStringLiteral("/next/evaluar"), evaluar->title(),
                             [evaluar] { evaluar->trigger(); });
    ASSERT_TRUE(survey && survey->inherits("ZEncuesta")) << NavigationWalk::kindOf(survey);
    answerVisitSurvey(*shown, shown->actividadAbierta()->ACTVT_ID());
    if (auto* form = qobject_cast<kit::TableViewController*>(detail)) {
        std::optional<kit::IndexPath> date;
        kit::TableView* t = form->tableView();
        for (int sec = 0; !date && sec < t->numberOfSections(); ++sec)
            for (int r = 0; !date && r < t->numberOfRowsInSection(sec); ++r)
                if (rowText(t, kit::IndexPath{sec, r}) == QStringLiteral("Fecha próxima visita")) date = kit::IndexPath{sec, r};
        ASSERT_TRUE(date) << "the visit shows no next-visit date";
        step(pdvRoad(kit::IndexPath{2, 0}) + QStringLiteral("/next/fecha"), rowText(t, *date),
             [t, date] { t->tapRowAtIndexPath(*date); });
    }
    detailColumn()->popViewController(false);
    NavigationWalk::settle();
    detailColumn()->popViewController(false);
    NavigationWalk::settle();
}

void NavigationWalkTest::answerVisitSurvey(ZActivityDetail& detail, const std::string& visit) {
    auto* survey = qobject_cast<ZEncuesta*>(detail.presentedViewController());
    if (!survey || !survey->navigation() || !survey->navigation()->rightBarButtonItem()) return;
    step(pdvRoad(kit::IndexPath{2, 0}) + QStringLiteral("/next/encuesta"), survey->navigation()->rightBarButtonItem()->title(),
         [] {});
    doWork("pdv:Actividades/next/encuesta", [&] {
        const std::size_t before = surveyAnswersOf(*standIn->backend, visit);
        ASSERT_TRUE(answerSurvey(detail));
        expectNoAlert("answering the survey");
        sendPending();
        // The answers travel in the marketing package.
        device->client(device->cmkt)->synchronize();
        NavigationWalk::settle();
        EXPECT_GT(surveyAnswersOf(*standIn->backend, visit), before) << "the survey's answers did not reach the back end";
    });
}

void NavigationWalkTest::walkVisitClosing() {
    SCOPED_TRACE("closing the point of sale's visit");
    const QString activities = pdvRoad(kit::IndexPath{2, 0});
    // On some days the next visit is the one the survey was answered over, its change still on its way to the
    // back end: a user finds it unchangeable until the answer is back, so what waits goes first. What was typed on
    // the visit is looked for now: the close takes its comments to the closed visit.
    sendPending();
    expectTypedSaved();
    ensureMaster();
    tapPdvEntry(kit::IndexPath{2, 0}, std::nullopt);
    NavigationWalk::settle();
    auto* acts = qobject_cast<PVActivities*>(detailColumn()->topViewController());
    ASSERT_NE(acts, nullptr) << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    acts->tableView()->tapRowAtIndexPath(kit::IndexPath{1, 0});
    NavigationWalk::settle();
    QPointer<ZActivityDetail> detail = qobject_cast<ZActivityDetail*>(detailColumn()->topViewController());
    ASSERT_TRUE(detail) << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    ASSERT_TRUE(shelltest::waitUntil([detail] { return !detail || detail->loaded(); }, kAnswerWait));
    ASSERT_TRUE(detail && detail->actividadAbierta()) << "the point of sale's next visit is not open";
    const std::string visit = detail->actividadAbierta()->ACTVT_ID();
    const auto barItem = [&detail](const QString& title) -> kit::BarButtonItem* {
        if (detail)
            for (kit::BarButtonItem* b : detail->navigationItem()->rightBarButtonItems())
                if (b->title() == title) return b;
        return nullptr;
    };
    doWork("pdv:Actividades/next/finalizar", [&] {
        ASSERT_NO_FATAL_FAILURE(recordVisit(*detail));
        kit::BarButtonItem* finish = barItem(ZActivityDetail::kFinalizar);
        ASSERT_NE(finish, nullptr) << "the visit offers no " << ZActivityDetail::kFinalizar.toStdString();
        step(activities + QStringLiteral("/next/finalizar"), finish->title(), [] {});
        finish->trigger();
        NavigationWalk::settle();
        // A close that asks for no survey may already have taken the detail away.
        if (detail) answerVisitSurvey(*detail, visit);
        expectNoAlert("closing the visit");
        expectVisitClosed(*standIn->backend, visit, [this] { sendPending(); });
    });
    // Back to the point of sale's summary, whatever the close left on top.
    for (int i = 0; i < 4 && !qobject_cast<PVController*>(detailColumn()->topViewController()); ++i) {
        detailColumn()->popViewController(false);
        NavigationWalk::settle();
    }
    ASSERT_TRUE(qobject_cast<PVController*>(detailColumn()->topViewController()))
        << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
}

void NavigationWalkTest::walkObjectiveChooser(ZCreacionActividad& form) {
    SCOPED_TRACE("objectives");
    QPointer<ZCreacionActividad> f(&form);
    ASSERT_TRUE(shelltest::waitUntil([f] { return !f || f->cargado(); }, kAnswerWait));
    ASSERT_TRUE(f);
    if (!f->contenedorTipo() || f->tiposActividad().empty()) return;  // no type for this point of sale: no objectives
    f->contenedorTipo()->tapRowAtIndexPath(kit::IndexPath{0, 0});
    NavigationWalk::settle();
    ASSERT_TRUE(f && f->contenedor()) << "the type chosen shows no rest of the form";
    const auto row = f->camposOtrosDatos().indexOf(CreationTexts::kObjetivos);
    ASSERT_GE(row, 0) << f->camposOtrosDatos().join(QLatin1Char('|')).toStdString();
    step(QStringLiteral("ZCreacionActividad/row:") + CreationTexts::kObjetivos, CreationTexts::kObjetivos, [] {});
    f->contenedor()->tapRowAtIndexPath(kit::IndexPath{0, static_cast<int>(row)});
    NavigationWalk::settle();
    auto* chooser = qobject_cast<ZObjectiveSelector*>(f->presentedViewController());
    ASSERT_NE(chooser, nullptr) << "the objectives' row showed " << NavigationWalk::kindOf(f->presentedViewController());
    noteClassesOnScreen();
    EXPECT_FALSE(chooser->categs().empty()) << "the type chosen has no objectives on the device";
    EXPECT_TRUE(NavigationWalk::showsRows(chooser)) << "the objectives' chooser shows no rows";
    f->dismissViewController(false);
    NavigationWalk::settle();
    EXPECT_EQ(f->presentedViewController(), nullptr);
}

void NavigationWalkTest::walkActivations() {
    ensureMaster();
    auto* activations = qobject_cast<PVActivations*>(walker->enter(pdvRoad(kit::IndexPath{7, 0}), "PVActivations", [this] {
        tapPdvEntry(kit::IndexPath{7, 0}, std::nullopt);
    }));
    ASSERT_NE(activations, nullptr);
    step(pdvRoad(kit::IndexPath{7, 0}) + QStringLiteral("/lead"), [activations] {
        activations->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0});
    });
    detailColumn()->popViewController(false);
    NavigationWalk::settle();
}

}  // namespace walk
