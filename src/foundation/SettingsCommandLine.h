#pragma once
#include "foundation/DeviceSettings.h"

#include <QString>
#include <QStringList>

#include <iosfwd>

namespace foundation {

// Device settings given when the application is started: "--set key=value" for a plain setting and
// "--set-secret key" for a secret one, whose value is read from a line of standard input so that it never
// appears in the process list or the shell history.
class SettingsCommandLine {
public:
    // Checks every option before writing any; answers the error text (empty when all were applied). Error texts
    // name keys, never values.
    static QString apply(DeviceSettings& settings, const QStringList& plainSettings, const QStringList& secretKeys,
                         std::istream& input);

    // One line without its line ending; input echo is off while reading from a terminal.
    static bool readSecretLine(std::istream& input, QString& value);
};

}  // namespace foundation
