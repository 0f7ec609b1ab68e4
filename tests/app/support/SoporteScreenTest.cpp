// The support screen: its menu and note, the pending count arriving from a background thread, the restart
// offered only with the number of operations it discards (and only through the confirmation), and the
// recovery that needs the server connection. The restart counts every unsent change the packages hold.
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVORESELLER.h"
#include "SUP_MIRVORESELLER_COMMENTS.h"
#include "app/AppTestSupport.h"
#include "app/SupportScreens.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/ZUIButton.h"
#include "app/shell/AppServices.h"
#include "app/shell/ShellScreens.h"
#include "app/support/ZSoporte.h"
#include "app/support/ZSoporteTextos.h"
#include "foundation/Dispatch.h"
#include "kit/KitInput.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controls/ActivityIndicatorView.h"
#include "kit/table/TableViewCell.h"
#include "support/PackageDb.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMap>

#include <condition_variable>
#include <mutex>

namespace {

// Counts pending operations only once released (the given count, or the packages' own count when none is given);
// reports the connection status it is given.
class GatedServices : public AppServices {
public:
    std::optional<std::int64_t> obtenerOperacionesPendientes() override {
        std::unique_lock lock(mutex);
        cv.wait(lock, [&] { return released; });
        return count ? count : AppServices::obtenerOperacionesPendientes();
    }
    int connectionStatus() const override { return status; }
    std::optional<QString> applicationSetting(const QString& name) const override {
        return settings.contains(name) ? std::optional(settings.value(name)) : std::nullopt;
    }
    void release() {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        cv.notify_all();
    }
    std::mutex mutex;
    std::condition_variable cv;
    bool released = false;
    std::optional<std::int64_t> count = 3;
    int status = 0;
    QMap<QString, QString> settings;
};

struct Restart : ZSoporteDelegado {
    int calls = 0;
    void reiniciarAplicacion() override { ++calls; }
};

class SoporteScreen : public apptest::SettingsTest {
protected:
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        services = std::make_shared<GatedServices>();
        services->settings.insert(ZSoporteTextos::kTelefonoKey, QStringLiteral("912 345 678"));
        AppServices::install(services);
        kit::AlertTestHook::reset();
        open();
    }
    // The screen asks for its count as it loads, on the databases bound then: a test that makes its own opens
    // the screen again afterwards.
    void open() {
        screen = std::make_unique<ZSoporte>();
        screen->setDelegado(restart);
        screen->view()->resize(540, 620);
        screen->view()->show();
    }
    void TearDown() override {
        services->release();
        foundation::waitForBackgroundThreads(std::chrono::seconds(10));
        screen.reset();
        for (auto& a : alerts()) kit::AlertTestHook::tap(a, 0);
        AppServices::install(nullptr);
        apptest::SettingsTest::TearDown();
    }

    static QList<kit::AlertView> alerts() {
        kit::AlertTestHook::processEvents();
        return kit::AlertTestHook::visibleAlerts();
    }
    QString detail(kit::TableView* table, int section, int row) {
        QCoreApplication::processEvents();
        kit::TableViewCell* cell = table->cellForRowAtIndexPath(kit::IndexPath::forRow(row, section));
        return cell ? cell->detailTextLabel()->text() : QStringLiteral("(sin celda)");
    }

    std::shared_ptr<GatedServices> services;
    std::shared_ptr<Restart> restart = std::make_shared<Restart>();
    std::unique_ptr<ZSoporte> screen;
};

TEST_F(SoporteScreen, MenuAndNote) {
    EXPECT_EQ(screen->tituloCabecera(), QStringLiteral("Soporte"));
    EXPECT_EQ(screen->numberOfRowsInSection(screen->contenedor(), 0), 1) << "ordinary builds offer the restart only";
    EXPECT_TRUE(screen->labelCIS()->text().endsWith(QStringLiteral("contacta con el CIS \n en el habitual 912 345 678.")));
    EXPECT_FALSE(screen->reinicio());
}

TEST_F(SoporteScreen, TheNoteGivesTheServersNumberElseTheDefault) {
    const struct {
        std::optional<QString> setting;
        QString ending;
    } cases[] = {
        {QStringLiteral("913 000 111"), QStringLiteral("en el habitual 913 000 111.")},
        {std::nullopt, QStringLiteral("en el habitual 900 100 200.")},
        {QStringLiteral("  "), QStringLiteral("en el habitual 900 100 200.")},
    };
    for (const auto& c : cases) {
        services->settings.clear();
        if (c.setting) services->settings.insert(ZSoporteTextos::kTelefonoKey, *c.setting);
        ZSoporte opened;
        opened.view();
        ASSERT_NE(opened.labelCIS(), nullptr);
        EXPECT_TRUE(opened.labelCIS()->text().endsWith(c.ending)) << opened.labelCIS()->text().toStdString();
    }
}

