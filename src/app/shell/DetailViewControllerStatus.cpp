// The home pane's connection and synchronization state: the status strip and its texts, the status panel, the
// support and resynchronization screens, and the restart.
#include "app/common/PackageDataWorker.h"
#include "app/common/Utils.h"
#include "app/common/ZLabel.h"
#include "app/common/ZUIButton.h"
#include "app/network/ZNetworkUtils.h"
#include "app/shell/AppServices.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellViews.h"
#include "app/shell/ZRestart.h"
#include "app/shell/ZStatusConnect.h"
#include "app/shell/ZStatusControlView.h"
#include "foundation/DataFolder.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "foundation/OwnerGuard.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controller/Theme.h"
#include "kit/controller/ViewTag.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableView.h"
#include "mobile/core/Clock.h"
#include "mobile/log/Logger.h"

#include <QLinearGradient>

#include <algorithm>

namespace {
namespace FILE_LOCAL {

// The open panel starts above the pane's top edge: from y -140 with a height of 475 it reaches
// down to y 335. The table that showStats puts at y 120 inside it therefore begins at y -20 of the
// pane and, being 350 high, ends at y 330. Change one of these values and the table's frame has to
// be checked again.
constexpr int kPanelX = 5;
constexpr int kPanelY = -140;
constexpr int kPanelHeight = 475;

}  // namespace FILE_LOCAL
}  // namespace

RootViewController* DetailViewController::controlador() const { return controlador_; }

// The column is held by a QPointer and not owned, so it reads as null once it is destroyed;
// sincronizacionCompletada tests it before use.
void DetailViewController::setControlador(RootViewController* column) { controlador_ = column; }

// --- Status strip ------------------------------------------------------------------------------------------------

void DetailViewController::createStatusBarController() {
    // A second call keeps the strip already there. The pointer goes back to null if that strip is
    // destroyed, and a new one can then be made.
    if (statusConnect_) return;
    // The frame is worked out from the pane's height at this moment: a height of 704 gives y 650,
    // a height of 960 gives 650 + 256 = 906. The pane must have its size before this is called.
    const QRect frame = statusStripFrame(view()->height());
    auto* strip = new ZStatusConnect(frame, this);
    statusConnect_ = strip;
    strip->view()->setParent(view());
    strip->view()->setGeometry(frame);
    strip->view()->show();
    strip->view()->raise();
}

// Chooses the strip's first text from the state at hand, without waiting for an event. The order
// of the tests matters: a missing network wins over a status still reading connected, and the
// wrong-password text appears only when there is a network, no connection and onlineLogin_ is set.
void DetailViewController::showAppearanceStatus() {
    if (!statusConnect_) return;
    if (ZNetworkUtils::checkNetworkConfig() == ZNetworkUtils::kSinConexion)
        statusConnect_->cambiarFondoErrorConTexto(kSinConexion);
    else if (AppServices::shared().connectionStatus() == AppServices::kStatusConnected)
        statusConnect_->cambiarFondoInfoConTexto(kConectado);
    else if (onlineLogin_)
        statusConnect_->cambiarFondoErrorConTexto(kUsuarioIncorrectoAparicion);
    else
        statusConnect_->cambiarFondoAlertaConTexto(kEstableciendo);
}

void DetailViewController::crearObservadores() {
    auto& center = foundation::NotificationCenter::defaultCenter();
    // These two observers have tokens of their own because showSuscribed later replaces them with
    // handlers that also write to the strip. Until then a connection event changes only conectado_
    // and the panel.
    connectSuccessToken_ =
        center.addObserver(ShellNotification::kConnectSuccess, nullptr, this,
                           foundation::guard(this, [this](const foundation::Notification&) { notificacionConectado(); }));
    connectFailureToken_ =
        center.addObserver(ShellNotification::kConnectFailure, nullptr, this,
                           foundation::guard(this, [this](const foundation::Notification&) { notificacionNoConectado(); }));
    observe(ShellNotification::kInicioSincronizacion, &DetailViewController::notificacionInicioSincronizacion);
    observe(ShellNotification::kFinSincronizacion, &DetailViewController::notificacionFinSincronizacion);
    observe(ShellNotification::kModelErrorVersion, &DetailViewController::versionIncompatible);
    observe(ShellNotification::kConnectionTimeout, &DetailViewController::onConnectionTimeout);
    observe(ShellNotification::kOnConnectSuccess, &DetailViewController::onConnectSuccess);
    observe(ShellNotification::kErrorInLogin, &DetailViewController::showErrorInLogin);
    observe(ShellNotification::kWaitingForLogin, &DetailViewController::showLogged);
    observe(ShellNotification::kSubsMv01Ok, &DetailViewController::showSuscribed);
    observe(ShellNotification::kInitializingDailySync, &DetailViewController::showInitDailySync);
}

