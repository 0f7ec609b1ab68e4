/*
 * Builds the launch screen in code and changes its status line, spinner and progress bar as the
 * start-up advances. The constructor loads the view at once, so the widgets exist before the first
 * status call. The status setters go through show(), which sets the text, adjusts the spinner and
 * emits statusChanged. The progress methods hand their work to the main thread instead, and
 * updates that come before iniciarBarraProg() has made the bar are dropped.
 */
#include "app/startup/InitializingView.h"

#include "app/common/ZColorSelector.h"
#include "app/common/ZImages.h"
#include "foundation/Dispatch.h"
#include "foundation/OwnerGuard.h"
#include "kit/Window.h"
#include "kit/controller/Animation.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/ActivityIndicatorView.h"
#include "kit/controls/ImageView.h"
#include "kit/controls/Label.h"
#include "kit/controls/ProgressView.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/LayerStyle.h"

#include <QGraphicsOpacityEffect>

#include <algorithm>

namespace {
namespace FILE_LOCAL {

// The design places the bar at y 720 of the full 768-point screen; our views start under the status strip.
constexpr int kBarTop = 720 - kit::Window::kStatusStripHeight;
constexpr int kBarHeight = 50;

// `pattern` is taken by value, so the replacement changes a copy and the shared text constants
// stay intact: kConnected with "ana" gives "Identificándose como ana. Esperando respuesta".
QString withArgument(QString pattern, const QString& argument) { return pattern.replace(QStringLiteral("%@"), argument); }

}  // namespace FILE_LOCAL
}  // namespace

// Inside a constructor a virtual call resolves to this class, so a loadView() overridden in a
// subclass would not run here.
InitializingView::InitializingView(QObject* parent) : kit::ViewController(parent) { loadViewIfNeeded(); }

void InitializingView::loadView() {
    auto* root = new QWidget();
    // Shorter than the window by the status strip, the same amount that kBarTop subtracts, so the
    // bar keeps its place on the full screen.
    root->resize(kit::Window::kWidth, kit::Window::kHeight - kit::Window::kStatusStripHeight);

    auto* background = new kit::ImageView(ZImages::named(QStringLiteral("Fondo_land_JOQ.png")), root);
    background->setGeometry(root->rect());
    kit::Autoresizing::setMask(background, kit::Autoresizing::kFlexibleSize);

    blackBar_ = new QWidget(root);
    blackBar_->setGeometry(0, FILE_LOCAL::kBarTop, root->width(), FILE_LOCAL::kBarHeight);
    kit::LayerStyle::of(blackBar_)->setBackgroundColor(Qt::black);
    // With a flexible width and top margin the bar follows the root's width, and keeps its height
    // and its distance from the foot when the root is resized.
    kit::Autoresizing::setMask(
        blackBar_, kit::AutoresizingMask(kit::AutoresizingFlag::FlexibleWidth) | kit::AutoresizingFlag::FlexibleTopMargin);

    activityIndicatorView_ = new kit::ActivityIndicatorView(kit::ActivityIndicatorView::Style::WhiteLarge, blackBar_);
    activityIndicatorView_->setGeometry(30, 10, 30, 30);
    kit::setTag(activityIndicatorView_, kActivityIndicatorTag);
    activityIndicatorView_->startAnimating();

    initialStatus_ = new kit::Label(kIniciando, blackBar_);
    // Starting at x 0 and ending 30 points short of the bar's right edge, the label gives its
    // right-aligned text a 30-point margin.
    initialStatus_->setGeometry(0, 0, blackBar_->width() - 30, FILE_LOCAL::kBarHeight);
    initialStatus_->setFont(ZColorSelector::fontForTextWithSize(20));
    initialStatus_->setTextColor(Qt::white);
    initialStatus_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label is created after the spinner and covers its area, so an opaque background would
    // hide it.
    initialStatus_->setBackgroundColor(kit::Color::clear());
    blackBar_->raise();
    setView(root);
}

kit::Label* InitializingView::initialStatus() const { return initialStatus_; }
kit::ActivityIndicatorView* InitializingView::activityIndicatorView() const { return activityIndicatorView_; }
kit::ProgressView* InitializingView::pBar() const { return pBar_; }

// The QPointer turns null once the label is deleted with its view; the text is then empty.
QString InitializingView::statusText() const { return initialStatus_ ? initialStatus_->text() : QString(); }

// --- progress --------------------------------------------------------------------------------------------

kit::ProgressView* InitializingView::getNewProgressBar() {
    // Made without a parent: the caller has to put the bar in a widget, as iniciarBarraProg()
    // does, or delete it.
    auto* bar = new kit::ProgressView(kit::ProgressView::Style::Bar);
    bar->setGeometry(0, 1, view()->width(), 10);
    bar->setProgressTintColor(Qt::white);
    bar->setProgress(0.01f, true);
    return bar;
}

