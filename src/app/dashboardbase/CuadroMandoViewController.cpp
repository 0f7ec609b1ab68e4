/*
 * Builds a modal dashboard's bar and background, takes it off the screen once, and keeps one
 * loading overlay over it while tied models read. Closing runs from closeModal or leaveFor through
 * dismissViewController into viewWillDisappear, which tells the owner and then updates the
 * navigation history and status. The flags leaving_ and leavingStepsDone_ make later close
 * requests do nothing and keep the leaving steps to one run. The sets tied_ and loading_ decide
 * when the overlay goes.
 */
#include "app/dashboardbase/CuadroMandoViewController.h"

#include <memory>
#include "app/common/AlertTitles.h"
#include "app/common/LoadingScreenViewController.h"
#include "app/common/ZColorSelector.h"
#include "app/settings/ZSettingController.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Label.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Fonts.h"
#include "kit/drawing/LayerStyle.h"

CuadroMandoViewController::CuadroMandoViewController(QObject* parent) : kit::ViewController(parent) {}

CuadroMandoViewController::~CuadroMandoViewController() = default;

void CuadroMandoViewController::loadView() {
    auto* root = new QWidget();
    root->resize(1024, 748);
    navBar_ = new kit::NavigationBar(root);
    navBar_->setGeometry(0, 0, 1024, kit::NavigationBar::kHeight);
    setView(root);
}

// Asking for the bar loads the view, because loadView creates it; a title can thus be set before
// the dashboard is shown.
kit::NavigationBar* CuadroMandoViewController::navBar() {
    loadViewIfNeeded();
    return navBar_;
}

void CuadroMandoViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    kit::LayerStyle::of(view())->setBackground(ZColorSelector::backgroundColorImage());
    auto* atras = new kit::BarButtonItem(kAtras, kit::BarButtonItem::Style::Bordered, [this] { closeModal(); });
    navBar_->topItem()->setLeftBarButtonItem(atras);
    navBar_->setTintColor(ZColorSelector::colorForTitles());
    addChrome();
}

QString CuadroMandoViewController::navigationBarTitle() const { return titleLabel_ ? titleLabel_->text() : QString(); }

void CuadroMandoViewController::setNavigationBarTitle(const QString& text) {
    kit::NavigationBar* bar = navBar();
    auto* label = new kit::Label();
    label->setGeometry(bar->geometry());
    label->setBackgroundColor(kit::Color::clear());
    label->setFont(kit::Fonts::bold(20));
    label->setShadowColor(QColor(0, 0, 0, 128));
    label->setTextAlignment(Qt::AlignCenter);
    label->setTextColor(Qt::white);
    label->setAdjustsFontSizeToFitWidth(true);
    // The item owns the label it shows; the earlier one goes with the replacement.
    QWidget* earlier = bar->topItem()->titleView();
    bar->topItem()->setTitleView(label);
    if (earlier && earlier != label) earlier->deleteLater();
    titleLabel_ = label;
    label->setText(text);
}

void CuadroMandoViewController::closeModal() { closeModal(closesAnimated()); }

void CuadroMandoViewController::closeModal(bool animated) {
    // A pinch asks on every step of the gesture, and "Atrás" may follow it: the first request wins.
    if (leaving_) return;
    // Set before dismissing, so a close request that arrives while the dismissal runs returns
    // above.
    leaving_ = true;
    dismissViewController(animated);
}

void CuadroMandoViewController::leaveFor(bool animated, bool chain, const std::function<void()>& next) {
    if (leaving_) return;
    // The flag must be up before the close: viewWillDisappear reads aCM_ to choose between the two
    // owner notices.
    setACM(chain);
    // The owner is called after the dismissal returned: the leaving steps (entry dropped, "nomando") come before
    // whatever the owner opens next.
    closeModal(animated);
    if (next) next();
}

void CuadroMandoViewController::viewWillDisappear(bool animated) {
    // A later disappearance gets only the base handling; a second removeLastController would take
    // an entry this dashboard does not own.
    if (leavingStepsDone_) {
        kit::ViewController::viewWillDisappear(animated);
        return;
    }
    leavingStepsDone_ = true;
    // A disappearance that did not come through closeModal also counts as leaving, so closeModal
    // and leaveFor do nothing afterwards.
    leaving_ = true;
    if (sendsOwnerNotice()) {
        if (aCM_)
            sendActivarCuadroMando(delegate_.get());
        else
            sendCancelarCuadroMando(delegate_.get());
    }
    kit::ViewController::viewWillDisappear(animated);
    ZSettingController::removeLastController();
    ZSettingController::changeStatusNav(ZSettingController::kNavNotModal);
}

bool CuadroMandoViewController::loadingShown() const { return !overlay_.isNull(); }

void CuadroMandoViewController::putOverlayUp() {
    if (overlay_) return;
    // The overlay's controller goes with its view; the dashboard's view only hosts it.
    auto* overlay = new LoadingScreenViewController(this);
    QWidget* shown = overlay->view();
    shown->setParent(view());
    shown->setGeometry(view()->rect());
    kit::setTag(shown, kLoadingTag);
    shown->show();
    shown->raise();
    overlay_ = overlay;
}

// loading_ holds a reading model once, however often it reports a start. With two models reading,
// the first end leaves one entry and the overlay stays; the second empties the set and the overlay
// is deleted. With no overlay up the pointer is null and the delete does nothing.
void CuadroMandoViewController::loadChanged(const void* source, bool loading) {
    if (loading) {
        loading_.insert(source);
        return;
    }
    loading_.erase(source);
    if (loading_.empty()) delete overlay_.data();
}

// After the overlay went: the model tells its loading's end before its failure.
void CuadroMandoViewController::tellReadFailed() {
    kit::AlertView(AlertTitles::kError, QString(), nullptr, QStringLiteral("OK")).show();
}

// Ends a running read through loadChanged, so the overlay does not wait for a model that is going.
// Only the address is used, never the object behind it.
void CuadroMandoViewController::untie(const void* model) {
    tied_.erase(model);
    if (loading_.count(model)) loadChanged(model, false);
}
