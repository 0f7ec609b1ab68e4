/*
 * Shows a fixed-size tablet screen as a widget: a black status strip with the time, and below it a
 * content area filled by the root controller's view. The orientation is shared by the whole
 * process, and setting it lays out each live window again. The list of live windows is kept in
 * order of showing, which is how keyWindow() finds the latest one. Showing and hiding also drive
 * the root controller's appearance calls and start or end the clock's chain of timers.
 */
#include "kit/Window.h"

#include "foundation/Dates.h"
#include "foundation/Timer.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/ViewController.h"

#include <QList>
#include <QPainter>
#include <QShowEvent>
#include <QTime>

#include <chrono>

namespace kit {

namespace {
InterfaceOrientation g_statusBarOrientation = InterfaceOrientation::LandscapeRight;
// Setting the device orientation also sets the status bar's, but not the other way round, so the
// two can differ.
InterfaceOrientation g_deviceOrientation = InterfaceOrientation::LandscapeRight;

// The order matters: a window joins at the end when built and moves back to the end when shown.
QList<QPointer<Window>>& liveWindows() {
    static QList<QPointer<Window>> list;
    return list;
}
}  // namespace

Window::Window(QWidget* parent) : QWidget(parent), content_(new QWidget(this)) {
    setWindowTitle(QStringLiteral("Mirvoda"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    content_->setAutoFillBackground(true);
    QPalette contentPal = content_->palette();
    contentPal.setColor(QPalette::Window, Qt::white);
    content_->setPalette(contentPal);
    layoutContent();
    liveWindows().append(this);
}

Window::~Window() {
    // The QPointer still points at this window while its destructor runs, so the entry is taken
    // out by hand.
    liveWindows().removeAll(this);
    liveWindows().removeAll(nullptr);
}

InterfaceOrientation Window::statusBarOrientation() { return g_statusBarOrientation; }

void Window::setStatusBarOrientation(InterfaceOrientation orientation) {
    // Stored before the loop because layoutContent() reads it back through screenSize().
    g_statusBarOrientation = orientation;
    for (const auto& w : liveWindows())
        if (w) w->layoutContent();
}

InterfaceOrientation Window::deviceOrientation() { return g_deviceOrientation; }

void Window::setDeviceOrientation(InterfaceOrientation orientation) {
    g_deviceOrientation = orientation;
    setStatusBarOrientation(orientation);
}

// Although called on one window, this turns all of them; the device orientation stays as it was.
void Window::setLandscape(bool landscape) {
    setStatusBarOrientation(landscape ? InterfaceOrientation::LandscapeRight : InterfaceOrientation::Portrait);
}

Window* Window::keyWindow() {
    // Dropping dead entries first lets the loop below dereference without checking.
    liveWindows().removeAll(nullptr);
    for (int i = liveWindows().size() - 1; i >= 0; --i)
        if (liveWindows()[i]->isVisible()) return liveWindows()[i];
    return liveWindows().isEmpty() ? nullptr : liveWindows().last().data();
}

QSize Window::screenSize() { return screenSize(g_statusBarOrientation); }

QSize Window::screenSize(InterfaceOrientation orientation) {
    return kit::isLandscape(orientation) ? QSize(kWidth, kHeight) : QSize(kHeight, kWidth);
}

void Window::layoutContent() {
    const QSize size = screenSize();
    const int w = size.width();
    const int h = size.height();
    setFixedSize(w, h);
    // Landscape gives the content a frame of 1024x748 at y = 20, portrait one of 768x1004.
    Autoresizing::setFrame(content_, QRect(0, kStatusStripHeight, w, h - kStatusStripHeight));
}

ViewController* Window::rootViewController() const { return root_; }

// The old controller gets its disappearance calls around the removal of its view, the new one its
// appearance calls around the insertion. In a hidden window neither is called; showEvent() does it
// later for the root of that moment. Null leaves the content area empty.
void Window::setRootViewController(ViewController* controller) {
    if (controller == root_) return;
    const bool onScreen = isVisible();
    QPointer<ViewController> old = root_;
    if (old) {
        if (onScreen) old->beginAppearanceTransition(false, false);
        // A view that has since been moved to another parent is left where it is.
        if (QWidget* v = old->viewIfLoaded(); v && v->parentWidget() == content_) {
            v->hide();
            v->setParent(nullptr);
        }
        if (onScreen) old->endAppearanceTransition();
    }
    root_ = controller;
    if (controller) {
        controller->setParent(this);
        if (onScreen) controller->beginAppearanceTransition(true, false);
        QWidget* v = controller->view();
        v->setParent(content_);
        Autoresizing::setFrame(v, content_->rect());
        Autoresizing::setMask(v, Autoresizing::kFlexibleSize);
        // Needed because changing a widget's parent hides it.
        v->show();
        // Kept at the bottom so that alerts and other children of the content area stay above the
        // new screen.
        v->lower();
        if (onScreen) controller->endAppearanceTransition();
    }
    // Deleted later, since the old controller's own code may be what called this, and only if
    // nobody else has adopted it.
    if (old && old->parent() == this) old->deleteLater();
}

void Window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    liveWindows().removeAll(this);
    liveWindows().append(this);
    // A new run number disarms a tick left from an earlier showing, so two timer chains never run
    // side by side.
    ++clockRun_;
    tickClock();
    // Spontaneous events come from the window system, such as a restore after minimizing, and do
    // not count as the screen appearing.
    if (!event->spontaneous() && root_) {
        root_->beginAppearanceTransition(true, false);
        root_->endAppearanceTransition();
    }
}

void Window::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    ++clockRun_;
    if (!event->spontaneous() && root_) {
        root_->beginAppearanceTransition(false, false);
        root_->endAppearanceTransition();
    }
}

void Window::tickClock() {
    const QDateTime now = foundation::currentDate();
    const QString text = now.toString(QStringLiteral("HH:mm"));
    if (text != statusTime_) {
        statusTime_ = text;
        update(0, 0, width(), kStatusStripHeight);
    }
    const QTime t = now.time();
    // At 10:15:42.300 this is 60000 - 42300 = 17700 ms; on the exact minute it is a full 60000,
    // never zero.
    const auto untilNextMinute = std::chrono::milliseconds(60000 - (t.second() * 1000 + t.msec()));
    foundation::Timer::singleShot(untilNextMinute, this, [this, run = clockRun_] {
        if (run == clockRun_) tickClock();
    });
}

void Window::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(0, 0, width(), kStatusStripHeight, Qt::black);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, width(), kStatusStripHeight), Qt::AlignCenter, statusTime_);
}

}  // namespace kit
