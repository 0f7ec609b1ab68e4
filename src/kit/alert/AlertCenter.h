#pragma once
// The alerts on screen, on the main thread: the newest shown over the others, each answered once (by a tap,
// a dismissal in code or the test hook), its delegate called only while it lives.
#include "kit/alert/AlertView.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>

namespace kit {

class AlertWidget;

class AlertCenter : public QObject {
    Q_OBJECT
public:
    static AlertCenter& instance();

    void show(const AlertView& alert);
    // A tap on a button: the click call, then the dismissal calls.
    void tap(const AlertView& alert, int index);
    void dismiss(const AlertView& alert, int index, bool animated);
    // Redraws an alert on screen after its texts changed (main thread; ignored elsewhere).
    static void refresh(const AlertView& alert);

    QList<AlertView> visibleAlerts() const { return shown_; }
    QWidget* alertWidget() const;

    // Test answers: each shown alert takes the next queued answer, else the standing one.
    void answerNext(int index) { nextAnswers_.append(index); }
    void answerAll(int index) { allAnswer_ = index; }
    void clearAnswers();

private:
    AlertCenter() = default;
    void updateScreen();

    QList<AlertView> shown_;
    QList<int> nextAnswers_;
    std::optional<int> allAnswer_;
    QPointer<AlertWidget> widget_;
};

}  // namespace kit
