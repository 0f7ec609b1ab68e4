#pragma once
// What a screen says when the row it is open on has left the device: that it went and, when the user was writing
// something for it, that what they wrote was not sent, quoted whole so that it does not vanish with the screen.
#include <QString>
#include <QStringList>

class QWidget;

namespace GoneNotice {

// `gone` says what went; `unsent` holds what the user typed for it and nothing has kept (empty texts are left out).
QString message(const QString& gone, const QStringList& unsent);
// The alert that says it, with the single button "Aceptar".
void show(const QString& title, const QString& gone, const QStringList& unsent);
// What the user typed into the fields under `view` that show a read (ReadField) and that nothing saved: the texts
// that differ from what was read.
QStringList unsentIn(const QWidget* view);

}  // namespace GoneNotice
