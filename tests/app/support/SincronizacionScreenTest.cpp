// The full resynchronization screen against a stand-in in process: a run that succeeds (pending operations
// submitted first, the day's resets replayed, the three packages synchronized, the time recorded, the screen
// closing itself) and a run whose marketing package fails (the main package skipped, the run failed whatever
// the last package did, the time kept, the screen unclosable while the packages run and open afterwards), a run
// that outlives its screen; and, without server or widgets, when pending operations are submitted and what a
// failed submission shows.
#include "app/AppTestSupport.h"
#include "app/SupportScreens.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellTestSupport.h"
#include "app/support/ZSincronizacion.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "kit/KitInput.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableViewCell.h"
#include "mobile/core/VirtualClock.h"
#include "mobile/db/DatabaseScope.h"
#include "sync/SyncFixture.h"

#include <QDir>
#include <QElapsedTimer>

#include <condition_variable>
#include <mutex>

namespace {

using shelltest::saveScreenshot;

// The rest of the application as the run sees it: a scripted connection, a scripted pending state, every call
// recorded in order, and a gate that holds the run inside its package phase.
class Servicios : public ZSincronizacionServicios {
public:
    // Read from the `status` field, which a case sets before it starts the run. The cases use 103
    // for connected and 105 for disconnected.
    int connectionStatus() override { return status; }
    bool checkNetwork() override { return true; }
    QString tipoConexion() override { return QStringLiteral("Conexión Wifi"); }
    // With no pending JOQ work, the only submission that can show up in the recorded calls is the
    // one for MV01, and only when a case sets `mv01Pending`.
    bool JOQhasPendingOperations() override { return false; }
    // The run asks this before its packages start, so a hold at "pendientes" stops it while
    // `enCurso()` is already true and `sincronizando()` still false.
    bool MV01hasPendingOperations() override {
        gate("pendientes");
        return mv01Pending;
    }
    void submitPendingOperationForMV01() override { add("submitMV01"); }
    void reiniciarGruposPendientes() override { add("reiniciarGrupos"); }
    void tieneSincronizacionesPendientes() override { add("gruposPendientes"); }
    // Recorded and then passed on to the base, so that the stored `kEstaSincronizando` flag really
    // changes and a test can check that it is cleared at the end.
    void estadoSincronizacion(bool on) override {
        add(on ? "sincronizando" : "sincronizado");
        ZSincronizacionServicios::estadoSincronizacion(on);
    }
    // The gate comes before the record: while the run is held here, "diaria" is not yet in
    // `calls`. The base gives the real answer, because the cases check whether the day's resets
    // were replayed.
    bool sincronizacionDiaria() override {
        gate("diaria");
        add("diaria");
        return ZSincronizacionServicios::sincronizacionDiaria();
    }
    // Holds the run at `where` until released.
    void gate(const std::string& where) {
        // The wait gives up the mutex while it blocks, so the main thread can still call
        // `isGated()`, `recorded()` and `release()`. The predicate also covers a release that came
        // first: `open` is then true and the wait returns at once. `gated` stays true after the
        // release, so it means "the point was reached", not "the run is held now".
        std::unique_lock lock(mutex);
        if (where != gateAt) return;
        gated = true;
        cv.wait(lock, [&] { return open; });
    }
    void desactivarAsync() override { add("asyncOff"); }
    void activarAsync() override { add("asyncOn"); }

    // The run calls this from its background thread while the test may be reading, so `calls` is
    // touched under the mutex.
    void add(std::string call) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }
    // Returns a copy made under the lock, which the caller can compare while the run goes on
    // adding.
    std::vector<std::string> recorded() {
        std::lock_guard lock(mutex);
        return calls;
    }
    // To be called before the button is pressed. Set later, the run might already have gone past
    // the point, and `isGated()` would never turn true.
    void holdAt(std::string where) {
        std::lock_guard lock(mutex);
        gateAt = std::move(where);
        open = false;
    }
    // Opens the gate for good, until another `holdAt`. Calling it with nothing held does no harm,
    // which lets `TearDown` call it after every case.
    void release() {
        std::lock_guard lock(mutex);
        open = true;
        cv.notify_all();
    }
    bool isGated() {
        std::lock_guard lock(mutex);
        return gated;
    }

