/*
 * Gathers the typed texts that differ from what was read, quotes them one to a line below the
 * message and shows the result in an alert.
 */
#include "app/common/GoneNotice.h"

#include "app/common/ButtonTexts.h"
#include "app/common/ReadField.h"
#include "kit/alert/AlertView.h"

#include <QWidget>

namespace GoneNotice {

// With nothing but blank texts the answer is `gone` alone, without the heading; the others are
// quoted untrimmed.
QString message(const QString& gone, const QStringList& unsent) {
    QStringList quoted;
    for (const QString& text : unsent)
        if (!text.trimmed().isEmpty()) quoted << QStringLiteral("\u00ab%1\u00bb").arg(text);
    if (quoted.isEmpty()) return gone;
    // Both values go in with one call, so a "%2" inside `gone` is not taken for a placeholder.
    return QStringLiteral("%1\n\nNo se ha enviado lo que estaba escribiendo:\n%2").arg(gone, quoted.join(QLatin1Char('\n')));
}

void show(const QString& title, const QString& gone, const QStringList& unsent) {
    kit::AlertView(title, message(gone, unsent), nullptr, ButtonTexts::kAceptar).show();
}

QStringList unsentIn(const QWidget* view) {
    QStringList out;
    if (!view) return out;
    for (const ReadField* field : view->findChildren<ReadField*>())
        if (field->changed()) out << field->text();
    return out;
}

}  // namespace GoneNotice
