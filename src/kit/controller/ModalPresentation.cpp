/*
 * Puts a presented controller's view over a host widget and takes it off again, with a transition
 * drawn from snapshots when animated. show() builds a container over the host; the two sheet
 * styles get a framed sheet inside it, while for the others the container is itself the sheet.
 * placeView() then parents the view to the sheet, directly or through a scroller. hide() and the
 * destructor detach the view before deleting the container, because Qt deletes children along with
 * their parent. The widgets are held in QPointers, so one destroyed elsewhere reads as null.
 */
#include "kit/controller/ModalPresentation.h"

#include "kit/Window.h"
#include "kit/controller/Animation.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/Theme.h"
#include "kit/controller/TransitionOverlay.h"
#include "kit/controller/ViewTransition.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kit {

namespace {

// Covers the host: dims it for sheets and keeps taps from reaching the screen underneath.
class PresentationBackdrop : public QWidget {
public:
    // The host is this widget's parent, so without the attribute a mouse event left unaccepted
    // here or by a child would climb to it.
    PresentationBackdrop(QWidget* host, bool dim) : QWidget(host), dim_(dim) { setAttribute(Qt::WA_NoMousePropagation); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!dim_) return;
        QPainter p(this);
        p.fillRect(rect(), Theme::dimming());
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }

private:
    bool dim_;
};

// The frame of a sheet: the presented view fills it; corners are rounded.
class ModalSheetFrame : public QWidget {
public:
    explicit ModalSheetFrame(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

protected:
    void resizeEvent(QResizeEvent*) override {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 6, 6);
        // The mask also clips the child widgets, so the presented view gets the rounded corners
        // too. It is cut for one size and must be made again on each resize.
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
};

}  // namespace

// Both controllers must be non-null. The styles are copied now, so changing them on the controller
// later does not affect how this presentation is laid out or hidden.
ModalPresentation::ModalPresentation(ViewController* presented, ViewController* presenting)
    : presented_(presented),
      style_(presented->modalPresentationStyle()),
      transition_(presented->modalTransitionStyle()),
      host_(hostFor(presenting, presented->modalPresentationStyle())) {}

// Handles a presentation destroyed while still shown. The view is taken out first, or deleting the
// container would delete it under its controller; a view that has already moved elsewhere is left
// alone.
ModalPresentation::~ModalPresentation() {
    if (presented_ && presented_->viewIfLoaded() && container_ && container_->isAncestorOf(presented_->viewIfLoaded())) {
        presented_->viewIfLoaded()->hide();
        presented_->viewIfLoaded()->setParent(nullptr);
    }
    if (container_) delete container_.data();
}

// CurrentContext covers just the presenter's own view. The other styles cover the content area of
// a kit Window, or the whole top-level widget when it is of another class. Asking for view()
// rather than viewIfLoaded() makes sure there is a widget to start from.
QWidget* ModalPresentation::hostFor(ViewController* presenting, ModalPresentationStyle style) {
    QWidget* v = presenting->view();
    if (style == ModalPresentationStyle::CurrentContext) return v;
    QWidget* top = v->window();
    if (auto* w = qobject_cast<Window*>(top)) return w->contentArea();
    return top;
}

bool ModalPresentation::isSheet() const {
    return style_ == ModalPresentationStyle::FormSheet || style_ == ModalPresentationStyle::PageSheet;
}

bool ModalPresentation::coversPresenter() const { return !isSheet(); }

QRect ModalPresentation::sheetRect() const { return host_ ? sheetRectIn(host_->rect()) : QRect(); }

QRect ModalPresentation::sheetRectIn(const QRect& area) const {
    if (style_ == ModalPresentationStyle::FormSheet) {
        QSize size =
            presented_ && presented_->preferredContentSize().isValid() ? presented_->preferredContentSize() : kFormSheetSize;
        size = size.boundedTo(area.size());
        // QRect::center() rounds down for an even size, which the + 1 makes up for. In an area of
        // 1024 by 748 the centre is 511, 373, so a sheet of 540 by 620 starts at 242, 64 with
        // equal margins on opposite sides.
        return QRect(area.center().x() - size.width() / 2 + 1, area.center().y() - size.height() / 2 + 1, size.width(),
                     size.height());
    }
    if (style_ == ModalPresentationStyle::PageSheet) {
        const int w = std::min(kPageSheetWidth, area.width());
        // A page sheet takes the full height and is centred only across: 768 wide in an area of
        // 1024, it starts at x 128.
        return QRect((area.width() - w) / 2, 0, w, area.height());
    }
    return area;
}