    int status = 103;
    bool mv01Pending = false;
    std::mutex mutex;
    std::condition_variable cv;
    // Open from the start, and `gateAt` empty, so a case that does not call `holdAt` runs straight
    // through both gates.
    bool open = true, gated = false;
    std::string gateAt;
    std::vector<std::string> calls;
};

// `calls` has no lock: the completion is checked to arrive on the main thread, the same thread on
// which the tests read the list.
struct Delegado : ZSincronizacionDelegado {
    void sincronizacionCompletada(bool error) override {
        EXPECT_TRUE(foundation::isMainThread());
        calls.push_back(error ? "completada:error" : "completada:ok");
    }
    void actualizarEstadoBotonSincronizacion() override { calls.push_back("boton"); }
    void actualizarElementosPortada() override { calls.push_back("portada"); }
    std::vector<std::string> calls;
};

// A host controller that presents the real screen over a device with its three databases and an
// in-process server. `SetUp` builds from the settings store outwards and `TearDown` undoes it in
// reverse, after the background run has ended.
class SincronizacionScreen : public apptest::SettingsTest {
protected:
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        // Created before the device, which is built on a reference to it and so has to be
        // destroyed first.
        standIn = std::make_unique<synctest::StandIn>(tmp / "server", 10);
        device = std::make_unique<synctest::Device>(*standIn, tmp / "device", synctest::kRep01);
        // The run's background thread works on the default instances: make them the device's.
        for (const auto& db : {device->mirvo, device->cmkt, device->joq})
            mobile::DatabaseDirectory::setDefault(db->package(), db);
        device->enrol();
        host.view()->resize(1024, 768);
        host.view()->show();
    }
    void TearDown() override {
        // Comes before the wait: if an assertion ended the case while the run was held at a gate,
        // the run would stay blocked and the wait below would use up its 30 seconds.
        if (services) services->release();
        // The run ends with changes on the main thread: keep it turning while waiting.
        kittest::waitFor([] { return foundation::waitForBackgroundThreads(std::chrono::milliseconds(0)); }, 30000);
        // `screen` is a QPointer, so it is null here when the screen has already closed and been
        // deleted. Only one still presented is dismissed.
        if (screen && host.presentedViewController()) host.dismissViewController(false);
        QCoreApplication::processEvents();
        // Done while the device still exists, because the loop reads its databases. Left
        // registered, they would remain the defaults for the next test.
        for (const auto& db : {device->mirvo, device->cmkt, device->joq}) mobile::DatabaseDirectory::resetDefault(db->package());
        device.reset();
        standIn.reset();
        apptest::SettingsTest::TearDown();
    }

    // The start-up's first synchronization of the packages the case subscribes.
    void initialSync(std::initializer_list<std::shared_ptr<mobile::Database>> packages) {
        // `mirvo` is synchronized without a subscription of its own; the other two are subscribed
        // first. A package left out of the list stays unsubscribed, which is how the failing case
        // gets its refusal.
        for (const auto& db : packages) {
            if (db != device->mirvo) device->client(db)->subscribe();
            device->client(db)->synchronize();
        }
        // Forgets the events of this preparation, so that `synchronizedGroup` and the replay
        // counts later see only what the run itself caused.
        device->handler->clear();
    }

    // Presents without animation. `services` and `delegado` are shared pointers because a run may
    // outlive the screen that started it.
    void open() {
        screen = new ZSincronizacion(services);
        screen->setDelegado(delegado);
        screen->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
        host.presentViewController(screen, false);
        QCoreApplication::processEvents();
    }

    // Presses and waits for the whole run, so it suits only cases without a gate. The assertion
    // leaves this helper alone, not the test that called it: after a timeout the caller's own
    // checks still run. The last `processEvents` delivers what the run left queued for the main
    // thread.
    void press() {
        screen->botonSincronizacion()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
        ASSERT_TRUE(kittest::waitFor([&] { return !screen->enCurso(); }, 30000)) << "the run did not end";
        QCoreApplication::processEvents();
    }

    // A missing cell gives a readable text that matches no expected value, where a null pointer
    // would crash the test.
    QString detail(int section, int row) {
        kit::TableViewCell* cell = screen->contenedor()->cellForRowAtIndexPath(kit::IndexPath::forRow(row, section));
        return cell ? cell->detailTextLabel()->text() : QStringLiteral("(sin celda)");
    }

    // `rfind` with position 0 is a prefix test: the event must begin with "status1:" and contain
    // the group name anywhere. An event naming the group under another prefix does not count.
    bool synchronizedGroup(const std::string& group) {
        for (const auto& e : device->handler->events())
            if (e.rfind("status1:", 0) == 0 && e.find(group) != std::string::npos) return true;
        return false;
    }

    testsupport::TempDir tmp;
    std::unique_ptr<synctest::StandIn> standIn;
    std::unique_ptr<synctest::Device> device;
    std::shared_ptr<Servicios> services = std::make_shared<Servicios>();
    std::shared_ptr<Delegado> delegado = std::make_shared<Delegado>();
    kit::ViewController host;
    QPointer<ZSincronizacion> screen;
};

