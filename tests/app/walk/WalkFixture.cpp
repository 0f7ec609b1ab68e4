// The walk's fixture: its set-up, the steps of a road and what every walk holds at its end.
#include "WalkFixture.h"

#include "SUP_MIRVOPDV_HEAD.h"
#include "app/ApplicationScreens.h"
#include "app/common/AppNotifications.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/ZUIButton.h"
#include "app/pdvdetail/PVController.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/ShellNavigation.h"
#include "support/ScreenTables.h"

namespace walk {

void NavigationWalkTest::SetUp() {
    shelltest::LiveDeviceFixture::SetUp();
    classesSeen().clear();
    services->status = AppServices::kStatusConnected;
    // Both users the synchronization type may read.
    set(ZSettingController::kLdapUser, QString::fromStdString(synctest::kRep01.user));
    set(ZSettingController::kSyncTempUser, QString::fromStdString(synctest::kRep01.user));
    // Activities and activations at every point of sale of the list, profit and loss and purchases at every
    // distributor, and a point of sale (the fifth, which has a client record and special agreements) with sales,
    // profit and loss and the back end's financial data too. Twelve points of sale each, so that the area and
    // field managers' list (one front only) holds more than one, for its search to leave some out.
    startSynchronizedDevice(12, [](seeder::DemoOptions& o) {
        o.rootPointsPerUser = o.salesPointsPerUser = o.warehousePointsPerUser = 5;
        o.warehouseDistributorsPerUser = o.distributorsPerUser;
        o.marketingLeadsEvery = 1;
        // The area and field managers list the points of sale of the front "FA" only: one of them gets them.
        o.agreementFrontFirst = "FA";
        o.openActivitiesPerUser = 80;
        o.closedActivitiesPerUser = 20;
    });
    // The walk's synchronizations tell the screens their start and end as the application's do.
    syncHandler = registerHandler();
    for (const auto& db : {device->mirvo, device->cmkt, device->joq})
        scopes.emplace_back(std::make_unique<mobile::DatabaseScope>(db));

    EXPECT_TRUE(knownFaults().errors.isEmpty()) << knownFaults().errors.join(QLatin1Char('\n')).toStdString();
    ApplicationScreens::install();
    // Every screen, page and list the application installed tells when it was made.
    for (const auto& slot : testsupport::shellScreenSlots())
        if (slot.kind != testsupport::ShellScreenSlot::Kind::LookUp)
            slot.watch(ShellScreens::shared(), [this, name = std::string(slot.name)] { made.insert(name); });
    if (heldUpright()) kit::Window::setDeviceOrientation(kit::InterfaceOrientation::Portrait);
    openShell();
    ZSettingController::removeAllObjects();
    ZSettingController::addController(ShellNavigation::homeEntry());
    walker = std::make_unique<NavigationWalk>(*shell->splitViewController(), *menuColumn(), *detailColumn());
    walker->addWayBack(&NavigationWalkTest::closeDashboard);
    walker->addCloseControl(&NavigationWalkTest::namedClose);
    // Every screen the walk opens is held to the rules of a step.
    walker->addScreenHook([this](const Visit& v) { checkStep(v); });
}

void NavigationWalkTest::synchronizeUnderWork(const Visit& v) {
    if (!v.screen || !v.screen->isViewLoaded()) return;
    const QString kind = declaredClassOf(*v.screen);
    testsupport::UserWork work;
    work.begin(v.screen);
    // The point of sale's menu beside the screen keeps its place too: the next tap opens the row under the finger.
    if (PVController* menu = master()) work.alsoOn(menu);
    // So does the home pane's list whose row opened the screen over it: that row is the one the screen reads, and stays.
    if (kit::ViewController* host = walker->embeddedHost(); host && host->isViewLoaded()) {
        for (const kit::TableView* t : testsupport::tablesOf(*host))
            for (const kit::IndexPath& open : t->indexPathsForSelectedRows()) openedFrom.insert(t->keyForRow(open).toStdString());
        work.alsoOn(host);
    }
    const std::vector<std::shared_ptr<mobile::Database>> databases{device->mirvo, device->cmkt, device->joq};
    const long long pending = testsupport::pendingChanges(databases);
    const QStringList removed = takeAwayAtTheStandIn(work.removable());
    const std::vector<ChangedText> changed = changeAtTheStandIn(kind, work.readRows());
    changeRowsUnderTheScreens();
    NavigationWalk::settle();
    const QStringList lost = leftToRepairs(kind, !removed.isEmpty(), work.lost(removed) + changesNotShown(work, changed));
    // The synchronization sends what waited: fewer may wait after it, never more.
    const long long pendingAfter = testsupport::pendingChanges(databases);
    work.end();
    NavigationWalk::settle();
    // A screen still holding what the walk typed may save it as the synchronization's end draws it anew: one change
    // for each such screen is the user's.
    std::set<const kit::ViewController*> typedOn;
    for (const TypedToLeave& t : typedToLeave)
        if (t.screen) typedOn.insert(t.screen.data());
    EXPECT_LE(pendingAfter, pending + static_cast<long long>(typedOn.size()))
        << v.path.toStdString() << " (" << kind.toStdString()
        << "): a synchronization's end queued a change the user did not make";
    EXPECT_TRUE(lost.isEmpty()) << v.path.toStdString() << " (" << kind.toStdString()
                                << "): a synchronization ending under the user's work lost "
                                << lost.join(QStringLiteral("; ")).toStdString();
    giveBackAtTheStandIn();
    openedFrom.clear();
}

void NavigationWalkTest::changeRowsUnderTheScreens() {
    const std::string key = !pointKey.empty() ? pointKey : firstPointOfSaleOnDevice();
    auto head = standIn->backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", key}});
    ASSERT_TRUE(head) << "no point of sale " << key << " at the stand-in";
    const std::string added = kAddedUnder;
    if (!rowAddedUnder) {
        nameBeforeSync = {key, head->value("NAME", std::string())};
        nlohmann::json arriving = *head;
        arriving["PDV_KEY"] = added;
        arriving["NAME"] = "AAA Alta al sincronizar";
        nlohmann::json renamed = *head;
        renamed["NAME"] = nameBeforeSync.second + " (sinc)";
        standIn->backend->upsertRows("MIRVO", "PDV_HEAD", {arriving, renamed});
    } else {
        standIn->backend->deleteRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", added}}});
        if (auto renamed = standIn->backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", nameBeforeSync.first}})) {
            (*renamed)["NAME"] = nameBeforeSync.second;
            standIn->backend->upsertRows("MIRVO", "PDV_HEAD", {*renamed});
        }
    }
    rowAddedUnder = !rowAddedUnder;
    // Only the group of the points of sale (and of any other rows taken away): the whole package would cost the walk a
    // tenth of a second a screen.
    auto groups = groupsTakenAway();
    groups.insert({"MIRVO", "SyncGrpPdvData"});
    synchronizeGroups(groups);
    // The other packages' ends as their synchronizations tell them where none of their rows went: the screens that
    // read them read again (a real run of each would cost the walk a second a screen class and bring nothing new).
    for (const char* package : {"CMKT", "JOQ00"}) {
        if (std::any_of(groups.begin(), groups.end(), [&](const auto& g) { return g.first == package; })) continue;
        foundation::NotificationCenter::defaultCenter().post(
            AppNotifications::kFinSincronizacion, nullptr,
            {{AppNotifications::kSyncPackage, QString::fromLatin1(package) + QStringLiteral(":1.0")}});
    }
}

std::string NavigationWalkTest::firstPointOfSaleOnDevice() {
    const auto all = SUP_MIRVOPDV_HEAD::findAll(0, 1);
    return all.empty() ? std::string() : all.front()->PDV_KEY();
}

void NavigationWalkTest::walkButtonsOf(const Visit& v) {
    const QString kind = declaredClassOf(*v.screen);
    if (!v.screen->isViewLoaded()) return;
    // A later screen of the class may show buttons the first did not (the results form's "Eliminar", hidden at the
    // objectives form): those are walked there; the rest of the class is walked at its first screen.
    const bool first = buttonsWalked.classes.insert(kind).second;
    buttonClassesMet.insert(kind);
    QStringList titles;
    for (const kit::Button* b : panelButtons(v.screen))
        if (!buttonsWalked.paths.count(kind + QStringLiteral("/button:") + titleOf(b))) titles << titleOf(b);
    titles.removeDuplicates();
    QPointer<kit::ViewController> screen = v.screen;
    for (const QString& title : titles) {
        buttonsWalked.paths.insert(kind + QStringLiteral("/button:") + title);
        step(kind + QStringLiteral("/button:") + title, title, [screen, title] {
            ASSERT_TRUE(screen) << "the screen left while its buttons were walked";
            for (kit::Button* b : panelButtons(screen))
                if (titleOf(b) == title) return press(b);
            FAIL() << "the screen lost its button " << title.toStdString();
        });
    }
    if (!first) return;
    // The items of its own toolbars (a list's filter button), by the part of the title before a count.
    for (kit::Toolbar* bar : v.screen->view()->findChildren<kit::Toolbar*>()) {
        if (!bar->isVisible()) continue;
        for (kit::BarButtonItem* item : bar->items()) {
            const QString name = item->title().section(QLatin1Char(':'), 0, 0).trimmed();
            if (name.isEmpty()) continue;
            step(kind + QStringLiteral("/bar:") + name, name, [item = QPointer<kit::BarButtonItem>(item)] {
                ASSERT_TRUE(item) << "the toolbar lost its item";
                item->trigger();
            });
        }
    }
    walkSegmentsOf(v.screen, kind);
    walkRowRoadsOf(v.screen, kind);
    walkFieldsOf(v.screen, kind);
}

void NavigationWalkTest::walkFieldsOf(kit::ViewController* screen, const QString& kind) {
    fieldsMet.insert(kind);
    QStringList names;
    for (QWidget* f : editableFields(screen)) names << fieldName(f);
    names.removeDuplicates();
    QPointer<kit::ViewController> held = screen;
    for (const QString& name : names)
        step(kind + QStringLiteral("/field:") + name, name, [held, name] {
            ASSERT_TRUE(held) << "the screen left while its fields were walked";
            for (QWidget* f : editableFields(held))
                if (fieldName(f) == name) return expectTyping(f, name);
            FAIL() << "the screen lost its field " << name.toStdString();
        });
}

QList<QWidget*> NavigationWalkTest::editableFields(kit::ViewController* screen) {
    QList<QWidget*> out;
    for (kit::TextField* f : screen->view()->findChildren<kit::TextField*>())
        if (testsupport::editable(*f)) out << f;
    for (kit::TextView* v : screen->view()->findChildren<kit::TextView*>())
        if (testsupport::editable(*v)) out << v;
    return out;
}

QString NavigationWalkTest::fieldName(const QWidget* field) {
    if (auto* f = qobject_cast<const kit::TextField*>(field); f && !f->placeholder().isEmpty()) return f->placeholder();
    for (const QWidget* p = field->parentWidget(); p; p = p->parentWidget())
        if (auto* cell = qobject_cast<const kit::TableViewCell*>(p)) {
            if (cell->textLabel() && !cell->textLabel()->text().isEmpty()) return cell->textLabel()->text();
            break;
        }
    if (!field->accessibleName().isEmpty()) return field->accessibleName();
    if (!field->objectName().isEmpty()) return field->objectName();
    return QString::fromLatin1(field->metaObject()->className()).section(QStringLiteral("::"), -1);
}

void NavigationWalkTest::expectTyping(QWidget* field, const QString& name) {
    std::optional<testsupport::TypingFault> typing, column;
    QPointer<QWidget> held(field);
    if (auto* f = qobject_cast<kit::TextField*>(field)) {
        if (testsupport::typedInto(*f)) typing = testsupport::typingFault(*f);
        if (held) column = testsupport::columnFault(*f);
    } else if (auto* v = qobject_cast<kit::TextView*>(field)) {
        if (testsupport::typedInto(*v)) typing = testsupport::typingFault(*v);
        if (held) column = testsupport::columnFault(*v);
    }
    if (typing) ADD_FAILURE() << name.toStdString() << ": " << testsupport::describeTypingFaults({*typing}).toStdString();
    if (column) ADD_FAILURE() << name.toStdString() << ": " << testsupport::describeColumnFaults({*column}).toStdString();
}

void NavigationWalkTest::walkRowRoadsOf(kit::ViewController* screen, const QString& kind) {
    auto* form = qobject_cast<kit::TableViewController*>(screen);
    if (!form) return;
    for (const OwnRowWalk& own : ownRowWalks())
        if (kind == QLatin1String(own.kind)) return;
    for (const Road& r : roads()) {
        const QString path = QString::fromUtf8(r.path);
        const qsizetype at = path.indexOf(QLatin1String("/row:"));
        if (at < 0 || !r.kind || !NavigationWalk::isKind(screen, path.left(at).toLatin1().constData()) || roadOf(path) != &r)
            continue;
        const QString text = path.mid(at + 5);
        std::optional<kit::IndexPath> row;
        kit::TableView* table = form->tableView();
        for (int sec = 0; !row && sec < table->numberOfSections(); ++sec)
            for (int i = 0; !row && i < table->numberOfRowsInSection(sec); ++i)
                if (rowText(table, kit::IndexPath{sec, i}) == text) row = kit::IndexPath{sec, i};
        if (!row) {
            ADD_FAILURE() << kind.toStdString() << " shows no row \"" << text.toStdString() << "\"";
            continue;
        }
        QPointer<kit::TableViewController> held(form);
        step(kind + QStringLiteral("/row:") + text, text, [held, row] {
            ASSERT_TRUE(held) << "the form left while its rows were walked";
            held->tableView()->tapRowAtIndexPath(*row);
        });
    }
}

void NavigationWalkTest::walkSegmentsOf(kit::ViewController* screen, const QString& kind) {
    for (kit::SegmentedControl* control : screen->view()->findChildren<kit::SegmentedControl*>()) {
        if (!control->isVisible()) continue;
        const int opened = control->selectedSegmentIndex();
        QPointer<kit::SegmentedControl> held(control);
        for (int s = 0; s < control->numberOfSegments(); ++s) {
            const QString title = control->titleForSegment(s);
            step(kind + QStringLiteral("/segment:") + title, title, [held, s] {
                ASSERT_TRUE(held) << "the screen lost its segmented control";
                chooseSegment(*held, s);
            });
            for (const SegmentCheck& check : segmentChecks())
                if (kind == QLatin1String(check.kind) && held) {
                    SCOPED_TRACE((kind + QStringLiteral("/segment:") + title).toStdString());
                    (this->*check.expect)(screen, title);
                }
        }
        if (held && opened != kit::SegmentedControl::kNoSegment) chooseSegment(*held, opened);
        NavigationWalk::settle();
    }
}

std::span<const NavigationWalkTest::SegmentCheck> NavigationWalkTest::segmentChecks() {
    static const SegmentCheck checks[] = {{"ZCTUmbrales", &NavigationWalkTest::expectThresholdsOfFront}};
    return checks;
}

void NavigationWalkTest::chooseSegment(kit::SegmentedControl& control, int segment) {
    if (!control.isMomentary() && control.selectedSegmentIndex() == segment) return;
    expectSegmentInReach(control, segment);
    control.setSelectedSegmentIndex(segment);
    control.sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
}

void NavigationWalkTest::showInPlace(const QString& path, const char* kind, bool rows, const std::function<void()>& tap) {
    SCOPED_TRACE(path.toStdString());
    tap();
    NavigationWalk::settle();
    noteClassesOnScreen();
    expectDrawnInPlace(path);
    expectKeysNameStoredRows(path);
    kit::ViewController* shown = shownOfKind(kind);
    ASSERT_NE(shown, nullptr) << path.toStdString() << " shows no " << kind;
    if (rows) {
        EXPECT_TRUE(NavigationWalk::showsRows(shown)) << kind << " shows no rows of the walk's data";
    }
}

kit::ViewController* NavigationWalkTest::shownOfKind(const char* kind) {
    kit::ViewController* shown = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (kit::ViewController* c : top->findChildren<kit::ViewController*>())
            if (NavigationWalk::isKind(c, kind) && onScreen(*c)) shown = c;
    return shown;
}

void NavigationWalkTest::marksInPlace(const QString& path, const Road& road, const std::function<void()>& tap) {
    SCOPED_TRACE(path.toStdString());
    const QByteArray kind = path.section(QLatin1Char('/'), 0, 0).toLatin1();  // the screen the control stands on
    QPointer<kit::ViewController> screen = shownOfKind(kind.constData());
    ASSERT_NE(screen, nullptr) << path.toStdString() << ": no " << kind.constData() << " on screen";
    tap();
    NavigationWalk::settle();
    const auto tables = testsupport::tablesOf(*screen);
    if (std::none_of(tables.begin(), tables.end(), [](const kit::TableView* t) { return t->isEditing(); })) {
        // With no row to mark the screen says so and stays: a later screen of the class that lists rows takes the road.
        for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        NavigationWalk::settle();
        buttonsWalked.paths.erase(path);
        walkedRoads.erase(&road);  // untaken until a screen marks a row with it
        return;
    }
    // The synchronization takes away the row the user marks in that mode.
    synchronizeUnderWork(Visit{path, screen});
    ASSERT_TRUE(screen) << path.toStdString() << ": the screen went under the synchronization";
    const std::vector<std::shared_ptr<mobile::Database>> databases{device->mirvo, device->cmkt, device->joq};
    const long long pending = testsupport::pendingChanges(databases);
    const QString leave = QString::fromUtf8(road.leave ? road.leave : "");
    for (kit::Button* b : panelButtons(screen))
        if (titleOf(b) == leave) {
            press(b);
            NavigationWalk::settle();
            // Leaving the mode acts on nothing, whatever was marked when the synchronization ended.
            EXPECT_EQ(testsupport::pendingChanges(databases), pending)
                << path.toStdString() << ": \"" << leave.toStdString() << "\" queued a change";
            const auto after = testsupport::tablesOf(*screen);
            EXPECT_TRUE(std::none_of(after.begin(), after.end(), [](const kit::TableView* t) { return t->isEditing(); }))
                << path.toStdString() << ": \"" << leave.toStdString() << "\" left the screen marking rows";
            return;
        }
    ADD_FAILURE() << path.toStdString() << " shows no \"" << leave.toStdString() << "\" to leave the mode it turned to";
}

QList<kit::Button*> NavigationWalkTest::panelButtons(kit::ViewController* screen) {
    QList<kit::Button*> out;
    for (kit::Button* b : screen->view()->findChildren<ZUIButton*>())
        if (b->isVisible() && b->isEnabled() && !titleOf(b).isEmpty()) out << b;
    return out;
}

void NavigationWalkTest::TearDown() {
    if (walked) expectReached(*walked);
    if (walked) expectClassesShown(*walked, !IsSkipped());
    if (walked && !IsSkipped()) expectEveryRoadWalked(*walked);
    if (walked && !IsSkipped()) expectRowsInRoadOrder();
    if (walked && !IsSkipped()) expectEveryControlOfAMetScreenWalked();
    if (walked && !IsSkipped()) expectWorkDone();
    if (walked) expectNoStaleKnownFaults();
    expectTypedSaved();
    if (walked && !IsSkipped()) expectNoStaleUnfollowedLists();
    if (walked && !IsSkipped()) expectEveryListMetWithRows();
    walker.reset();
    PdVItemSeleccionado::getInstance().reset();
    shelltest::LiveDeviceFixture::TearDown();
    scopes.clear();
    kit::Window::setDeviceOrientation(kit::InterfaceOrientation::LandscapeRight);
}

void NavigationWalkTest::step(const QString& path, const QString& label, const Retap& tap) {
    takeStep(path, label, walker->tapOnTop(tap), tap);
}

void NavigationWalkTest::takeStep(const QString& path, const QString& label, const std::function<void()>& tap,
                                  const Retap& again) {
    const Road* road = roadOf(path);
    if (!road) {
        ADD_FAILURE() << path.toStdString() << " (\"" << label.toStdString() << "\"): no road for " << kAppType << "/" << kAppGes
                      << "/" << kSyncType;
        return;
    }
    walkedRoads.insert(road);
    if (!walkedPaths.contains(path)) walkedPaths << path;
    if (!road->kind) {
        ADD_FAILURE() << path.toStdString() << ": " << kAppType << "/" << kAppGes << "/" << kSyncType << " has no such control";
        return;
    }
    if (!anyButton(*road)) {
        EXPECT_EQ(label, QString::fromUtf8(road->label ? road->label : "")) << path.toStdString() << " shows another control";
    }
    noteClassesOnScreen();  // what the control stands on
    const std::string_view kind(road->kind);
    if (kind == kActsInPlace || kind == kTakenApart || kind == kLeftOut) return;  // tapping it would change what later steps find
    if (kind == kEditsInPlace) {
        tap();                     // types into the field and checks what it holds
        NavigationWalk::settle();  // a search field's list answers what it held again
        return;
    }
    if (kind == kMarksInPlace) {
        marksInPlace(path, *road, tap);
        return;
    }
    if (kind == kShowsInPlace) {
        tap();
        NavigationWalk::settle();
        noteClassesOnScreen();
        expectDrawnInPlace(path);
        expectKeysNameStoredRows(path);
        return;
    }
    if (road->page) {
        openWebPage(path, *road, tap);
        return;
    }
    if (const char* shown = shownInPlace(*road)) {
        showInPlace(path, shown, road->rows == Rows::Yes, tap);
        return;
    }
    walker->visit(path, road->kind, road->rows == Rows::Yes, tap, again);
}

kit::ViewController* NavigationWalkTest::enterRoad(const QString& path, const QString& label, const std::function<void()>& tap) {
    const Road* road = roadOf(path);
    if (!road || !road->kind || !road->kind[0]) {
        ADD_FAILURE() << path.toStdString() << ": no road of a screen for " << buildName().toStdString();
        return nullptr;
    }
    walkedRoads.insert(road);
    if (!walkedPaths.contains(path)) walkedPaths << path;
    EXPECT_EQ(label, QString::fromUtf8(road->label ? road->label : "")) << path.toStdString() << " shows another control";
    noteClassesOnScreen();
    return walker->enter(path, road->kind, tap);
}

void NavigationWalkTest::expectEveryRoadWalked(Walk w) const {
    for (const Road& r : roads())
        if (r.kind && walkOfRoad(r.path) == w && roadOf(QString::fromUtf8(r.path)) == &r && !walkedRoads.count(&r))
            ADD_FAILURE() << "no control of " << kAppType << "/" << kAppGes << "/" << kSyncType << " took the road " << r.path
                          << (r.label ? std::string(" (\"") + r.label + "\")" : std::string());
}

void NavigationWalkTest::expectRowsInRoadOrder() const {
    for (const QString& prefix : {QStringLiteral("dist:"), QStringLiteral("pdv:Segmentación/")}) {
        QStringList met;
        for (const QString& p : walkedPaths)
            if (isRowUnder(p, prefix)) met << p;
        if (met.isEmpty()) continue;  // another walk's rows
        QStringList roads;
        for (const QString& key : thisBuildsRoads())
            if (isRowUnder(key, prefix)) roads << key;
        EXPECT_EQ(met, roads) << "the rows under " << prefix.toStdString() << " stand in another order than their roads in "
                              << kAppType << "/" << kAppGes << "/" << kSyncType;
    }
}

namespace {

// Buttons a screen shows only in a state that no screen of its class the walk meets may be in.
constexpr const char* kButtonsOfStatesNotMet[] = {
    // Shown by an alert that can be closed, and by one of the kinds that take results (an expiry takes action plans):
    // the home walk closes such alerts through their detail as a user's work.
    "ZAlertDetail/button:Finalizar",
    "ZAlertDetail/button:Añadir Resultado",
    // Enabled once a front and an OPB are both picked.
    "ZCambioFrenteNC/button:Confirmar",
    // A planned block's actions depend on the block: the point of sale or distributor it has, and whether it may
    // still be changed; the agenda's walk takes those its block shows.
    "ZAccionesActividad/button:Ver Información",
    "ZAccionesActividad/button:Modificar Duración",
    "ZAccionesActividad/button:Eliminar Actividad",
    "ZAccionesActividad/button:Cancelar Planificación",
    // Only for a representative with the right to plan a direct visit; the activities' walk presses it where shown.
    "PVActivities/button:Agendar Visita",
};

bool isButtonOfAStateNotMet(std::string_view path) {
    return std::any_of(std::begin(kButtonsOfStatesNotMet), std::end(kButtonsOfStatesNotMet),
                       [&](const char* p) { return path == p; });
}

}  // namespace

void NavigationWalkTest::expectEveryControlOfAMetScreenWalked() const {
    const struct {
        const char* marker;
        const std::set<QString>& met;
        const char* what;
    } controls[] = {{"/field:", fieldsMet, "field"}, {"/button:", buttonClassesMet, "button"}};
    for (const Road& r : roads()) {
        const std::string_view path(r.path);
        if (!r.kind || roadOf(QString::fromUtf8(r.path)) != &r || walkedRoads.count(&r) || isButtonOfAStateNotMet(path)) continue;
        for (const auto& c : controls) {
            const auto at = path.find(c.marker);
            if (at != std::string_view::npos && c.met.count(QString::fromUtf8(r.path, static_cast<qsizetype>(at))))
                ADD_FAILURE() << "no " << c.what << " of " << kAppType << "/" << kAppGes << "/" << kSyncType << " took the road "
                              << r.path << ", though the walk met its screen";
        }
    }
}

void NavigationWalkTest::expectWorkDone() const {
    for (const UserWork& w : kUserWork) {
        const Road* r = roadOf(QString::fromUtf8(w.road));
        if (r && walkedRoads.count(r) && !workDone.count(w.road))
            ADD_FAILURE() << buildName().toStdString() << " shows the control of " << w.road << ", but the walk did not "
                          << w.work << " with it as far as the back end";
    }
}

void NavigationWalkTest::doWork(const char* road, const std::function<void()>& work) {
    ASSERT_NE(workOf(road), nullptr) << road << " is no road of a user's work";
    SCOPED_TRACE(workOf(road)->work);
    const int before = failedParts();
    work();
    if (failedParts() == before) workDone.insert(road);
}

int NavigationWalkTest::failedParts() {
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i)
        if (result->GetTestPartResult(i).failed()) ++failed;
    return failed;
}

