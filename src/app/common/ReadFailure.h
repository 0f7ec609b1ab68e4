#pragma once
// What a screen does when its read fails: by default "Error de lectura" where its rows would be (a row over the top
// of its first table, or of its whole view), until a later read is shown; a screen may give its own text, or tell
// the user itself in the handlers it gives its model's onFailed.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class ReadFailure {
public:
    static inline const QString kErrorDeLectura = QStringLiteral("Error de lectura");
    // The notice's object name, for whoever looks for it on screen.
    static inline const QString kNoticeName = QStringLiteral("readFailureNotice");

    // The shared default, or the screen's own text in its place.
    static ReadFailure shown(QString text = kErrorDeLectura);
    // Over the view `where` answers when the read fails (a panel whose rows are not in its first table).
    static ReadFailure shownOver(std::function<QWidget*()> where, QString text = kErrorDeLectura);
    // The screen's own onFailed handlers tell the user (an alert, a notice of its own). A model given no such
    // handler falls back to the shared notice: a failure is never silent.
    static ReadFailure toldByScreen();

    // The read of `owner`'s model failed; `screenTells` when the screen gave onFailed handlers.
    void failed(QObject* owner, bool screenTells);
    // A read was shown: the notice this policy put up goes.
    void cleared();

private:
    ReadFailure() = default;
    QWidget* target(QObject* owner) const;

    QString text_ = kErrorDeLectura;
    std::function<QWidget*()> where_;
    bool toldByScreen_ = false;
    QPointer<QWidget> notice_;
};
