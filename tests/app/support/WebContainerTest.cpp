// The web container end to end against the stand-in over HTTPS: each page type shows the fields it sent,
// the UI5 pages sign in with basic authentication and keep their query on a second appearance, a refused
// credential ends the load, the credential never leaves the server's host, and failures are reported once.
#include "app/AppTestSupport.h"
#include "app/WebScreens.h"
#include "app/shell/ShellScreens.h"
#include "app/support/StandInWeb.h"
#include "app/support/WebTestSupport.h"
#include "app/web/WebAddresses.h"
#include "app/web/ZContenedorWeb.h"
#include "kit/Window.h"
#include "kit/controls/Button.h"

#include <QWidget>

namespace {

using webtest::field;

// An owner that offers the notices and counts the one the container sends when it leaves.
struct Closing : CuadroDeMandoDelegate, CuadroDeMandoNotices {
    // Goes up by one per cancelarCuadroMando and by nothing else, since the other callbacks are
    // empty; a value of 1 therefore means one leaving notice, not one notice of any kind.
    int calls = 0;
    void activarCuadroMando() override {}
    void cancelarCuadroMando() override { ++calls; }
    bool cuadroMando() const override { return false; }
    void metodoDelegadoAAEE() override {}
    void metodoDelegadoCommTerms() override {}
    void metodoDelegadoCommTermsMain() override {}
    void metodoDelegadoActividades() override {}
    void metodoDelegadoInfGeneral() override {}
    void metodoDelegadoDistribuidor() override {}
    void metodoDelegadoInformacionVentas() override {}
    void metodoDelegadoInstalacionesBarril() override {}
    void metodoDelegadoInstalaciones() override {}
    void metodoDelegadoCondiciones() override {}
    void metodoDelegadoDistribuidorMarca() override {}
    void metodoDelegadoInformacionSalidas() override {}
    void metodoDelegadoInformacionVentasPorCliente() override {}
    void metodoDelegadoCuentasResultado() override {}
};

// Fixture that pairs one server for the whole suite with one container per test. SetUp points the
// settings at that server, open() puts a container on screen, loaded() waits for it, and TearDown
// takes it off again, so a test has no need to clean up the container it leaves open.
class WebContainerTest : public apptest::SettingsTest {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so without a working engine none of the settings below
        // are written and the test body does not run. googletest still calls TearDown, which then
        // finds no container.
        if (!webtest::engineStarts()) GTEST_SKIP() << "the web engine cannot render here";
        apptest::SettingsTest::SetUp();
        set(QStringLiteral("supservername"), server.serverName());
        set(QStringLiteral("ldap_user"), QString::fromStdString(webtest::kUser));
        set(QStringLiteral("ldap_pass"), QString::fromStdString(webtest::kPassword));
        // The server outlives a single test, so requests recorded earlier would spoil checks such
        // as received().empty() and the count of answers with status 200.
        server.web->clearReceived();
        kit::AlertTestHook::reset();
    }
    void TearDown() override {
        // The container has to get its leaving transition while it still exists, hence before the
        // reset. The pointer is null when a test opened nothing, as in the shell tests, which hold
        // their page themselves.
        if (container) disappear();
        container.reset();
        webtest::dismissAlerts();
        apptest::SettingsTest::TearDown();
    }

    // Takes ownership of the container, sizes and shows its view, then runs the appearance pair. A
    // container held before is destroyed by the assignment, so a caller lets it disappear first;
    // the returned pointer is valid until the next open() or reset.
    ZContenedorWeb* open(std::unique_ptr<ZContenedorWeb> c) {
        container = std::move(c);
        container->view()->resize(1024, 768);
        container->view()->show();
        container->beginAppearanceTransition(true, false);
        container->endAppearanceTransition();
        return container.get();
    }
    // Sends the leaving transition but keeps the object, which is what lets appearAgain() bring
    // the very same container back with its address and settings.
    void disappear() {
        container->beginAppearanceTransition(false, false);
        container->endAppearanceTransition();
    }
    void appearAgain() {
        container->beginAppearanceTransition(true, false);
        container->endAppearanceTransition();
    }
    // Waits for both the container's own flag and the web view to come to rest. True means the
    // load is over, not that it went well: it also holds after a refused credential, so callers
    // check alerts or fields as well.
    bool loaded() {
        return webtest::waitUntil([&] { return !container->cargandoVista() && !container->contenedor()->isLoading(); });
    }