QString NavigationWalkTest::rowText(kit::TableView* table, const kit::IndexPath& row) {
    if (table && !table->cellForRowAtIndexPath(row)) {
        table->scrollToRowAtIndexPath(row, kit::TableViewScrollPosition::None, false);
        NavigationWalk::settle();
    }
    const kit::TableViewCell* cell = table ? table->cellForRowAtIndexPath(row) : nullptr;
    return cell && cell->textLabel() ? cell->textLabel()->text() : QStringLiteral("(no cell)");
}

QString NavigationWalkTest::optionLabel(const QString& opener, const QString& option) {
    return opener.isEmpty() ? option : opener + QStringLiteral(" > ") + option;
}

void NavigationWalkTest::TearDownTestSuite() {
#if MIRVODA_WITH_WEB
    web.reset();
#endif
}

std::span<const NavigationWalkTest::OwnRowWalk> NavigationWalkTest::ownRowWalks() {
    static const OwnRowWalk screens[] = {
        {"ZAccionDetalle", &NavigationWalkTest::walkActionGroupings},
        {"ZAEstado", &NavigationWalkTest::walkActivationStatus},
        {"ZFiltroAccion", &NavigationWalkTest::walkActionFilterChoosers},
        {"ZAlertDetail", &NavigationWalkTest::walkAlertRows},
        {"ZWeekCalendar", &NavigationWalkTest::walkAgenda},
        {"ZCTUmbrales", &NavigationWalkTest::walkThresholdComment},
    };
    return screens;
}

