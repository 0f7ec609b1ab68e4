// The menu column's loading overlay over both columns, its progress bar, the synchronization banner and the
// change-bridge calls that drive them.
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/config/Edition.h"
#include "app/shell/AppServices.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellImages.h"
#include "app/shell/ShellViews.h"
#include "app/shell/ZChangeController.h"
#include "app/shell/ZStatusConnect.h"
#include "app/sync/RefusalNotice.h"
#include "app/sync/RefusedChanges.h"
#include "foundation/Dispatch.h"
#include "foundation/OwnerGuard.h"
#include "kit/Window.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/ActivityIndicatorView.h"
#include "kit/controls/ProgressView.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/ViewAnimation.h"
#include "mobile/log/Logger.h"

#include <QTimer>

namespace {
namespace FILE_LOCAL {

QString backgroundImage() { return kAppType == "QELT" ? QStringLiteral("Fondo_land.png") : QStringLiteral("Fondo_land_JOQ.png"); }

}  // namespace FILE_LOCAL
}  // namespace

// Finds the overlay by its tag rather than through loadingView_, and answers null both without a
// split view and when nothing there carries the tag. Showing, hiding and cancelling all decide by
// this look-up.
QWidget* RootViewController::overlayOnSplit() const {
    kit::SplitViewController* s = split();
    if (!s) return nullptr;
    const QList<QWidget*> overlays = ShellViews::subviewsWithTag(s->view(), ShellTag::kSyncOverlay);
    return overlays.isEmpty() ? nullptr : overlays.first();
}

// Without a split view, or with an overlay already found on it, this only sets showingView_. A
// second call therefore neither stacks another overlay nor changes the text of the first.
void RootViewController::showLoadingViewWithText(const QString& text) {
    showingView_ = true;
    kit::SplitViewController* s = split();
    if (!s || overlayOnSplit()) return;
    observe(ShellNotification::kDailySincError, &RootViewController::errorInSync, &dailyErrorToken_);

    // Built without a parent, because the orientation decides at the end who receives it. The
    // children are placed from the overlay's own size, so its geometry has to be set before w and
    // h are read.
    auto* overlay = new QWidget;
    overlay->setGeometry(0, 0, kit::Window::kWidth, kit::Window::kHeight);
    kit::LayerStyle* layer = kit::LayerStyle::of(overlay);
    layer->setCornerRadius(5);
    layer->setBorder(1, Qt::black);
    layer->setBackground(ShellImages::pattern(FILE_LOCAL::backgroundImage()));
    const int w = overlay->width();
    const int h = overlay->height();
    if (!progressBarMade_) {
        progressBarMade_ = true;
        auto* bar = new kit::ProgressView(kit::ProgressView::Style::Bar, overlay);
        bar->setGeometry(10, h - 90, w - 20, 50);
        bar->setProgressTintColor(Qt::white);
        bar->setProgress(0.01F, true);
        pView_ = bar;
    }
    observe(ShellNotification::kUpdateProgressBar, &RootViewController::updateProgressBar, &progressToken_);
    // The strips overlap: the bar covers h - 90 to h - 40, the label h - 70 to h - 20 and the
    // spinner h - 60 to h - 20. Qt stacks later siblings higher, so the order of creation puts the
    // label over the bar's lower 30 pixels and the spinner over the label.
    auto* label = new ZLabel(QRect(0, h - 70, w, 50), false, overlay);
    label->setTextColor(Qt::white);
    label->setBackgroundColor(Qt::black);
    label->setText(text);
    label->setTextAlignment(Qt::AlignRight);
    // overlayOnSplit searches for this tag; without it a repeated call would add a second overlay
    // and hideLoadingView would find nothing to remove.
    kit::ViewTag::set(overlay, ShellTag::kSyncOverlay);
    auto* spinner = new kit::ActivityIndicatorView(kit::ActivityIndicatorView::Style::WhiteLarge, overlay);
    spinner->setGeometry(20, h - 60, 40, 40);
    kit::Autoresizing::setMask(spinner, kit::AutoresizingFlag::FlexibleLeftMargin | kit::AutoresizingFlag::FlexibleRightMargin |
                                            kit::AutoresizingFlag::FlexibleTopMargin |
                                            kit::AutoresizingFlag::FlexibleBottomMargin);
    spinner->startAnimating();
    loadingView_ = overlay;
    if (kit::isLandscape(kit::Window::statusBarOrientation())) {
        // QWidget::setParent leaves a widget hidden, so show() has to follow it; raise() then
        // lifts the overlay above the columns already in the split view.
        overlay->setParent(s->view());
        overlay->show();
        overlay->raise();
    } else if (detailViewController_) {
        // Outside landscape the home pane receives the overlay, which is why receiveOnSyncSuccess
        // calls its removeSyncView as well as hideLoadingView.
        detailViewController_->addSyncView(overlay);
    } else {
        overlay->setParent(s->view());
        overlay->show();
    }
}

