#pragma once
// Routes input to gesture recognisers: an application event filter that turns the mouse into touch
// sequences for the recognisers of the widget under the pointer and of its ancestors (deepest first),
// resolves which recogniser wins, and cancels the touches of the view when one takes them over.
#include "kit/gesture/GestureRecognizer.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

class QMouseEvent;
class QWheelEvent;

namespace kit {

class GestureDispatcher : public QObject {
    Q_OBJECT
public:
    // The dispatcher of the running application, created on first use (null without an application).
    static GestureDispatcher* instance();
    static GestureDispatcher* existing();

    void registerRecognizer(GestureRecognizer* recognizer);
    void unregisterRecognizer(GestureRecognizer* recognizer);

    // A new touch sequence: recognisers that finished with the last one start again from Possible.
    void beginSequence();
    // Another recogniser of the running sequence has already recognised and the two may not run together.
    bool blocksRecognition(const GestureRecognizer* recognizer) const;
    // `recognizer` recognised: the others still undecided in the sequence fail, and the view's touches are
    // cancelled when it asks for that.
    void didRecognize(GestureRecognizer* recognizer);

    static bool simultaneous(GestureRecognizer* a, GestureRecognizer* b);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit GestureDispatcher(QObject* parent);
    bool handleMouse(QWidget* widget, QMouseEvent* event);
    bool handleWheel(QWidget* widget, QWheelEvent* event);
    // True (the event accepted) when the widget an event was sent to went away while the recognisers handled it.
    static bool endsDelivery(const QPointer<QWidget>& target, QEvent* event);
    void endPinches();
    void cancelTouchesInHitView();
    static bool controlOverrides(QWidget* hit, QWidget* owner, const GestureRecognizer* recognizer);

    QList<GestureRecognizer*> all_;
    bool active_ = false;
    bool touchesCancelled_ = false;
    QPointer<QWidget> hit_;
    QList<QPointer<GestureRecognizer>> session_;
    QList<QPointer<GestureRecognizer>> pinching_;
    bool sending_ = false;
    // Qt hands an ignored mouse event on to each parent; the copies share type, time and position.
    int lastType_ = 0;
    qint64 lastTimestamp_ = -1;
    QPointF lastPosition_;
};

}  // namespace kit