void InitializingView::iniciarBarraProg() {
    auto create = foundation::guard(this, [this] {
        // Checked inside the call that runs on the main thread, not before queuing it, so two
        // requests from different threads still make one bar.
        if (pBar_ || !blackBar_) return;
        pBar_ = getNewProgressBar();
        pBar_->setParent(blackBar_);
        // Needed because QWidget::setParent() leaves the widget hidden.
        pBar_->show();
    });
    // On the main thread the bar exists when this returns, which setLoginSuccess() relies on; from
    // another thread it appears later.
    if (foundation::isMainThread())
        create();
    else
        foundation::mainAsync(create);
}

void InitializingView::resetProgressBar() {
    foundation::mainAsync(foundation::guard(this, [this] {
        if (!pBar_) return;
        // Saved before the bar is emptied, as lastValue() is then the one place that still has the
        // old progress. Without a bar the earlier value stays.
        lastValue_ = pBar_->progress();
        pBar_->setProgress(0);
    }));
}

void InitializingView::updateProgressBar(double amount) {
    foundation::mainAsync(foundation::guard(this, [this, amount] {
        if (!pBar_) return;
        // The sum is limited at the upper end: 0.95 plus 0.10 gives 1.0, not 1.05. A negative
        // amount would move the bar back.
        const double sum = std::min(1.0, static_cast<double>(pBar_->progress()) + amount);
        pBar_->setProgress(static_cast<float>(sum), true);
    }));
}

// --- status ----------------------------------------------------------------------------------------------

void InitializingView::show(const QString& text, Spinner spinner) {
    if (initialStatus_) initialStatus_->setText(text);
    if (activityIndicatorView_ && spinner == Spinner::Start) activityIndicatorView_->startAnimating();
    if (activityIndicatorView_ && spinner == Spinner::Stop) activityIndicatorView_->stopAnimating();
    // Emitted after the widgets have changed, and also when the text is the same as before or the
    // label is gone.
    Q_EMIT statusChanged(text);
}

void InitializingView::setCreatingDataBase() { show(kCreatingDataBase, Spinner::Keep); }
void InitializingView::setRegistering(const QString& activationUser) {
    show(FILE_LOCAL::withArgument(kRegistering, activationUser), Spinner::Start);
}
void InitializingView::setConnected(const QString& syncUser) {
    show(FILE_LOCAL::withArgument(kConnected, syncUser), Spinner::Start);
}
void InitializingView::setSync() { show(kSync, Spinner::Keep); }
void InitializingView::setSyncError() { show(kSyncError, Spinner::Stop); }
void InitializingView::setLoginSuccess() {
    // Comes before show(), so a statusChanged listener already finds the bar.
    iniciarBarraProg();
    show(kLoginSuccess, Spinner::Keep);
}
// Shows the login-success text but makes no bar, and starts the spinner again in case an earlier
// step stopped it.
void InitializingView::setResumeSync() { show(kLoginSuccess, Spinner::Start); }
void InitializingView::setLoginFailure() { show(kLoginFailure, Spinner::Stop); }
void InitializingView::setLogining() { show(kLogining, Spinner::Keep); }
// The spinner runs although this reports a failure, since the text says that connecting is still
// being tried.
void InitializingView::setConnectedFailure() { show(kConnectedFailure, Spinner::Start); }
void InitializingView::setNotConnection() { show(kNotConnection, Spinner::Stop); }
void InitializingView::setConnectionTimeout() { show(kConnectionTimeout, Spinner::Keep); }
void InitializingView::setLoginTimeout() { show(kLoginTimeout, Spinner::Stop); }
void InitializingView::setSubscribing() { show(kSubscribing, Spinner::Keep); }
void InitializingView::setSubscribeTimeout() { show(kSubscribeTimeout, Spinner::Keep); }
void InitializingView::setSubscribingFailure() { show(kSubscribingFailure, Spinner::Stop); }
void InitializingView::setOffLineLoginFailure() { show(kOffLineLoginFailure, Spinner::Keep); }
// Clears the text and stops the spinner; the progress bar is left as it is.
void InitializingView::limpiarBarraEstado() { show(QString(), Spinner::Stop); }

void InitializingView::dismiss() {
    auto* effect = new QGraphicsOpacityEffect(view());
    effect->setOpacity(1.0);
    // The view takes ownership of the effect and deletes one set earlier. The fade leaves the view
    // in place, merely transparent.
    view()->setGraphicsEffect(effect);
    kit::Animation::animate(effect, "opacity", 0.0, 0.5, {}, QEasingCurve::OutCubic);
}
