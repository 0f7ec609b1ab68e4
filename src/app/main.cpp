#include "app/common/SearchBarCustomBackground.h"
#include "app/common/ZImages.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/MainInterface.h"
#include "app/startup/LaunchOptions.h"
#include "app/support/SupportScreens.h"
#include "foundation/DataFolder.h"
#include "foundation/SettingsCommandLine.h"
#include "foundation/UserDefaults.h"
#include "kit/Window.h"
#if MIRVODA_WITH_WEB
#include "app/web/WebScreens.h"
#include "kit/web/WebView.h"
#endif
#include "mobile/log/Logger.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>
#include <iostream>

int main(int argc, char* argv[]) {
#if MIRVODA_WITH_WEB
    // The web engine reads its process settings before the application object exists.
    kit::WebView::configureProcessEnvironment();
#endif
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mirvoda"));

    const LaunchOptions options = LaunchOptions::parse(QApplication::arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(options.error));
        return 2;
    }

    foundation::initDataFolder(options.dataDir);
    mobile::Logger::shared().setLogFile((QDir(foundation::dataFolder()).filePath(QStringLiteral("logs/mirvoda.log"))).toStdString());

    auto defaults = foundation::UserDefaults::standardShared();
    defaults->setBool(false, QStringLiteral("UIUseLegacyUI"));
    const QString refused = foundation::SettingsCommandLine::apply(defaults->deviceSettings(), options.plainSettings,
                                                                   options.secretSettingKeys, std::cin);
    if (!refused.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(refused));
        return 2;
    }

    // Images must be registered before the first look-up, which caches a miss.
    ZImages::registerResources();
    SearchBarCustomBackground::install();
    SupportScreens::install();
#if MIRVODA_WITH_WEB
    WebScreens::install();
#endif

    kit::Window window;
    window.show();
    // The split view: menu column and home pane, with a fresh navigation history.
    ZSettingController::removeAllObjects();
    MainInterface shell;
    shell.install(window);

    if (!options.screenshotPath.isEmpty()) {
        QTimer::singleShot(1000, &window, [&window, path = options.screenshotPath] {
            if (!window.grab().save(path)) MLOG_ERROR("No se pudo guardar la captura en %@", path.toStdString());
        });
    }
    if (options.quitAfterSeconds) QTimer::singleShot(*options.quitAfterSeconds * 1000, &application, &QApplication::quit);
    const int status = application.exec();
    defaults->synchronize();
    return status;
}