TEST_F(SoporteScreen, RestartWaitsForTheCountAndSaysWhatItDiscards) {
    screen->didSelectRowAtIndexPath(screen->contenedor(), kit::IndexPath::forRow(0, 0));
    ASSERT_TRUE(screen->reinicio());
    EXPECT_TRUE(screen->reinicio()->isVisible());
    EXPECT_FALSE(screen->contenedor()->isVisible());
    EXPECT_FALSE(screen->labelCIS()->isVisible());
    EXPECT_EQ(screen->tituloCabecera(), QStringLiteral("Soporte - Reinicio Aplicación"));
    EXPECT_EQ(detail(screen->reinicio(), 0, 1), QStringLiteral("Calculando ..."));

    // Before the count: no restart, only the request to wait.
    screen->mostrarConfirmacion();
    auto shown = alerts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title(), QStringLiteral("Aviso"));
    kit::AlertTestHook::tap(shown[0], 0);
    EXPECT_EQ(restart->calls, 0);

    services->release();
    ASSERT_TRUE(kittest::waitFor([&] { return screen->operacionesPendientes() == 3; }));
    EXPECT_EQ(detail(screen->reinicio(), 0, 1), QStringLiteral("3"));

    screen->mostrarConfirmacion();
    shown = alerts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title(), QStringLiteral("Importante"));
    EXPECT_TRUE(shown[0].message().endsWith(QStringLiteral("Se perderán 3 operaciones pendientes.")));
    kit::AlertTestHook::tap(shown[0], 0);  // "Cancelar"
    kit::AlertTestHook::processEvents();
    EXPECT_EQ(restart->calls, 0);

    screen->mostrarConfirmacion();
    shown = alerts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].buttonTitleAtIndex(1), QStringLiteral("Aceptar"));
    kit::AlertTestHook::tap(shown[0], 1);
    kit::AlertTestHook::processEvents();
    EXPECT_EQ(restart->calls, 1);
}

// A distributor's comment waits to be sent: the count of kinds leaves it out, as the status panel does, but the
// restart would delete it and says so.
TEST_F(SoporteScreen, RestartCountsEveryUnsentChangeThePackagesHold) {
    // Bound to this thread only: the count on the worker must read the database of the screen that asked.
    auto mirvo = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path());
    const auto dist = testsupport::deliverRow<SUP_MIRVORESELLER>(mirvo.db, 50, [](SUP_MIRVORESELLER& r) {
        r.setRESLLER_NUM("D1");
        r.setNAME(std::string("Bebidas del Sur"));
    });
    auto line = SUP_MIRVORESELLER_COMMENTS::new_();
    line->setRESELLER1(dist);
    line->setBP_NUMBER("D1");
    line->setIND("00");
    line->UPSERT_RESELLER_COMMENT("Descarga por la puerta trasera");
    services->count = 0;
    open();

    screen->didSelectRowAtIndexPath(screen->contenedor(), kit::IndexPath::forRow(0, 0));
    services->release();
    ASSERT_TRUE(kittest::waitFor([&] { return screen->operacionesPendientes() >= 0; }));
    EXPECT_EQ(screen->operacionesPendientes(), 0);
    EXPECT_EQ(detail(screen->reinicio(), 0, 1), QStringLiteral("0"));
    screen->mostrarConfirmacion();
    const auto shown = alerts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].message().endsWith(ZSoporteTextos::kSeraPerdidaSinEnviar)) << shown[0].message().toStdString();
    kit::AlertTestHook::tap(shown[0], 0);
    EXPECT_EQ(restart->calls, 0);

    foundation::waitForBackgroundThreads(std::chrono::seconds(10));
    mirvo.close();
}