// Byte totals in Spanish form; the signal strength as a percentage.
TEST(SincronizacionRows, BytesInSpanishFormAndTheSignalAsAPercentage) {
    // 999 is the largest total without a separator, and 13270 shows the first one, "13.270 B".
    // 10000000000 does not fit in 32 bits, so it would come out wrong if the total were narrowed
    // on the way.
    const std::pair<std::int64_t, const char*> bytes[] = {
        {0, "0 B"}, {999, "999 B"}, {13270, "13.270 B"}, {1234567, "1.234.567 B"}, {10000000000, "10.000.000.000 B"}};
    for (const auto& [total, text] : bytes) EXPECT_EQ(ZSincContadores::textoBytes(total), QString::fromUtf8(text)) << total;
    EXPECT_EQ(ZSincronizacion::textoSenyal(0), QStringLiteral("0 %"));
    EXPECT_EQ(ZSincronizacion::textoSenyal(57), QStringLiteral("57 %"));
}

TEST_F(SincronizacionScreen, FirstRunOfTheDaySucceedsAndClosesTheScreen) {
    // All three packages are subscribed and synchronized beforehand, so nothing in the run should
    // be refused.
    initialSync({device->mirvo, device->cmkt, device->joq});
    services->mv01Pending = true;
    open();
    EXPECT_EQ(screen->tituloCabecera(), QStringLiteral("Sincronización de JOQ+"));
    EXPECT_EQ(screen->texto()->text(), QStringLiteral("Última Sincronización "));
    EXPECT_EQ(detail(0, 0), QStringLiteral("Conexión Wifi"));
    EXPECT_EQ(detail(0, 1), QStringLiteral("0 %"))
        << "connected: a strength, never the kind of connection again; none can be read here";
    EXPECT_EQ(detail(1, 0), QStringLiteral("0 B"));
    // The bar is hidden by its opacity, so these tests ask for its alpha: 0.0 is hidden, 1.0 is
    // shown.
    EXPECT_EQ(kit::ViewAnimation::alpha(screen->barraProgreso()), 0.0);
    // The notification moves the bar even with no run started. The comparison with 0.45f is exact,
    // against the same float value.
    foundation::NotificationCenter::defaultCenter().post(ZSincronizacion::kUpdateProgressBar);
    ASSERT_TRUE(kittest::waitFor([&] { return screen->barraProgreso()->progress() == 0.45f; }, 30000));

    press();
    EXPECT_EQ(screen->texto()->text(), QStringLiteral("Sincronización Completada"));
    // The order matters as much as the calls. Pending work goes out before the synchronizing flag
    // is set, asynchronous replay is off while the packages run, and it is on again before the
    // flag is cleared. Because something was pending, "reiniciarGrupos" appears and
    // "gruposPendientes" does not.
    EXPECT_EQ(services->recorded(), (std::vector<std::string>{"submitMV01", "reiniciarGrupos", "sincronizando", "asyncOff",
                                                              "diaria", "asyncOn", "sincronizado"}));
    // After a success the home elements are refreshed once the completion has been told. The
    // failed run below expects another list, without "portada".
    EXPECT_EQ(delegado->calls, (std::vector<std::string>{"completada:ok", "portada"}));
    EXPECT_TRUE(synchronizedGroup("SyncGrpPdvData")) << "the main package was synchronized";
    // The day's resets of both load-control packages travelled with the synchronizations and were answered
    // (what the back end makes of them is its own affair).
    for (const std::string reset : {"ACTION_LDCTRL", "LEAD_LDCTRL", "PDV_HEAD_LDCTRL", "PDV_LDCTRL"}) {
        // Either answer counts, but exactly one must come: 0 would mean a reset that was not sent,
        // 2 one that was replayed twice. The colon after the name keeps the match to that whole
        // name.
        const auto answered =
            device->handler->count("replaySuccess:" + reset + ":") + device->handler->count("replayFailure:" + reset + ":");
        EXPECT_EQ(answered, 1u) << reset;
    }
    EXPECT_GT(stored(QStringLiteral("kLastAllSync")).toDouble(), 0);
    EXPECT_FALSE(defaults().boolForKey(QStringLiteral("kEstaSincronizando")));
    // The byte rows show the totals the listeners reported.
    ASSERT_GT(screen->recibidos(), 0);
    // Polled, because the label may lag behind the listeners' total. The sent total is compared
    // straight afterwards, without a wait of its own.
    ASSERT_TRUE(kittest::waitFor(
        [&] { return screen->labelRecibidos()->text() == ZSincContadores::textoBytes(screen->recibidos()); }, 30000));
    EXPECT_EQ(screen->labelEnviados()->text(), ZSincContadores::textoBytes(screen->enviados()));
    // Below 1000 there is no separator to look for: 999 reads "999 B", while 1000 would read
    // "1.000 B".
    if (screen->recibidos() >= 1000) {
        EXPECT_TRUE(screen->labelRecibidos()->text().contains(QLatin1Char('.')))
            << screen->labelRecibidos()->text().toStdString();
    }
    EXPECT_EQ(kit::ViewAnimation::alpha(screen->botonSincronizacion()), 0.0) << "hidden until the screen is opened again";
    EXPECT_EQ(kit::ViewAnimation::alpha(screen->barraProgreso()), 0.0);
    saveScreenshot(*host.view(), QStringLiteral("resincronizacion_completada"));

    // Last in the case, since the labels and button checked above belong to the screen that goes
    // away here.
    ASSERT_TRUE(kittest::waitFor([&] { return !host.presentedViewController(); }, 5000)) << "the screen closes itself";
}