void DetailViewController::notificacionConectado() {
    conectado_ = true;
    if (tableViewController_) tableViewController_->notificacionConectado();
}

void DetailViewController::notificacionNoConectado() {
    conectado_ = false;
    if (tableViewController_) tableViewController_->notificacionNoConectado();
}

void DetailViewController::notificacionInicioSincronizacion() { sincronizando_ = true; }

void DetailViewController::notificacionFinSincronizacion() {
    // The flag is cleared before the panel's controller is called, so estaSincronizando already
    // answers false if it is asked during that call.
    sincronizando_ = false;
    if (tableViewController_) tableViewController_->getPendingObjects();
}

// Runs first when the subscription succeeds, and from then on at each kConnectSuccess, because it
// registers itself for that event. A reconnection therefore asks for a synchronization again as
// well as turning the strip to connected.
void DetailViewController::showSuscribed() {
    if (statusConnect_) statusConnect_->cambiarFondoInfoConTexto(kConectado);
    AppServices::shared().askForSync();
    conectado_ = true;
    if (tableViewController_) tableViewController_->notificacionConectado();
    // From now on the connection events reach the strip as well.
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Assigned to the same members as in crearObservadores, so this pair takes the place of the
    // earlier one instead of being held next to it.
    connectSuccessToken_ =
        center.addObserver(ShellNotification::kConnectSuccess, nullptr, this,
                           foundation::guard(this, [this](const foundation::Notification&) { showSuscribed(); }));
    connectFailureToken_ =
        center.addObserver(ShellNotification::kConnectFailure, nullptr, this,
                           foundation::guard(this, [this](const foundation::Notification&) { showFailureOnConnect(); }));
}

// Takes the place of notificacionNoConectado after the subscription. The text tells two cases
// apart: the network is there but the server connection is lost, or there is no network at all.
void DetailViewController::showFailureOnConnect() {
    if (statusConnect_) statusConnect_->cambiarFondoErrorConTexto(ZNetworkUtils::checkNetwork() ? kDesconectado : kSinConexion);
    conectado_ = false;
    if (tableViewController_) tableViewController_->notificacionNoConectado();
}

void DetailViewController::showErrorInLogin() {
    if (statusConnect_) statusConnect_->cambiarFondoErrorConTexto(kUsuarioIncorrecto);
}

void DetailViewController::showLogged() {
    if (statusConnect_) statusConnect_->cambiarFondoInfoConTexto(kAutenticado);
}

void DetailViewController::showInitDailySync() {
    if (statusConnect_) statusConnect_->cambiarFondoAlertaConTexto(kIniciandoDiaria);
}

void DetailViewController::versionIncompatible() {
    if (statusConnect_) statusConnect_->cambiarFondoErrorConTexto(kActualizar);
}

// Writes to the conexion_ label and not to the strip, and leaves conectado_ as it was. The same
// holds for onConnectSuccess.
void DetailViewController::onConnectionTimeout() {
    if (conexion_) conexion_->setText(kConexionTimeout);
}

void DetailViewController::onConnectSuccess() {
    if (conexion_) conexion_->setText(kConexionEstablecida);
}

// Turns a status code into the strip's colour and text; conectado_ is not touched, since the
// notifications keep it. A code outside the four tested leaves the strip as it is.
void DetailViewController::updateConnectionStatus(const QString& code) {
    // While onlineLogin_ is set, status codes cannot overwrite what the strip shows, such as a
    // login error.
    if (onlineLogin_ || !statusConnect_) return;
    if (code == kStC || code == kStN)
        statusConnect_->cambiarFondoAlertaConTexto(kEstableciendo);
    else if (code == kStS)
        statusConnect_->cambiarFondoInfoConTexto(kConectado);
    else if (code == kStSC)
        statusConnect_->cambiarFondoErrorConTexto(kSinConexion);
}

// --- Status panel ------------------------------------------------------------------------------------------------