void NavigationWalkTest::walkRowsOf(const Visit& v) {
    if (!v.screen || !v.screen->isViewLoaded()) return;
    const QString kind = declaredClassOf(*v.screen);
    for (const auto& s : ownRowWalks())
        if (kind == QLatin1String(s.kind) && rowsWalked.insert(kind).second) (this->*s.walk)(v);
}

void NavigationWalkTest::expectClassesShown(Walk w, bool whole) const {
    const auto& declared = declaredScreenClasses();
    for (const auto& [name, decl] : declared) {
        const ClassReach* r = classReachOf(name.toStdString(), kAppType, kAppGes, kSyncType);
        if (!r) continue;  // the table's own test says so
        const bool shown = classesSeen().count(name) > 0;
        if (r->walk == w && whole && !shown && !(needsWebEngine(name) && !webPagesOpen())) {
            ADD_FAILURE() << "the walk showed no " << name.toStdString() << " (" << decl.header.toStdString() << ") in "
                          << buildName().toStdString();
        }
        if (r->walk == Walk::None && !r->mayShow && shown) {
            ADD_FAILURE() << "the walk showed " << name.toStdString() << " in " << buildName().toStdString()
                          << ", which the table says no walk shows: " << r->unreachable;
        }
    }
    for (const QString& name : classesSeen())
        if (!declared.count(name) && !kitClasses().count(name))
            ADD_FAILURE() << name.toStdString() << " was on screen, but no header of src/app declares it";
}