TEST_F(SincronizacionScreen, AFailedMarketingPackageFailsTheRunAndKeepsTheScreenOpen) {
    // The marketing package was never subscribed: the server refuses its synchronization.
    initialSync({device->mirvo, device->joq});
    // One second before the current time, so the run finds an earlier one already recorded. The
    // value is kept to check at the end that the failure left it untouched.
    const double earlierToday = mobile::secondsSinceEpoch(mobile::Clock::current().now()) - 1;
    set(QStringLiteral("kLastAllSync"), earlierToday);
    services->status = 105;
    // Set before the press. At "diaria" the synchronizing flag is on and replay is off, so the
    // screen can be examined in the middle of its package phase.
    services->holdAt("diaria");
    open();
    EXPECT_EQ(detail(0, 1), QStringLiteral("0 %")) << "no signal while disconnected";

    // Sent directly instead of through `press()`, which waits for the end of the run: with the
    // gate closed that wait could only time out.
    screen->botonSincronizacion()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    ASSERT_TRUE(kittest::waitFor([&] { return services->isGated(); }, 30000));
    EXPECT_TRUE(screen->sincronizando());
    EXPECT_FALSE(screen->botonSincronizacion()->isEnabled());
    EXPECT_EQ(kit::ViewAnimation::alpha(screen->barraProgreso()), 1.0);
    EXPECT_TRUE(screen->indicadorActividad()->isAnimating());
    saveScreenshot(*host.view(), QStringLiteral("resincronizacion_en_curso"));
    screen->cerrarVista();
    // Gives a dismissal the chance to take effect, so the check below would notice one that had
    // merely been queued.
    QCoreApplication::processEvents();
    EXPECT_EQ(host.presentedViewController(), screen.data()) << "no closing while the packages synchronize";
    services->release();
    ASSERT_TRUE(kittest::waitFor([&] { return !screen->enCurso(); }, 30000));
    QCoreApplication::processEvents();

    EXPECT_EQ(screen->texto()->text(), QStringLiteral("Se ha producido un error al sincronizar"));
    // Disconnected: no pending-operation step; the flag and the replay switch come back after the failure.
    EXPECT_EQ(services->recorded(), (std::vector<std::string>{"sincronizando", "asyncOff", "diaria", "asyncOn", "sincronizado"}));
    EXPECT_EQ(delegado->calls, (std::vector<std::string>{"boton", "completada:error"}));
    EXPECT_FALSE(synchronizedGroup("SyncGrpPdvData")) << "the main package rests on the marketing one";
    EXPECT_TRUE(synchronizedGroup("SyncGrpMaestros")) << "the back-end client package still synchronizes";
    EXPECT_EQ(stored(QStringLiteral("kLastAllSync")).toDouble(), earlierToday) << "a failed run is not recorded";
    EXPECT_EQ(device->handler->count("replay"), 0u) << "not the first run of the day: no resets";
    // Hidden and enabled at once: the button is given back its enabled state, but its opacity
    // stays at 0 after a failure as it does after a success.
    EXPECT_EQ(kit::ViewAnimation::alpha(screen->botonSincronizacion()), 0.0);
    EXPECT_TRUE(screen->botonSincronizacion()->isEnabled());
    saveScreenshot(*host.view(), QStringLiteral("resincronizacion_fallida"));

    // The same call that was refused during the package phase now closes the screen, because the
    // run has ended.
    screen->cerrarVista();
    ASSERT_TRUE(kittest::waitFor([&] { return !host.presentedViewController(); }, 5000));
}