void DetailViewController::showStats() {
    // A stroke while the panel moves is kept: the running animation's end turns the panel the last way asked.
    const bool shown = opened_;
    // opened_ holds the state last asked for, not what is on screen, so it is set even when the
    // method returns on the next line. For example, a call during closing leaves opened_ true and
    // inAnimation_ true, and the end of hideStats then opens the panel.
    opened_ = true;
    if (shown || inAnimation_) return;
    const int width = view()->width();
    auto* panel = new QWidget;
    panel->setGeometry(FILE_LOCAL::kPanelX, FILE_LOCAL::kPanelY, width - 20, 0);
    // The tag is how hideStats and statusPanelShown find the panel again; no member points to it.
    kit::ViewTag::set(panel, ShellTag::kStatusPanel);
    kit::LayerStyle* layer = kit::LayerStyle::of(panel);
    layer->setBackground(kit::Theme::groupedBackground());
    layer->setBorder(0.2, Qt::black);
    layer->setCornerRadius(0);
    // The panel may be destroyed while it slides, so the end of the animation reaches it through
    // this pointer and not through the raw one.
    QPointer<QWidget> guard(panel);
    // Set before the animation starts and cleared in its end handler; in between, showStats and
    // hideStats only record what was asked.
    inAnimation_ = true;
    panel->setParent(view());
    panel->show();
    panel->raise();
    kit::ViewAnimation::animate(
        kPanelSeconds,
        [&] {
            kit::ViewAnimation::setFrame(panel,
                                         QRect(FILE_LOCAL::kPanelX, FILE_LOCAL::kPanelY, width - 20, FILE_LOCAL::kPanelHeight));
        },
        foundation::guard(this, [this, guard, width](bool) {
            // The controller is made at the first opening and kept for the later ones. Closing
            // deletes the panel with its table, but not the controller, which belongs to this
            // pane, so the notifications can go on updating it.
            if (!tableViewController_) {
                auto* controller = new ZStatusControlView(this);
                controller->setDelegate(this);
                tableViewController_ = controller;
            }
            // The table is added only once the panel has its full height. If the panel is gone
            // this part is skipped, yet the flags below are still settled, or the panel could not
            // be opened again.
            if (guard) {
                auto* table = new kit::TableView(QRect(2, 120, width - 25, 350), kit::TableViewStyle::Grouped);
                table->setBackgroundView(new QWidget);
                table->setScrollEnabled(false);
                table->setDelegate(tableViewController_);
                table->setDataSource(tableViewController_);
                // The controller gets the new table at each opening, as the one before was deleted
                // with its panel.
                tableViewController_->setTable(table);
                kit::LayerStyle* shadow = kit::LayerStyle::of(table);
                shadow->setShadowColor(Qt::black);
                shadow->setShadowOffset(QPointF(1, 0));
                shadow->setShadowRadius(5);
                shadow->setShadowOpacity(0.25);
                table->setParent(guard);
                table->show();
                table->reloadData();
            }
            inAnimation_ = false;
            // A hideStats during the opening only cleared opened_, so it is carried out here. This
            // must come after inAnimation_ is cleared, otherwise hideStats would return at once.
            if (!opened_) hideStats();
        }));
}

// Tests isHidden and not isVisible, so a panel counts as shown even when the pane itself is off
// screen. A closed panel awaiting its deferred deletion is still found by its tag, but does not
// count because it was hidden explicitly.
bool DetailViewController::statusPanelShown() {
    const QList<QWidget*> panels = ShellViews::subviewsWithTag(view(), ShellTag::kStatusPanel);
    return std::any_of(panels.begin(), panels.end(), [](const QWidget* panel) { return !panel->isHidden(); });
}

void DetailViewController::hideStats() {
    // Recorded first, as in showStats, so that a call during the opening is honoured when that
    // animation ends.
    opened_ = false;
    if (inAnimation_) return;
    const int width = view()->width();
    const QList<QWidget*> panels = ShellViews::subviewsWithTag(view(), ShellTag::kStatusPanel);
    QList<QPointer<QWidget>> guards;
    for (QWidget* panel : panels) guards << panel;
    // The end handler tests this pointer itself instead of being wrapped in foundation::guard,
    // because the panels still alive must be hidden and deleted even if this controller has gone.
    QPointer<DetailViewController> self(this);
    inAnimation_ = true;
    kit::ViewAnimation::animate(
        kPanelSeconds,
        [&] {
            for (QWidget* panel : panels) {
                // The contents are hidden before the panel shrinks to no height. children() also
                // returns objects that are not widgets, hence the cast.
                for (QObject* child : panel->children())
                    if (auto* w = qobject_cast<QWidget*>(child)) w->hide();
                kit::ViewAnimation::setFrame(panel, QRect(10, -150, width - 20, 0));
            }
        },
        [self, guards](bool) {
            for (const QPointer<QWidget>& panel : guards)
                if (panel) {
                    // deleteLater acts only when control returns to the event loop. Without hide()
                    // the panel would still count in statusPanelShown a few lines below.
                    panel->hide();
                    panel->deleteLater();
                }
            if (!self) return;
            // Not all the slide uncovered is painted again (a card's edge drawn as it passed stays on the screen):
            // the pane is drawn whole once the panel is gone.
            self->view()->update();
            if (self->tableViewController_) self->tableViewController_->setOperacionesPendientes(-1);
            self->inAnimation_ = false;
            // True when an opening was asked for during the slide. The second test avoids a
            // duplicate if a panel is already on screen, which can happen because
            // actualizarElementosPortada clears inAnimation_ without waiting for the slide.
            if (self->opened_ && !self->statusPanelShown()) {
                // showStats returns early when it finds opened_ already true, so the flag is
                // lowered for it to start a real opening.
                self->opened_ = false;
                self->showStats();
            }
        });
}

