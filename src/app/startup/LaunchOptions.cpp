/*
 * Turns the argument list into a LaunchOptions in one pass from left to right that ends at the
 * first error. A caller has to check `error` first, as the fields filled before the bad argument
 * keep their values.
 */
#include "app/startup/LaunchOptions.h"

LaunchOptions LaunchOptions::parse(const QStringList& arguments) {
    LaunchOptions options;
    // Starts at 1 because the first argument is the program's name.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        // Takes the next argument whatever it looks like and moves `i` past it: "--data-dir
        // --portrait" sets dataDir to "--portrait" and leaves portrait false.
        auto value = [&]() -> QString {
            if (i + 1 >= arguments.size()) {
                options.error = QStringLiteral("falta el valor de %1").arg(arg);
                return {};
            }
            return arguments.at(++i);
        };
        if (arg == QLatin1String("--data-dir")) {
            options.dataDir = value();
        } else if (arg == QLatin1String("--screenshot")) {
            options.screenshotPath = value();
        } else if (arg == QLatin1String("--quit-after")) {
            bool ok = false;
            int seconds = value().toInt(&ok);
            // A missing value arrives here as an empty string that fails to convert; the error
            // check below keeps the message value() has already set.
            if (ok && seconds >= 0)
                options.quitAfterSeconds = seconds;
            else if (options.error.isEmpty())
                options.error = QStringLiteral("--quit-after espera segundos");
        } else if (arg == QLatin1String("--portrait")) {
            options.portrait = true;
        } else if (arg == QLatin1String("--set")) {
            QString kv = value();
            if (!kv.contains(QLatin1Char('=')) && options.error.isEmpty())
                options.error = QStringLiteral("--set espera clave=valor");
            else
                options.plainSettings << kv;
        } else if (arg == QLatin1String("--set-secret")) {
            options.secretSettingKeys << value();
        } else if (!arg.startsWith(QLatin1String("-platform")) && !arg.startsWith(QLatin1String("-qwindow"))) {
            // Qt's own switches, such as -platform, are matched by prefix and passed over before
            // this point.
            if (options.error.isEmpty()) options.error = QStringLiteral("opción desconocida: %1").arg(arg);
        }
        if (!options.error.isEmpty()) break;
    }
    return options;
}