TEST_F(SincronizacionScreen, ClosedBeforeThePackagesTheRunStillEndsAndTellsTheDelegate) {
    initialSync({device->mirvo, device->cmkt, device->joq});
    set(QStringLiteral("kLastAllSync"), mobile::secondsSinceEpoch(mobile::Clock::current().now()) - 1);
    // Holds the run at its question about pending operations, before the packages. The screen may
    // still be closed there, unlike at "diaria".
    services->holdAt("pendientes");
    open();
    screen->botonSincronizacion()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    ASSERT_TRUE(kittest::waitFor([&] { return services->isGated(); }, 30000));
    EXPECT_FALSE(screen->sincronizando());
    screen->cerrarVista();
    // The QPointer turns null only when the screen object has been destroyed, which says more than
    // that it is no longer presented.
    ASSERT_TRUE(kittest::waitFor([&] { return screen.isNull(); }, 5000)) << "closing is allowed before the packages run";

    services->release();
    // With the screen gone there is no `enCurso()` to ask, so the end is recognized by the two
    // calls a successful run makes to its delegate: the completion and the refresh of the home
    // elements.
    ASSERT_TRUE(kittest::waitFor([&] { return delegado->calls.size() == 2; }, 30000));
    EXPECT_EQ(delegado->calls, (std::vector<std::string>{"completada:ok", "portada"}));
    EXPECT_TRUE(synchronizedGroup("SyncGrpPdvData"));
}

