/*
 * Renders the record as padded log text, printing each flag as 1 or 0 through two small lambdas,
 * after a heading line.
 */
#include "app/sync/ZPk.h"

QString ZPk::description() const {
    const QString indent(21, QLatin1Char(' '));
    auto line = [&](const QString& text) { return indent + text + QLatin1Char('\n'); };
    auto flag = [](bool on) { return QString::number(on ? 1 : 0); };
    // The closing indent has no line break after it, so the text ends in 21 spaces.
    return line(QStringLiteral("ZPk = ")) + line(QStringLiteral("Paquete = %1,").arg(pkName)) +
           line(QStringLiteral("isLogged = %1,").arg(flag(isLogged))) +
           line(QStringLiteral("isSubscribed = %1,").arg(flag(isSubscribed))) +
           line(QStringLiteral("isReset = %1,").arg(flag(isReset))) +
           line(QStringLiteral("isCompleted = %1,").arg(flag(isCompleted))) + indent;
}