const std::map<QString, DeclaredClass>& NavigationWalkTest::declaredScreenClasses() {
    static const auto classes = screenClasses(QStringLiteral(MIRVODA_WALK_SOURCE_ROOT));
    return classes;
}

const std::map<QString, DeclaredClass>& NavigationWalkTest::kitClasses() {
    static const auto classes = declaredClasses(QStringLiteral(MIRVODA_WALK_SOURCE_ROOT), QStringLiteral("src/kit"));
    return classes;
}

bool NavigationWalkTest::needsWebEngine(const QString& name) {
    for (const Road& r : roads())
        if (r.page && r.kind && name == QLatin1String(r.kind)) return true;
    return false;
}

bool NavigationWalkTest::webPagesOpen() {
#if MIRVODA_WITH_WEB
    return webtest::engineStarts();
#else
    return false;
#endif
}

void NavigationWalkTest::expectReached(Walk w) {
    for (const auto& slot : testsupport::shellScreenSlots()) {
        if (!MIRVODA_WITH_WEB && slot.kind == testsupport::ShellScreenSlot::Kind::WebPage) continue;
        const Reach* r = reachOf(slot.name, kAppType, kAppGes, kSyncType);
        if (r && r->walk == w) {
            EXPECT_TRUE(made.count(slot.name))
                << "the walk did not open " << slot.name << " in " << kAppType << "/" << kAppGes << "/" << kSyncType;
        }
        // A screen the table says no user reaches that a walk opened is a road the edition should not have.
        if (r && r->walk == Walk::None) {
            EXPECT_FALSE(made.count(slot.name)) << "the walk opened " << slot.name << " in " << kAppType << "/" << kAppGes << "/"
                                                << kSyncType << ", which the table says no user reaches";
        }
    }
}