// Unlike showLoadingView, this neither waits for the connection nor asks initSync() before showing
// the overlay.
void RootViewController::showInitCharge() {
    initChargeToken_.reset();
    showLoadingViewWithText(kSyncInitCharge);
}

// Polls once a second and returns at once while an earlier wait is pending, so repeated calls
// share one timer. A client that connects 2.4 seconds after the start is noticed at the 3 second
// tick. The wait ends on connection whether or not initSync() then asks for the overlay.
void RootViewController::showLoadingView() {
    // Waits on the main loop (never blocking it) until the client is connected.
    if (connectionWait_) return;
    auto* wait = new QTimer(this);
    wait->setInterval(1000);
    auto check = foundation::guard(this, [this, wait] {
        if (!AppServices::shared().connected()) return;
        wait->stop();
        wait->deleteLater();
        if (AppServices::shared().initSync()) showLoadingViewWithText(kSyncInitCharge);
    });
    connect(wait, &QTimer::timeout, this, check);
    connectionWait_ = wait;
    wait->start();
    // Serves a client that is already connected without the first second's delay. It comes after
    // start() because the check may stop the timer, and starting it afterwards would set it
    // running again.
    check();
}

// Fades the overlay out over half a second and deletes it when the animation completes. The weak
// pointer covers an overlay destroyed in the meantime, and a second call during the fade is
// harmless because Qt accepts repeated deleteLater() calls. The initSync flag is cleared only when
// an overlay was found.
void RootViewController::hideLoadingView() {
    dailyErrorToken_.reset();
    QWidget* overlay = overlayOnSplit();
    if (!overlay) return;
    QPointer<QWidget> guard(overlay);
    kit::ViewAnimation::animate(
        0.5, 0.0, kit::ViewAnimation::Curve::EaseOut, [guard] { kit::ViewAnimation::setAlpha(guard, 0); },
        [guard](bool) {
            if (guard) guard->deleteLater();
        });
    AppServices::shared().setInitSync(false);
}

// Deletes the overlay immediately instead of fading it. The alert appears and the daily timer
// stops even when there was no overlay to remove.
void RootViewController::cancelLoadingView() {
    if (QWidget* overlay = overlayOnSplit()) {
        delete overlay;
        AppServices::shared().setInitSync(false);
    }
    kit::AlertView(kError, kCancelada, nullptr, kAceptar).show();
    invalidateDailySyncTimer();
}

// Answers kDailySincError, which is observed from the moment an overlay is built. hideLoadingView
// drops that observation, so the handler is armed again only by the next overlay.
void RootViewController::errorInSync() {
    hideLoadingView();
    kit::AlertView(kError, kErrorSincronizacion, nullptr, kAceptar).show();
}

void RootViewController::updateProgressBar() {
    foundation::mainAsync(foundation::guard(this, [this] { updateProgressBarB(kProgressStep); }));
}