QSize ModalPresentation::laidOutSize() const {
    const QSize sheet = sheetRect().size();
    if (!presented_ || !host_ || style_ == ModalPresentationStyle::CurrentContext) return sheet;
    // Not bounded by the host, unlike sheetRectIn(). That difference is what sends an oversized
    // form sheet into the scroller in placeView().
    if (style_ == ModalPresentationStyle::FormSheet)
        return presented_->preferredContentSize().isValid() ? presented_->preferredContentSize() : kFormSheetSize;
    const InterfaceOrientation now = Window::statusBarOrientation();
    if (presented_->shouldAutorotateToInterfaceOrientation(now)) return sheet;
    // The order matters for a screen that refuses the present orientation but takes several
    // others: the first match sets its size, and landscape is tried before portrait.
    for (const InterfaceOrientation o : {InterfaceOrientation::LandscapeRight, InterfaceOrientation::LandscapeLeft,
                                         InterfaceOrientation::Portrait, InterfaceOrientation::PortraitUpsideDown}) {
        if (!presented_->shouldAutorotateToInterfaceOrientation(o)) continue;
        // The host is the window's content area (or the window): its size turned, less the status strip it lacks.
        const QSize screen = Window::screenSize(o);
        const QSize turned = Window::screenSize(now);
        // Takes off what the host lacks of the present screen. With a screen of 1024 by 768 now, a
        // host of 1024 by 748 and a turned screen of 768 by 1024, the area is 768 by 1004.
        const QSize area(screen.width() - (turned.width() - host_->width()),
                         screen.height() - (turned.height() - host_->height()));
        return sheetRectIn(QRect(QPoint(0, 0), area)).size();
    }
    return sheet;
}

void ModalPresentation::finishTransitions() {
    if (!host_) return;
    // Direct children only, so overlays running over widgets deeper inside the host are left to
    // their owners.
    for (auto* overlay : host_->findChildren<TransitionOverlay*>(Qt::FindDirectChildrenOnly)) overlay->finish();
}

void ModalPresentation::relayout() {
    // Before show() and after hide() there is no sheet, and the call does nothing.
    if (!sheet_ || !host_) return;
    Autoresizing::setFrame(container_, host_->rect());
    if (sheet_ != container_) Autoresizing::setFrame(sheet_, sheetRect());
    placeView();
}

void ModalPresentation::placeView() {
    if (!presented_ || !sheet_) return;
    QWidget* v = presented_->view();
    const QSize laidOut = laidOutSize();
    // A form sheet that prefers 540 by 800 in a host 748 high has a sheet of 540 by 748, so it
    // goes into the scroller at its full 800.
    if (laidOut.width() > sheet_->width() || laidOut.height() > sheet_->height()) {
        if (!scroller_) {
            scroller_ = new ScrollView(sheet_);
            scroller_->setBackgroundColor(Qt::white);
            Autoresizing::setFrame(scroller_, sheet_->rect());
            Autoresizing::setMask(scroller_, Autoresizing::kFlexibleSize);
            scroller_->show();
        }
        scroller_->setContentSize(laidOut);
        if (v->parentWidget() != scroller_->contentView()) v->setParent(scroller_->contentView());
        // The view must keep its laid-out size while the scroller follows the sheet, so it does
        // not get the flexible mask of the other branch.
        Autoresizing::setMask(v, AutoresizingMask());
        Autoresizing::setFrame(v, QRect(QPoint(0, 0), laidOut));
    } else {
        if (v->parentWidget() != sheet_) v->setParent(sheet_);
        Autoresizing::setFrame(v, sheet_->rect());
        Autoresizing::setMask(v, Autoresizing::kFlexibleSize);
        // The view has been moved to the sheet by now; deleting the scroller earlier would have
        // deleted the view with it.
        if (scroller_) delete scroller_.data();
    }
    // setParent() hides a widget, so a view that changed parent has to be shown again.
    v->show();
}