TEST_F(SincronizacionScreen, TheShellOpensItAnsweringTheHomePane) {
    SupportScreens::install();
    ShellScreens& screens = ShellScreens::shared();
    ASSERT_TRUE(screens.resyncScreen);
    // Owned by the test, because nothing presents it. The null argument stands for a home pane
    // that does not exist.
    std::unique_ptr<kit::ViewController> opened(screens.resyncScreen(nullptr));
    auto* resync = dynamic_cast<ZSincronizacion*>(opened.get());
    ASSERT_TRUE(resync);
    ASSERT_TRUE(resync->delegado());
    resync->delegado()->sincronizacionCompletada(true);  // the home pane is gone: nothing to tell
    // The registry is shared by the whole process; without this the installed screens would remain
    // for later tests.
    screens.reset();
}

}  // namespace

namespace {

// The run without widgets or server: scripted services and packages, the view's changes recorded in order.
struct Guion : ZSincronizacionServicios {
    int connectionStatus() override { return status; }
    bool checkNetwork() override { return network; }
    // The comma operator records the question and then returns the answer, so the list shows which
    // questions were asked even when the answer is no.
    bool JOQhasPendingOperations() override { return add("JOQ?"), joqPending; }
    void submitPendingOperationForJOQ() override { add("submitJOQ"); }
    bool MV01hasPendingOperations() override { return add("MV01?"), mv01Pending; }
    // Recorded before it throws, so a failed attempt still appears in `calls`, and whatever should
    // not follow it can be seen to be missing.
    void submitPendingOperationForMV01() override {
        add("submitMV01");
        if (submitFails) throw std::runtime_error("sin respuesta");
    }
    void reiniciarGruposPendientes() override { add("reiniciarGrupos"); }
    void tieneSincronizacionesPendientes() override { add("gruposPendientes"); }
    void estadoSincronizacion(bool) override {}
    bool sincronizacionDiaria() override { return false; }
    void desactivarAsync() override {}
    void activarAsync() override {}
    // Each package has a name and work that does nothing, so the package phase succeeds without a
    // server. Only JOQ00 gets a name of its own.
    ResincronizacionPaquetes::Paquete paquete(PackageDatabase p, std::weak_ptr<ZSincListenerDelegado>) override {
        return {p == PackageDatabase::JOQ00 ? "JOQ" : "X", {}, [] {}};
    }
    void add(std::string c) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(c));
    }
    int status = 103;
    bool network = true, joqPending = false, mv01Pending = false, submitFails = false;
    std::mutex mutex;
    std::vector<std::string> calls;
};

// Keeps changes of every kind in one list, so their relative order can be checked. It has no lock:
// the tests read it after joining the run's thread.
struct VistaGrabada : ZSincronizacionVista {
    void habilitarBoton(bool on) override { changes.push_back(on ? "boton on" : "boton off"); }
    void mostrarTexto(const QString& t) override { changes.push_back(t.toStdString()); }
    void animarIndicador(bool on) override { changes.push_back(on ? "indicador on" : "indicador off"); }
    void mostrarBarra(bool on) override { changes.push_back(on ? "barra on" : "barra off"); }
    void cerrarTrasExito() override { changes.push_back("cerrar"); }
    void mostrarRechazos(const QString& resumen) override { changes.push_back(resumen.toStdString()); }
    void finalizarBoton() override { changes.push_back("fin boton"); }
    std::vector<std::string> changes;
};