// --- Screens and synchronization -----------------------------------------------------------------------------

void DetailViewController::presentFormSheet(kit::ViewController* screen) {
    screen->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    presentViewController(screen, true);
}

// The screen comes from a factory that may be unset or may return null. In both cases a line is
// logged and nothing is presented.
void DetailViewController::mostrarVentanaSoporte() {
    const auto& factory = ShellScreens::shared().supportScreen;
    kit::ViewController* screen = factory ? factory(this) : nullptr;
    if (!screen) {
        MLOG_INFO("Pantalla de soporte no disponible");
        return;
    }
    presentFormSheet(screen);
}

// Only opens the screen. sincronizando_ stays as it is here; the start and end notifications and
// sincronizacionCompletada change it.
void DetailViewController::realizarSincronizacion() {
    const auto& factory = ShellScreens::shared().resyncScreen;
    kit::ViewController* screen = factory ? factory(this) : nullptr;
    if (!screen) {
        MLOG_INFO("Pantalla de sincronizacion no disponible");
        return;
    }
    presentFormSheet(screen);
}

void DetailViewController::reiniciarAplicacion() { mostrarPantallaReinicio(); }

// Called from a worker thread, so whatever touches the interface is passed to the main thread, and
// guarded in case the pane is gone by then. The column's message is shown only after a run without
// error, while the status is logged in both cases.
void DetailViewController::sincronizacionCompletada(bool error) {
    foundation::mainAsync(foundation::guard(this, [this, error] {
        // The run is over either way. A failed one never posts its end notification, and the flag would keep
        // the panel's button "in progress" (and disabled) until the application restarts.
        sincronizando_ = false;
        if (tableViewController_) tableViewController_->sincronizacionCompletada(error);
    }));
    if (!error) {
        foundation::mainSync(foundation::guard(this, [this] {
            if (controlador_) controlador_->showSyncMessage();
        }));
    }
    Utils::logStatusMBO();
}

// The work is queued to the main thread, so the caller returns before the alerts tab is in front
// and the panel starts to close.
void DetailViewController::actualizarElementosPortada() {
    foundation::mainAsync(foundation::guard(this, [this] {
        changeViewToAlert();
        hideStats();
        inAnimation_ = false;
    }));
}

// --- Restart -------------------------------------------------------------------------------------------------------

void DetailViewController::mostrarPantallaReinicio() {
    kit::SplitViewController* split = splitViewController();
    // Inside a split view the cover goes over the whole of it, so the menu column is blocked too;
    // without one it covers just this pane.
    QWidget* host = split ? split->view() : view();
    auto* cover = new QWidget(host);
    cover->setGeometry(0, 0, 1024, 1024);
    kit::LayerStyle::of(cover)->setBackground(Qt::black);
    kit::ViewAnimation::setAlpha(cover, 0.7);
    // Centred on what the window shows: held upright a line centred on 1,024 points ran past its right edge.
    auto* label = new ZLabel(QRect(0, 450, std::min(1024, host->width()), 40), cover);
    label->setTextAlignment(Qt::AlignHCenter);
    label->setTextColor(Qt::white);
    label->setText(kReiniciando);
    cover->show();
    cover->raise();
    // The cover stays until the process ends.
    PackageDataWorker::start("del reinicio",
                             [services = AppServices::sharedPtr(), folder = foundation::dataFolder(),
                              clock = mobile::Clock::currentShared()] { ZRestart::reinicio(*services, folder, *clock); });
}

// Does the same restart on the calling thread, without the cover, and returns when it has
// finished.
void DetailViewController::reinicio() {
    ZRestart::reinicio(*AppServices::sharedPtr(), foundation::dataFolder(), *mobile::Clock::currentShared());
}

void DetailViewController::addGradient(QWidget* target) {
    if (!target) return;
    kit::LayerStyle* layer = kit::LayerStyle::of(target);
    layer->setCornerRadius(8);
    layer->setMasksToBounds(true);
    layer->setBorder(1, Qt::black);
    // The gradient is measured in the widget's own points from its height now, so the target needs
    // its final size before the call; a later resize does not stretch it.
    QLinearGradient gradient(0, 0, 0, target->height());
    gradient.setColorAt(0, kit::Color::white(1.0, 0.4));
    gradient.setColorAt(0.5, kit::Color::white(1.0, 0.2));
    gradient.setColorAt(0.5, kit::Color::white(0.75, 0.2));
    gradient.setColorAt(0.8, kit::Color::white(0.4, 0.2));
    gradient.setColorAt(1, kit::Color::white(1.0, 0.4));
    layer->setBackground(QBrush(gradient));
}
