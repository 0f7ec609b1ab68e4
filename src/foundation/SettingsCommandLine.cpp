/*
 * Turns start-up options into a list of setting changes and hands them over in one setValues()
 * call. Names and plain values are checked first, secrets are then read from the input, and only
 * after that is anything written, so a mistyped option neither prompts for a secret nor leaves
 * half of the settings changed.
 */
#include "foundation/SettingsCommandLine.h"

#include <termios.h>
#include <unistd.h>
#include <cstdio>
#include <iostream>
#include <string>

namespace foundation {

namespace {
namespace FILE_LOCAL {

QString keyList(bool secret) {
    QStringList keys;
    for (const QString& key : DeviceSettings::keys())
        if (DeviceSettings::isSecretKey(key) == secret) keys << key;
    return keys.join(QStringLiteral(", "));
}

// Turns terminal echo off for its lifetime when reading from the process's own terminal.
class EchoOff {
public:
    explicit EchoOff(const std::istream& input) {
        // Another stream, such as a string stream, or redirected input leaves the terminal
        // untouched.
        if (&input != &std::cin || !::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
        termios quiet = saved_;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        // TCSAFLUSH also drops what was typed before echo went off. If the call fails, the
        // destructor has nothing to restore.
        active_ = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff() {
        if (!active_) return;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
        // The user's Enter was not echoed, so the cursor is still on the prompt's line.
        std::fputc('\n', stderr);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;
    bool active() const { return active_; }

private:
    termios saved_{};
    bool active_ = false;
};

}  // namespace FILE_LOCAL
}  // namespace

// False only when no line could be read; a blank line gives true and an empty value, which apply()
// refuses itself.
bool SettingsCommandLine::readSecretLine(std::istream& input, QString& value) {
    std::string line;
    {
        FILE_LOCAL::EchoOff echoOff(input);
        if (!std::getline(input, line)) return false;
    }
    // getline() strips only the line feed, so input with CRLF endings still carries the carriage
    // return.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    value = QString::fromStdString(line);
    std::fill(line.begin(), line.end(), '\0');
    return true;
}

QString SettingsCommandLine::apply(DeviceSettings& settings, const QStringList& plainSettings, const QStringList& secretKeys,
                                   std::istream& input) {
    QList<std::pair<QString, QVariant>> changes;
    for (const QString& option : plainSettings) {
        const auto equals = option.indexOf(QLatin1Char('='));
        const QString key = option.left(equals).trimmed();
        // Covers a missing sign (-1) and an empty key (0). Only the first sign splits, so a=b=c
        // sets a to b=c.
        if (equals <= 0) return QStringLiteral("--set espera clave=valor");
        if (DeviceSettings::isSecretKey(key))
            return QStringLiteral(
                       "%1 es un ajuste secreto y no se admite en la línea de órdenes: use --set-secret %1 "
                       "y escriba el valor en la entrada estándar")
                .arg(key);
        if (!DeviceSettings::isDeviceKey(key))
            return QStringLiteral("ajuste desconocido: %1 (se admiten: %2)").arg(key, FILE_LOCAL::keyList(false));
        const QString value = option.mid(equals + 1);
        if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
            return QStringLiteral("el valor de %1 no puede tener saltos de línea").arg(key);
        changes.append({key, value});
    }
    for (const QString& key : secretKeys) {
        if (!DeviceSettings::isSecretKey(key))
            return QStringLiteral("--set-secret admite solo ajustes secretos (%1); para %2 use --set %2=valor")
                .arg(FILE_LOCAL::keyList(true), key);
    }
    for (const QString& key : secretKeys) {
        // The prompt goes to stderr, which keeps standard output free, and appears only when
        // someone is typing.
        if (::isatty(STDIN_FILENO) && &input == &std::cin) std::fprintf(stderr, "%s: ", qPrintable(key));
        QString value;
        // Each secret key takes one line, in the order the keys were given.
        if (!readSecretLine(input, value) || value.isEmpty())
            return QStringLiteral("no se leyó el valor de %1 en la entrada estándar").arg(key);
        changes.append({key, value});
    }
    // setValues() answers the name of the setting that failed, and an empty text stands for
    // success.
    if (const QString failed = settings.setValues(changes); !failed.isEmpty())
        return QStringLiteral("no se pudo guardar el ajuste %1").arg(failed);
    return {};
}

}  // namespace foundation