TEST(SincronizacionPendientes, SubmittedOnlyConnectedAndWithNetwork) {
    struct Case {
        const char* name;
        int status;
        bool network, joq, mv01, fails;
        std::vector<std::string> calls;
        bool error;
    };
    // An empty list means that not even the questions were asked: connection and network are
    // checked first. In the last row JOQ answers no, MV01 answers yes and its submission throws,
    // so the list stops at "submitMV01" and the groups are not restarted.
    const Case cases[] = {
        {"both pending", 103, true, true, true, false, {"JOQ?", "submitJOQ", "MV01?", "submitMV01", "reiniciarGrupos"}, false},
        {"nothing pending: the saved groups go", 103, true, false, false, false, {"JOQ?", "MV01?", "gruposPendientes"}, false},
        {"disconnected", 105, true, true, true, false, {}, false},
        {"client not started", 0, true, true, true, false, {}, false},
        {"no network", 103, false, true, true, false, {}, false},
        {"the submission raises", 103, true, false, true, true, {"JOQ?", "MV01?", "submitMV01"}, true},
    };
    for (const Case& c : cases) {
        Guion s;
        s.status = c.status;
        s.network = c.network;
        s.joqPending = c.joq;
        s.mv01Pending = c.mv01;
        s.submitFails = c.fails;
        apptest::LogCapture log;
        // Called directly on the test's thread, since this step needs no view. The exception does
        // not escape: it is logged and returned as true.
        EXPECT_EQ(ZSincronizacionProceso::enviarOperacionesPendientes(s), c.error) << c.name;
        EXPECT_EQ(s.calls, c.calls) << c.name;
        EXPECT_EQ(log.contains("Error al enviar operaciones"), c.error) << c.name;
        if (c.error) {
            EXPECT_TRUE(log.contains("ERROR sin respuesta")) << c.name;
        }
    }
}

// A run records its time: in a user-defaults store of the test's own.
class SincronizacionProceso : public apptest::SettingsTest {};

TEST_F(SincronizacionProceso, AFailedSubmissionIsShownAndTheRunGoesOn) {
    // The run's pause goes by this clock, so the three seconds pass in virtual time and show up as
    // 1773140400 + 3 = 1773140403.
    auto clock = std::make_shared<mobile::VirtualClock>(mobile::fromSecondsSinceEpoch(1773140400));
    mobile::Clock::setCurrent(clock);
    auto guion = std::make_shared<Guion>();
    guion->mv01Pending = true;
    guion->submitFails = true;
    auto vista = std::make_shared<VistaGrabada>();
    auto delegado = std::make_shared<Delegado>();
    ZSincronizacionProceso proceso(guion, vista, delegado, {});
    ZSincronizacionProceso::Resultado r;
    // On a thread of its own, because the run needs the main thread to keep turning, which
    // `waitFor` does. `r` is written there and read only after the join.
    std::thread run([&] { r = proceso.ejecutar(); });
    ASSERT_TRUE(kittest::waitFor([&] { return !proceso.enCurso() && delegado->calls.size() == 2; }, 30000));
    run.join();
    QCoreApplication::processEvents();
    mobile::Clock::setCurrent(nullptr);

    EXPECT_TRUE(r.errorOperaciones);
    EXPECT_FALSE(r.paquetes.fallo) << "the packages synchronized all the same";
    // The recorded time is the one after the pause: 1773140403, not the 1773140400 at which the
    // run began.
    EXPECT_EQ(stored(QStringLiteral("kLastAllSync")).toDouble(), 1773140403.0);
    EXPECT_EQ(mobile::secondsSinceEpoch(clock->now()), 1773140403.0) << "the message stays three seconds";
    // The spinner stops after the error message and starts again with the bar for the packages.
    // "cerrar" still comes, so the failed submission does not keep the screen open: the packages
    // decide that. "fin boton" ends the list.
    EXPECT_EQ(vista->changes, (std::vector<std::string>{"boton off", "Obteniendo operaciones pendientes ...", "barra off",
                                                        "No se han podido enviar las operaciones pendientes ...", "indicador off",
                                                        "indicador on", "barra on", "Sincronización Completada", "cerrar",
                                                        "indicador off", "barra off", "fin boton"}));
}

}  // namespace