void RootViewController::updateProgressBarB(float value) {
    foundation::mainAsync(foundation::guard(this, [this, value] {
        if (!pView_) return;
        if (value < 1.0F) {
            pView_->setProgress(value);
        } else {
            pView_->setProgress(1.0F);
            progressToken_.reset();
        }
    }));
}

// Clearing the pointer makes repeated calls harmless, which matters because both a cancellation
// and the end of the initial synchronization come here.
void RootViewController::invalidateDailySyncTimer() {
    if (!dailySync_) return;
    dailySync_->stop();
    dailySync_->deleteLater();
    dailySync_ = nullptr;
}

// The banner starts transparent, fades in, fades out and then deletes itself; no member keeps it,
// so each call makes its own.
void RootViewController::showSyncMessage() {
    auto* banner = new ZLabel(QRect(10, 595, 300, 50), false, view());
    kit::ViewAnimation::setAlpha(banner, 0);
    banner->setNumberOfLines(0);
    if (detailViewController_)
        if (ZStatusConnect* strip = detailViewController_->statusConnect())
            strip->cambiarFondoInfoConTexto(DetailViewController::kConectado);
    banner->setTextAlignment(Qt::AlignHCenter);
    kit::LayerStyle* layer = kit::LayerStyle::of(banner);
    layer->setBackground(ZColorSelector::colorForTitles());
    banner->setTextColor(Qt::white);
    layer->setBorder(1.5, Qt::black);
    layer->setCornerRadius(3);
    // A run with refusals ends with its own message beside the refusals' alert, never with "correct".
    banner->setText(RefusalNotice::takeRefusalsOfTheRun() ? RefusedChanges::kResumen : kSincronizacionCorrecta);
    banner->show();
    banner->raise();
    if (needResync_) {
        needResync_->deleteLater();
        needResync_ = nullptr;
    }
    // The banner is a child of view() and can be destroyed with it during either animation, so the
    // callbacks hold a weak pointer. The fade-out is nested in the first completion so that it
    // begins only once the fade-in has ended.
    QPointer<ZLabel> guard(banner);
    kit::ViewAnimation::animate(
        kBannerInSeconds, [guard] { kit::ViewAnimation::setAlpha(guard, 1); },
        [guard](bool) {
            if (!guard) return;
            kit::ViewAnimation::animate(
                kBannerOutSeconds, [guard] { kit::ViewAnimation::setAlpha(guard, 0); },
                [guard](bool) {
                    if (guard) guard->deleteLater();
                });
        });
}

void RootViewController::clickedButtonAtIndex(kit::AlertView& alert, int index) {
    // The button is recognized by its title, not its position, so the order of an alert's buttons
    // does not matter; other titles do nothing.
    if (alert.buttonTitleAtIndex(index) == kSi && detailViewController_) detailViewController_->realizarSincronizacion();
}

// --- Change bridge ---------------------------------------------------------------------------------------------

void RootViewController::receiveOnSyncStart(const QVariant& object) {
    // Other contexts leave onSync_ untouched; the success of this same group, or of kInitSync,
    // lowers it.
    if (object.toString() == kSyncGrpPdvData) onSync_ = true;
}

void RootViewController::receiveOnSyncSuccess(const QVariant& object) {
    // The overlay goes on the success of any context, but the daily timer stops only for
    // kInitSync. The end of kSyncGrpPdvData, for example, lowers onSync_ and hides the overlay
    // while the timer keeps running.
    if (object.toString() == kSyncGrpPdvData) onSync_ = false;
    hideLoadingView();
    if (detailViewController_) detailViewController_->removeSyncView(nullptr);
    if (object.toString() == kInitSync) {
        onSync_ = false;
        hideLoadingView();
        if (detailViewController_) detailViewController_->removeSyncView(nullptr);
        invalidateDailySyncTimer();
    }
}

void RootViewController::receiveOnSyncError(const foundation::Notification&) { hideLoadingView(); }

void RootViewController::receiveOnRemoveView(const QVariant&) { hideLoadingView(); }