std::vector<std::pair<kit::ViewController*, QString>> NavigationWalkTest::shownPanes() const {
    const auto named = [](kit::ViewController* c) -> std::pair<kit::ViewController*, QString> {
        kit::ViewController* top = c;
        if (auto* stack = qobject_cast<kit::NavigationController*>(c); stack && stack->topViewController())
            top = stack->topViewController();
        return {c, QString::fromLatin1(top->metaObject()->className())};
    };
    kit::ViewController* root = window->rootViewController();
    if (!root) return {};
    kit::ViewController* shown = root;
    while (kit::ViewController* p = shown->presentedViewController()) shown = p;
    if (shown != root) return {named(shown)};
    std::vector<std::pair<kit::ViewController*, QString>> panes;
    if (auto* split = qobject_cast<kit::SplitViewController*>(root)) {
        for (kit::ViewController* column : {split->masterViewController(), split->detailViewController()})
            if (column && column->isViewLoaded()) panes.push_back(named(column));
        return panes;
    }
    return {named(root)};
}

void NavigationWalkTest::expectNoStaleKnownFaults() const {
    for (const KnownFault& k : knownFaults().faults)
        if (k.appliesTo(buildName()) && visitedScreens.count({k.walk, k.screen}) && !knownSeen.count(k.line))
            ADD_FAILURE() << "known fault at line " << k.line << " of the list is not seen any more on " << k.walk.toStdString()
                          << " " << k.screen.toStdString() << ": stale entry, remove it";
}

}  // namespace walk