void ModalPresentation::show(bool animated, std::function<void()> done) {
    if (!host_ || !presented_) {
        if (done) done();
        return;
    }
    finishTransitions();
    const bool animate = animated && !Animation::isInstant();
    if (animate) ViewTransition::drawPending(host_);
    // Taken before the container exists, so that it pictures the screen without the presented
    // view.
    QPixmap before = animate ? ViewTransition::snapshot(host_) : QPixmap();

    container_ = new PresentationBackdrop(host_, isSheet());
    container_->setGeometry(host_->rect());
    Autoresizing::setMask(container_, Autoresizing::kFlexibleSize);
    if (isSheet()) {
        sheet_ = new ModalSheetFrame(container_);
        Autoresizing::setFrame(sheet_, sheetRect());
        Autoresizing::setMask(sheet_, Autoresizing::kFlexibleMargins);
    } else {
        sheet_ = container_;
    }
    placeView();
    container_->show();
    container_->raise();

    if (!animate) {
        if (done) done();
        return;
    }
    const double seconds = Animation::kModalTransition;
    switch (transition_) {
        case ModalTransitionStyle::FlipHorizontal:
            TransitionOverlay::start(host_, TransitionOverlay::Kind::FlipFromRight, before, ViewTransition::snapshot(host_),
                                     seconds, std::move(done));
            break;
        case ModalTransitionStyle::CrossDissolve:
            TransitionOverlay::start(host_, TransitionOverlay::Kind::Fade, before, ViewTransition::snapshot(host_), seconds,
                                     std::move(done));
            break;
        default: {
            // The sheet's geometry is relative to the container, so the container's position is
            // added to get host coordinates. When the two are the same widget, its geometry is
            // already in them.
            const QRect rest = sheet_->geometry().translated(sheet_ == container_ ? QPoint() : container_->pos());
            TransitionOverlay::startCover(host_, TransitionOverlay::Kind::CoverUp, before, ViewTransition::snapshot(sheet_), rest,
                                          isSheet(), seconds, std::move(done));
        }
    }
}

void ModalPresentation::hide(bool animated, std::function<void()> done) {
    finishTransitions();
    const bool animate = animated && !Animation::isInstant() && host_ && container_;
    QPixmap before, layer;
    QRect rest;
    // The pictures and the resting place need the container, which is deleted below, so they are
    // gathered first.
    if (animate) {
        ViewTransition::drawPending(host_);
        before = ViewTransition::snapshot(host_);
        layer = ViewTransition::snapshot(sheet_);
        rest = sheet_->geometry().translated(sheet_ == container_ ? QPoint() : container_->pos());
    }
    if (presented_ && presented_->viewIfLoaded()) {
        QWidget* v = presented_->viewIfLoaded();
        if (container_ && container_->isAncestorOf(v)) {
            v->hide();
            v->setParent(nullptr);
        }
    }
    if (container_) delete container_.data();
    if (!animate) {
        if (done) done();
        return;
    }
    const double seconds = Animation::kModalTransition;
    // Taken once the container is gone, so it shows the presenter again. The cover transition is
    // given this picture as its background, as show() gives it the one taken before the sheet
    // appeared.
    QPixmap after = ViewTransition::snapshot(host_);
    switch (transition_) {
        case ModalTransitionStyle::FlipHorizontal:
            TransitionOverlay::start(host_, TransitionOverlay::Kind::FlipFromLeft, before, after, seconds, std::move(done));
            break;
        case ModalTransitionStyle::CrossDissolve:
            TransitionOverlay::start(host_, TransitionOverlay::Kind::Fade, before, after, seconds, std::move(done));
            break;
        default:
            TransitionOverlay::startCover(host_, TransitionOverlay::Kind::CoverDown, after, layer, rest, isSheet(), seconds,
                                          std::move(done));
    }
}

}  // namespace kit
