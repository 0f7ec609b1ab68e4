#pragma once
// Holds back the windows' repaints while it lives and repaints each window it held once when it ends, with all
// that changed meanwhile. Running queued work goes round the event loop many times, and every round in which
// something changed repainted the whole window, a picture nothing looks at until the work is done.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace testsupport {

class HeldRepaints : public QObject {
public:
    HeldRepaints() { QCoreApplication::instance()->installEventFilter(this); }
    ~HeldRepaints() override {
        QCoreApplication::instance()->removeEventFilter(this);
        for (const QPointer<QWidget>& window : held_) {
            if (!window) continue;
            // Delivered past the filters: a settle that holds repaints around this one must not hold it back again.
            QEvent request(QEvent::UpdateRequest);
            static_cast<QObject*>(window.data())->event(&request);
        }
    }
    HeldRepaints(const HeldRepaints&) = delete;
    HeldRepaints& operator=(const HeldRepaints&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::UpdateRequest || !watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow()) return false;
        // The window's repaint manager asks once until it has been served: one held request stands for them all.
        for (const QPointer<QWidget>& w : held_)
            if (w == window) return true;
        held_.emplace_back(window);
        return true;
    }

private:
    std::vector<QPointer<QWidget>> held_;
};

}  // namespace testsupport
