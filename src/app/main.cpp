#include "app/ApplicationScreens.h"
#include "app/config/VaultIdentity.h"
#include "app/startup/LaunchOptions.h"
#include "app/startup/TERVALON_RODEDEAppDelegate.h"
#include "app/startup/VaultKeyAhead.h"
#include "app/startup/WorkKeys.h"
#include "app/web/WebTrust.h"
#include "foundation/DataFolder.h"
#include "foundation/SettingsCommandLine.h"
#include "foundation/UserDefaults.h"
#include "kit/Application.h"
#include "kit/Window.h"
#if MIRVODA_WITH_WEB
#include "app/web/WebViewTrust.h"
#include "kit/web/WebView.h"
#endif
#include "mobile/core/CoreDumps.h"
#include "mobile/db/StatementGuard.h"
#include "mobile/log/Logger.h"
#include "mobile/vault/KeyDerivation.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

int main(int argc, char* argv[]) {
    // The vault's password, the database keys and the user's credentials live in this process's memory.
    mobile::disableCoreDumps();
#if MIRVODA_WITH_WEB
    // The web engine reads its process settings before the application object exists.
    kit::WebView::configureProcessEnvironment();
#endif
    kit::Application application(argc, argv);
    // A statement a screen runs here freezes the window: the log names it and where it came from.
    mobile::statementguard::guardThread(std::this_thread::get_id(), mobile::statementguard::Reaction::Log);
    QApplication::setApplicationName(QStringLiteral("mirvoda"));

    const LaunchOptions options = LaunchOptions::parse(QApplication::arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(options.error));
        return 2;
    }

    // The vault's key is derived in a helper process: while a derivation maps and fills its memory here, every
    // thread of this process that maps memory waits for it, the window's first of all.
    const std::filesystem::path keyHelper =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / mobile::KeyDerivation::kHelperName;
    if (::access(keyHelper.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "No se encuentra %s: sin él no se puede derivar la clave del almacén\n", keyHelper.c_str());
        return 2;
    }
    mobile::KeyDerivation::useHelper(keyHelper);

    foundation::initDataFolder(options.dataDir);
    mobile::Logger::shared().setLogFile(
        (QDir(foundation::dataFolder()).filePath(QStringLiteral("logs/mirvoda.log"))).toStdString());

    WorkKeys::install();
    // A first start's longest wait before its first request is the new vault's key: derived from here on, while the
    // command line's settings are stored and the window and the start-up screen are built. It needs only the data
    // folder and its key folder.
    TERVALON_RODEDEAppDelegate::Environment environment;
    environment.launchVaultKey = std::make_shared<VaultKeyAhead>(std::string(kMessagingVaultIdentifier), environment.vaultLimits);

    auto defaults = foundation::UserDefaults::standardShared();
    defaults->setBool(false, QStringLiteral("UIUseLegacyUI"));
    const QString refused = foundation::SettingsCommandLine::apply(defaults->deviceSettings(), options.plainSettings,
                                                                   options.secretSettingKeys, std::cin);
    if (!refused.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(refused));
        return 2;
    }

    ApplicationScreens::install();

    // The stand-in server's own authority, for the requests of the process and the web pages.
    const QString serverAuthority = QDir(foundation::dataFolder()).filePath(QStringLiteral("server-ca.pem"));
    if (QFileInfo::exists(serverAuthority) && !WebTrust::addAuthoritiesFromFile(serverAuthority))
        MLOG_WARN("No hay certificados en %@", serverAuthority.toStdString());
    // And the server's own certificate, which the web pages take without the engine first reporting it unknown.
    const QString serverCertificate = QDir(foundation::dataFolder()).filePath(QStringLiteral("server-cert.pem"));
    if (QFileInfo::exists(serverCertificate) && !WebTrust::addServerCertificatesFromFile(serverCertificate))
        MLOG_WARN("No hay certificados en %@", serverCertificate.toStdString());
#if MIRVODA_WITH_WEB
    WebViewTrust::pinServers();
#endif

    // The window shows the start-up screen until the start-up sequence puts the shell in its place.
    kit::Window window;
    if (options.portrait) environment.launchOrientation = kit::InterfaceOrientation::Portrait;
    TERVALON_RODEDEAppDelegate delegate(window, std::move(environment));
    delegate.didFinishLaunchingWithOptions();

    // The screenshot shows the shell a moment after it replaced the start-up screen; a start-up that never gets
    // there is pictured as it stands when the application leaves.
    bool screenshotSaved = false;
    auto saveScreenshot = [&window, &screenshotSaved, path = options.screenshotPath] {
        if (path.isEmpty() || screenshotSaved) return;
        screenshotSaved = true;
        if (!window.grab().save(path)) MLOG_ERROR("No se pudo guardar la captura en %@", path.toStdString());
    };
    QTimer shellWatch;
    if (!options.screenshotPath.isEmpty()) {
        QObject::connect(&shellWatch, &QTimer::timeout, &window, [&] {
            if (!delegate.shellShown()) return;
            shellWatch.stop();
            QTimer::singleShot(1000, &window, saveScreenshot);
        });
        shellWatch.start(250);
    }
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &window, saveScreenshot);
    // A headless run that never reached the shell says so in its exit status.
    if (options.quitAfterSeconds)
        QTimer::singleShot(*options.quitAfterSeconds * 1000, &application,
                           [&delegate] { QCoreApplication::exit(delegate.shellShown() ? EXIT_SUCCESS : EXIT_FAILURE); });
    const int status = application.exec();
    defaults->synchronize();
    if (delegate.startupRunning()) {
        // A start-up still waiting on the server would hold the exit for as long as its wait lasts.
        MLOG_WARN("Saliendo con el inicio de la aplicación en curso");
        std::_Exit(status);
    }
    return status;
}