namespace {

// The running state a resynchronization sets at its start, per outcome: every piece is back when it ends.
struct GuionConEstado : Guion {
    // These replace the no-ops of the base with the current state instead of a list of calls,
    // since only the state left at the end matters here.
    void estadoSincronizacion(bool on) override { sincronizando = on; }
    void desactivarAsync() override { asincrona = false; }
    void activarAsync() override { asincrona = true; }
    ResincronizacionPaquetes::Paquete paquete(PackageDatabase p, std::weak_ptr<ZSincListenerDelegado>) override {
        // Copied, so the work does not depend on this object when it runs later. `paqueteFalla`
        // must therefore be set before the run asks for its packages.
        const bool falla = paqueteFalla;
        return {p == PackageDatabase::JOQ00 ? "JOQ" : "X", {}, [falla] {
                    if (falla) throw std::runtime_error("sin respuesta");
                }};
    }
    // Atomic because the run's thread writes them and the test reads them. They start in the state
    // of rest, the one they must be back in at the end.
    std::atomic<bool> sincronizando{false}, asincrona{true};
    bool paqueteFalla = false;
};

// Throws from the completion only, a call that comes when the packages are already done.
struct DelegadoQueFalla : ZSincronizacionDelegado {
    void sincronizacionCompletada(bool) override {
        if (falla) throw std::runtime_error("la pantalla ya no está");
    }
    void actualizarEstadoBotonSincronizacion() override {}
    void actualizarElementosPortada() override {}
    bool falla = false;
};

TEST_F(SincronizacionProceso, EveryOutcomeClearsEveryRunningState) {
    const struct {
        const char* name;
        bool submitFails, packageFails, delegateFails;
    } outcomes[] = {
        {"success", false, false, false},
        {"refused submission", true, false, false},
        {"failed package", false, true, false},
        {"delegate raises", false, false, true},
    };
    auto clock = std::make_shared<mobile::VirtualClock>(mobile::fromSecondsSinceEpoch(1773140400));
    mobile::Clock::setCurrent(clock);
    for (const auto& o : outcomes) {
        SCOPED_TRACE(o.name);
        auto guion = std::make_shared<GuionConEstado>();
        // Pending in all four outcomes, so the submission step takes place in each and
        // `submitFails` alone decides how it ends.
        guion->mv01Pending = true;
        guion->submitFails = o.submitFails;
        guion->paqueteFalla = o.packageFails;
        auto vista = std::make_shared<VistaGrabada>();
        auto delegado = std::make_shared<DelegadoQueFalla>();
        delegado->falla = o.delegateFails;
        ZSincronizacionProceso proceso(guion, vista, delegado, {});
        bool raised = false;
        std::atomic<bool> ended{false};
        std::thread run([&] {
            // An exception leaving a std::thread's function would terminate the whole test
            // program, so it is caught and noted here. `ended` is set on both paths; otherwise a
            // delegate that raises would leave the main thread waiting for its full 30 seconds.
            try {
                proceso.ejecutar();
            } catch (const std::exception&) {
                raised = true;
            }
            ended = true;
        });
        // The run waits for the main thread: the loop runs until it has ended.
        EXPECT_TRUE(kittest::waitFor([&] { return ended.load(); }, 30000));
        run.join();
        QCoreApplication::processEvents();
        // Only the delegate's exception comes out of `ejecutar()`. A refused submission or a
        // failed package is dealt with inside the run.
        EXPECT_EQ(raised, o.delegateFails);
        EXPECT_FALSE(proceso.enCurso());
        EXPECT_FALSE(proceso.sincronizando());
        EXPECT_FALSE(guion->sincronizando.load()) << "kEstaSincronizando";
        EXPECT_TRUE(guion->asincrona.load()) << "asynchronous replay";
        ASSERT_FALSE(vista->changes.empty());
        // The button is finished last in every outcome, even when the delegate raises, so the view
        // is not left as it was during the run.
        EXPECT_EQ(vista->changes.back(), "fin boton");
    }
    // The current clock belongs to the whole process; with null the virtual one is no longer in
    // force for the tests that follow.
    mobile::Clock::setCurrent(nullptr);
}

}  // namespace