// A distributor changed and its comment wait: two rows, one operation. The sheet shows the number the status panel
// behind it shows, counted by the same kinds.
TEST_F(SoporteScreen, TheSheetCountsThePendingOperationsAsTheStatusPanelDoes) {
    auto mirvo = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path());
    const auto dist = testsupport::deliverRow<SUP_MIRVORESELLER>(mirvo.db, 50, [](SUP_MIRVORESELLER& r) {
        r.setRESLLER_NUM("D1");
        r.setNAME(std::string("Bebidas del Sur"));
    });
    dist->setNAME(std::string("Bebidas del Sur y Norte"));
    dist->update();
    auto line = SUP_MIRVORESELLER_COMMENTS::new_();
    line->setRESELLER1(dist);
    line->setBP_NUMBER("D1");
    line->setIND("00");
    line->UPSERT_RESELLER_COMMENT("Descarga por la puerta trasera");
    services->count = std::nullopt;
    open();

    screen->didSelectRowAtIndexPath(screen->contenedor(), kit::IndexPath::forRow(0, 0));
    services->release();
    ASSERT_TRUE(kittest::waitFor([&] { return screen->operacionesPendientes() >= 0; }));
    std::int64_t panel = 0;
    PackageDataWorker::run(screen.get(), "del recuento del panel", [&panel, services = services] {
        for (const auto& kind : services->obtenerOperacionesPendientesPorTipo().value_or(std::vector<PendingKindCount>{}))
            panel += kind.count;
        return std::function<void()>([] {});
    });
    foundation::waitForBackgroundThreads(std::chrono::seconds(10));
    EXPECT_EQ(panel, 1);
    EXPECT_EQ(screen->operacionesPendientes(), panel);
    EXPECT_EQ(detail(screen->reinicio(), 0, 1), QString::number(panel));
    screen->mostrarConfirmacion();
    const auto shown = alerts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].message().endsWith(QStringLiteral("Se perderá 1 operación pendiente.")))
        << shown[0].message().toStdString();
    kit::AlertTestHook::tap(shown[0], 0);

    foundation::waitForBackgroundThreads(std::chrono::seconds(10));
    mirvo.close();
}

// The page of pending operations that never decrease: only the restart does something here. Copying and recovering
// the pending operations are not built, so their steps say so, offer no button, start no spinner, and the copy's
// count does not read as being counted for ever.
TEST_F(SoporteScreen, EachStepsRowsDescribeTheirStepAndOnlyTheRestartActs) {
    services->release();
    services->status = AppServices::kStatusConnected;
    foundation::waitForBackgroundThreads(std::chrono::seconds(10));
    screen->crearSoporteOperacionesPendientes();
    kit::TableView* page = screen->operaciones();
    ASSERT_EQ(screen->numberOfSections(page), 4);
    EXPECT_EQ(detail(page, 0, 0), ZSoporte::kNoDisponible);
    const struct {
        int section;
        QString text;
        bool available;
    } steps[] = {
        {1, QStringLiteral("1) Copiar"), false},
        {2, QStringLiteral("2) Reiniciar"), true},
        {3, QStringLiteral("3) Recuperar"), false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.section);
        std::unique_ptr<kit::TableViewCell> text(screen->cellForRowAtIndexPath(page, kit::IndexPath::forRow(0, step.section)));
        EXPECT_TRUE(text->textLabel()->text().startsWith(step.text)) << text->textLabel()->text().toStdString();
        std::unique_ptr<kit::TableViewCell> action(screen->cellForRowAtIndexPath(page, kit::IndexPath::forRow(1, step.section)));
        EXPECT_EQ(action->contentView()->findChildren<ZUIButton*>().size(), step.available ? 1 : 0);
        EXPECT_TRUE(action->contentView()->findChildren<kit::ActivityIndicatorView*>().isEmpty());
        EXPECT_EQ(action->detailTextLabel()->text(), step.available ? QString() : ZSoporte::kNoDisponible);
        screen->didSelectRowAtIndexPath(page, kit::IndexPath::forRow(1, step.section));
        const auto shown = alerts();
        EXPECT_EQ(shown.size(), step.available ? 1 : 0) << "the restart asks first; the others do nothing";
        for (const auto& a : shown) kit::AlertTestHook::tap(a, 0);
        // Nothing on the page turned into work in progress.
        std::unique_ptr<kit::TableViewCell> after(screen->cellForRowAtIndexPath(page, kit::IndexPath::forRow(1, step.section)));
        EXPECT_TRUE(after->contentView()->findChildren<kit::ActivityIndicatorView*>().isEmpty());
    }
    EXPECT_EQ(restart->calls, 0) << "the restart waits for its confirmation";
}

TEST_F(SoporteScreen, TheShellOpensItAnswering) {
    SupportScreens::install();
    ShellScreens& screens = ShellScreens::shared();
    ASSERT_TRUE(screens.supportScreen);
    std::unique_ptr<kit::ViewController> opened(screens.supportScreen(nullptr));
    auto* support = dynamic_cast<ZSoporte*>(opened.get());
    ASSERT_TRUE(support);
    ASSERT_TRUE(support->delegado());
    support->delegado()->reiniciarAplicacion();  // the home pane is gone: nothing to restart through
    screens.reset();
}

}  // namespace