    // Runs once before the first test. Whatever is changed on this server stays changed for the
    // tests that follow, so a test that delays its answers has to put the delay back to zero.
    static void SetUpTestSuite() { shared = new webtest::StandInWeb(); }
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
    }

    static inline webtest::StandInWeb* shared = nullptr;
    // googletest builds the fixture object after SetUpTestSuite, so the pointer is already set
    // when this reference is bound for a test.
    webtest::StandInWeb& server = *shared;
    std::unique_ptr<ZContenedorWeb> container;
};

TEST_F(WebContainerTest, FormPagesPostTheirFieldsOverHttps) {
    const QString servlet = WebAddresses::ldapServlet();
    // Shows that the address is built from the server name stored in SetUp, with its port, before
    // any page is loaded from it.
    ASSERT_TRUE(servlet.startsWith(QStringLiteral("https://127.0.0.1:")));
    struct Case {
        const char* name;
        // A factory, not a finished container: the container of a case is made when its turn
        // comes, after the one before it has been told to disappear.
        std::function<std::unique_ptr<ZContenedorWeb>()> make;
        // A selection of fields, not the whole form. A field left out here is simply not looked
        // at; the order and the full body are compared in the request tests.
        std::map<QString, QString> shown;
    };
    const std::vector<Case> cases = {
        {"new point of sale",
         [&] { return ZContenedorWeb::initConURL(servlet, 0); },
         {{"appAction", "loginTablet"}, {"userid", "USR1"}, {"password", "ok"}}},
        {"installed base",
         [&] {
             // The "&" and the space must survive the round trip. Sent as P%261 and Z+01 they come
             // back as "P&1" and "Z 01"; with a bare "&" the idpdv value would end at "P".
             return ZContenedorWeb::initConURL(servlet, 1, QStringLiteral("P&1"), QStringLiteral("Z 01"), QStringLiteral("C1"),
                                               QStringLiteral("O1"));
         },
         {{"appAction", "loginIDB"},
          {"idpdv", "P&1"},
          {"motivo", "Z 01"},
          {"clienteJOQ", "C1"},
          {"orgventas", "O1"},
          {"sincrouser", "USR1"},
          {"password", "ok"}}},
        {"sales report",
         [&] {
             // The missing last text is expected back as an empty orgventa. This form carries the
             // password as pwd, where the other forms name it password.
             return ZContenedorWeb::initConURL(WebAddresses::salesReportServlet(), QStringLiteral("informeventas"),
                                               QStringLiteral("C1"), std::nullopt, 1);
         },
         {{"accion", "informeventas"}, {"codigo", "C1"}, {"orgventa", ""}, {"pwd", "ok"}, {"sincrouser", "USR1"}}},
        {"visits",
         [&] { return ZContenedorWeb::initConURL(servlet, 3, QStringLiteral("D1"), std::nullopt); },
         {{"appAction", "accesoComun"}, {"from", "nui/visitas.html"}, {"pdv", "D1"}, {"sincrouser", "USR1"}, {"password", "ok"}}},
        {"actions",
         [&] { return ZContenedorWeb::initConURL(servlet, 4, QStringLiteral("P1"), std::nullopt); },
         {{"from", "nui/accionesProm.html"}, {"userType", "GC"}, {"appType", "JOQ"}, {"password", "ok"}}},
        {"self-evaluations",
         [&] { return ZContenedorWeb::initConURL(servlet, 5, QStringLiteral("P1"), std::nullopt); },
         {{"from", "nui/autoevaluaciones.html"}, {"pdv", "P1"}, {"password", "ok"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On the first pass there is nothing to leave; from the second on, the previous page gets
        // its leaving transition before open() destroys it.
        if (container) disappear();
        auto* page = open(c.make());
        ASSERT_TRUE(loaded());
        EXPECT_TRUE(webtest::alerts().isEmpty());
        EXPECT_FALSE(page->barraCargandoVisible());
        for (const auto& [name, value] : c.shown) EXPECT_EQ(field(page->contenedor(), name), value) << name.toStdString();
        // An ASSERT, because back() on an empty record would be undefined. The record is not
        // cleared between cases, so the line below looks at the latest request.
        ASSERT_FALSE(server.web->received().empty());
        EXPECT_EQ(server.web->received().back().user, "USR1");
    }
}

// Two appearances of one container must request the same address. A query added again to an
// address that already has it would show as a second sap-client.
TEST_F(WebContainerTest, UI5PageSignsInAndKeepsItsQueryOnASecondAppearance) {
    auto* page = open(ZContenedorWeb::initConURL(WebAddresses::segmentationPage(), 7, QStringLiteral("P 1"), std::nullopt));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(webtest::domText(page->contenedor(), QStringLiteral("document.getElementById('usuario').textContent")),
              QStringLiteral("USR1"));
    EXPECT_EQ(field(page->contenedor(), QStringLiteral("pdv")), QStringLiteral("P 1"));
    EXPECT_EQ(field(page->contenedor(), QStringLiteral("sap-client")), QStringLiteral("002"));
    // Taken after the first load, when the query is already part of the address, so it can serve
    // as the expected value for the second appearance.
    const QString first = page->url();
    EXPECT_EQ(first.count(QStringLiteral("sap-client")), 1);

    disappear();
    appearAgain();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(page->url(), first) << "the query is added to the page address once";
    EXPECT_EQ(field(page->contenedor(), QStringLiteral("pdv")), QStringLiteral("P 1"));
    // Requests answered with another status, such as a challenge for credentials, are left out of
    // the sum. Two answers with 200 stand for one page per appearance.
    int answered = 0;
    for (const auto& r : server.web->received()) answered += r.status == 200 ? 1 : 0;
    EXPECT_EQ(answered, 2);
    EXPECT_TRUE(webtest::alerts().isEmpty());
}

TEST_F(WebContainerTest, ARefusedCredentialEndsTheLoadWithItsAlert) {
    set(QStringLiteral("ldap_pass"), QStringLiteral("otra"));
    auto* page = open(ZContenedorWeb::initConURL(WebAddresses::workflowPage(), 6));
    // Waits for the alert and not for the end of the load, because the alert is the outcome under
    // test; the end of the load is checked further down.
    ASSERT_TRUE(webtest::waitUntil([&] { return !webtest::alerts().isEmpty(); })) << "the challenge must not hang";
    const auto shown = webtest::alerts();
    // An ASSERT, since the lines below index the first alert. Exactly one is expected, so a
    // refused credential must not also be reported as a failed load.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title(), QStringLiteral("Error Message"));
    EXPECT_EQ(shown[0].message(), QStringLiteral("Invalid credentails"));
    EXPECT_EQ(shown[0].buttonTitleAtIndex(0), QStringLiteral("OK"));
    EXPECT_TRUE(loaded());
    EXPECT_FALSE(page->barraCargandoVisible());
    // Other statuses are accepted, as a challenge may be answered more than once; what must not
    // appear is a page that was handed out.
    for (const auto& r : server.web->received()) EXPECT_NE(r.status, 200);
}

TEST_F(WebContainerTest, TheCredentialNeverLeavesTheServersHost) {
    apptest::LogCapture log;
    auto* page = open(ZContenedorWeb::initConURL(WebAddresses::workflowPage(), 6));
    ASSERT_TRUE(loaded());
    const QUrl start = page->contenedor()->url();
    // Baseline for the blocked navigation. The other name leads to the same server and port, so a
    // request that got through would be recorded here and raise this number.
    const std::size_t before = server.web->received().size();

    // The same server under another name is another host.
    const QString elsewhere =
        QStringLiteral("https://localhost:%1/sap/bc/ui5_ui5/sap/zcrm_segment/index.html").arg(server.service->port());
    // The closing 'ok' gives the script a plain text as its result, whatever becomes of the
    // assignment before it.
    webtest::domText(page->contenedor(), QStringLiteral("window.location.href='%1';'ok'").arg(elsewhere));
    // A refused navigation has no end to wait for, so a fixed time is given in which a wrongly
    // allowed one could change the address or reach the server.
    webtest::spin(1500);
    EXPECT_EQ(page->contenedor()->url(), start);
    EXPECT_EQ(server.web->received().size(), before);
    EXPECT_TRUE(log.contains("navegación fuera del servidor bloqueada: https://localhost"));
    EXPECT_TRUE(webtest::alerts().isEmpty()) << "a refused navigation is no failure of the page";

    // Pages of the same server open as usual.
    const QString same = WebAddresses::segmentationPage() + QStringLiteral("?pdv=P2");
    webtest::domText(page->contenedor(), QStringLiteral("window.location.href='%1';'ok'").arg(same));
    // The address is awaited first: straight after the script the old page is still at rest, and
    // loaded() could return true before the new navigation has begun.
    ASSERT_TRUE(
        webtest::waitUntil([&] { return page->contenedor()->url().path().endsWith(QStringLiteral("zcrm_segment/index.html")); }));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(field(page->contenedor(), QStringLiteral("pdv")), QStringLiteral("P2"));
}

TEST_F(WebContainerTest, TheConfiguredServerLoadsWithoutCertificateErrorsAndAnotherCertificateIsRefused) {
    // An authority's certificate would vouch for any chain that merely carries it: it is never taken as a server's.
    const QStringList pins = WebTrust::serverKeyPins();
    // Both halves count: the call reports false, and the list of pins is the same as before, so a
    // refused file leaves nothing behind.
    EXPECT_FALSE(WebTrust::addServerCertificatesFromFile(QString::fromStdString(webtest::processTls().caCert.string())));
    EXPECT_EQ(WebTrust::serverKeyPins(), pins);

    // Finds certificate trouble in the captured error output by any one of three texts. The last
    // is the one the refusal at the end of this test is expected to write.
    const auto certificateTrouble = [](const QString& log) {
        return log.contains(QStringLiteral("cert_verify")) || log.contains(QStringLiteral("handshake failed")) ||
               log.contains(QStringLiteral("Certificado no válido"));
    };
    {
        // The inner block ends this capture before the second one starts, so the output of the
        // accepted server and that of the refused one stay apart.
        webtest::StderrCapture err;
        auto* page = open(ZContenedorWeb::initConURL(WebAddresses::ldapServlet(), 0));
        ASSERT_TRUE(loaded());
        EXPECT_EQ(field(page->contenedor(), QStringLiteral("appAction")), QStringLiteral("loginTablet"));
        disappear();
        // The container is gone before the text is read, so messages written while it leaves and
        // is destroyed are judged too.
        container.reset();
        const QString log = err.text();
        EXPECT_FALSE(certificateTrouble(log)) << log.toStdString();
    }
    // A server with a certificate the device was never given: refused, nothing reaches it.
    webtest::StandInWeb other(webtest::StandInWeb::Identity::Own);
    set(QStringLiteral("supservername"), other.serverName());
    webtest::StderrCapture err;
    // The address is built now, after supservername was changed, and therefore names the second
    // server.
    open(ZContenedorWeb::initConURL(WebAddresses::ldapServlet(), 0));
    ASSERT_TRUE(webtest::waitUntil([&] { return !webtest::alerts().isEmpty(); }));
    // The certificate is judged during the TLS handshake, before any HTTP request is sent, so a
    // refused server has nothing to record.
    EXPECT_TRUE(other.web->received().empty());
    EXPECT_TRUE(err.text().contains(QStringLiteral("Certificado no válido")));
}

TEST_F(WebContainerTest, AFailedLoadStopsTheBarAndIsReportedOnce) {
    // Nothing is expected to listen on port 1 of the loopback address, so the connection itself
    // fails and no certificate or credential plays a part.
    auto* page = open(ZContenedorWeb::initConURL(QStringLiteral("https://127.0.0.1:1/rozeduzura/ldap/Ldap_servlet"), 0));
    ASSERT_TRUE(webtest::waitUntil([&] { return !webtest::alerts().isEmpty(); }));
    const auto shown = webtest::alerts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title(), QStringLiteral("Error"));
    // The fixed beginning alone is compared; what follows is the description of the error, which
    // depends on the engine and the system.
    EXPECT_TRUE(shown[0].message().startsWith(QStringLiteral("Se ha producido un error al obtener el recurso: Error: ")))
        << shown[0].message().toStdString();
    EXPECT_EQ(shown[0].buttonTitleAtIndex(0), QStringLiteral("Aceptar"));
    EXPECT_FALSE(page->cargandoVista());
    EXPECT_FALSE(page->barraCargandoVisible());
}

TEST_F(WebContainerTest, AnAddressThatIsNotHttpsIsNeverLoaded) {
    // Host, port and path are those of the running server, so the scheme is the one thing that can
    // stop this load.
    const QString plain = QStringLiteral("http://") + server.serverName() + WebAddresses::kLdapServletPath;
    auto* page = open(ZContenedorWeb::initConURL(plain, 0));
    ASSERT_TRUE(webtest::waitUntil([&] { return !webtest::alerts().isEmpty(); }));
    EXPECT_EQ(webtest::alerts()[0].message(),
              QStringLiteral("Se ha producido un error al obtener el recurso: Error: ") + ZContenedorWeb::kDireccionNoSegura);
    // The alert may come before a stray request would arrive; the extra half second gives such a
    // request time to be recorded.
    webtest::spin(500);
    EXPECT_TRUE(server.web->received().empty());
    EXPECT_FALSE(page->contenedor()->isLoading());

    // Type 2 has no page: nothing is loaded and nothing is said.
    disappear();
    // The alert of the first half must go, or the check for no alerts below would fail on it.
    webtest::dismissAlerts();
    open(ZContenedorWeb::initConURL(WebAddresses::ldapServlet(), 2));
    webtest::spin(300);
    EXPECT_TRUE(webtest::alerts().isEmpty());
    EXPECT_TRUE(server.web->received().empty());
}

TEST_F(WebContainerTest, LeavingDuringALoadSaysNothingAndTellsTheDashboard) {
    // Holds the answer back for 1.5 seconds, so that the page can be left while its load is still
    // under way.
    server.service->setResponseDelay(std::chrono::milliseconds(1500));
    Closing dashboard;
    auto* page = open(ZContenedorWeb::initConURL(WebAddresses::ldapServlet(), 0));
    page->setDelegate(&dashboard);
    // Without this wait the page might be left before its load had begun, and the test would prove
    // nothing about an interrupted one.
    ASSERT_TRUE(webtest::waitUntil([&] { return page->contenedor()->isLoading(); }));
    disappear();
    // Longer than the 1.5 seconds of delay, so the late answer has had time to come in before
    // silence is checked.
    webtest::spin(2000);
    server.service->setResponseDelay(std::chrono::milliseconds(0));
    EXPECT_TRUE(webtest::alerts().isEmpty());
    EXPECT_EQ(dashboard.calls, 1);

    // Set before the second appearance; the count staying at 1 instead of reaching 2 shows that
    // this leaving sent no notice.
    page->setACM(true);
    appearAgain();
    ASSERT_TRUE(loaded());
    disappear();
    EXPECT_EQ(dashboard.calls, 1) << "with aCM the dashboard is not told";
}

TEST_F(WebContainerTest, TheShellOpensTheContainerForItsPages) {
    // Fills the hooks of the shared ShellScreens, through which the shell gets its pages and
    // addresses; they are checked as set before being called.
    WebScreens::install();
    ShellScreens& screens = ShellScreens::shared();
    ASSERT_TRUE(screens.webPage && screens.workflowAddress && screens.newPdvAddress);
    EXPECT_EQ(screens.workflowAddress(), server.https(WebAddresses::kWorkflowPath));
    EXPECT_EQ(screens.newPdvAddress(), server.https(WebAddresses::kLdapServletPath));
    std::unique_ptr<kit::ViewController> page(screens.webPage(screens.workflowAddress(), 6));
    auto* web = dynamic_cast<ZContenedorWeb*>(page.get());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->tipoAplicacion(), 6);
    // The page has not appeared yet, so its address is still the bare one; the query seen in the
    // sign-in test is not there at this point.
    EXPECT_EQ(web->url(), screens.workflowAddress());
    EXPECT_EQ(web->bFrame(), QRect(0, 20, 1024, 728));  // ends at the presented screen's bottom edge
    // The hooks live in a shared object, so they are emptied again for the tests that follow.
    screens.reset();
}

// Shown over the window, a page fills it the way the tablet is held, its "Salir" at the window's right edge: held
// upright it is not left at its landscape x of 870, past the 768 points of the window.
TEST_F(WebContainerTest, APageOverTheWindowFillsItHeldEitherWay) {
    // The orientation is held for the whole program. A destructor puts it back even when an ASSERT
    // returns from the middle of the loop.
    struct Restore {
        ~Restore() { kit::Window::setDeviceOrientation(kit::InterfaceOrientation::LandscapeRight); }
    } restore;
    WebScreens::install();
    ShellScreens& screens = ShellScreens::shared();
    for (const auto orientation : {kit::InterfaceOrientation::LandscapeRight, kit::InterfaceOrientation::Portrait}) {
        SCOPED_TRACE(static_cast<int>(orientation));
        // Comes before the window is built, so the window and the page presented on it are laid
        // out for this orientation from the start.
        kit::Window::setDeviceOrientation(orientation);
        kit::Window window;
        auto* root = new kit::ViewController;
        window.setRootViewController(root);
        window.show();
        auto* page = dynamic_cast<ZContenedorWeb*>(screens.webPage(screens.workflowAddress(), 6));
        ASSERT_TRUE(page);
        root->presentViewController(page, false);
        const QRect area = window.contentArea()->rect();
        // Mapping the button's own origin into the content area gives both rectangles the same
        // coordinates, whatever views lie in between.
        const QRect salir(page->botonSalir()->mapTo(window.contentArea(), QPoint(0, 0)), page->botonSalir()->size());
        // Worked through: 1024 - 154 = 870 in landscape and 768 - 154 = 614 upright. With a width
        // of 150 the button ends 4 points before the right edge either way.
        EXPECT_EQ(salir, QRect(area.width() - 154, 25, 150, 30));
        const QRect web(page->contenedor()->mapTo(window.contentArea(), QPoint(0, 0)), page->contenedor()->size());
        EXPECT_EQ(web.width(), area.width());
        // Together with the equal width this fixes the left edge at 0: a page as wide as the area
        // but shifted sideways would not be contained in it.
        EXPECT_TRUE(area.contains(web));
        page->dismissViewController(false);
        webtest::dismissAlerts();
    }
    screens.reset();
}

}  // namespace
