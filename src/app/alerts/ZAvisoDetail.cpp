#include "app/alerts/ZAvisoDetail.h"

#include "app/alerts/AlertLookups.h"
#include "app/alerts/AlertSheetWrites.h"
#include "app/alerts/NoticeRules.h"
#include "app/alerts/NoticeSheetFrames.h"
#include "app/alerts/ZHAviso.h"
#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "app/shell/ShellConstants.h"
#include "foundation/Dispatch.h"
#include "foundation/OwnerGuard.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controls/Label.h"
#include "kit/controls/TextView.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/ViewAnimation.h"
#include "mobile/log/Logger.h"

#include <QPointer>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {
namespace FILE_LOCAL {

// The notice marked final (with `decision`, when one was taken) on the lane of the area's writes; `failed` hears on
// the main thread why it could not be.
void writeStatus(const std::string& id, std::optional<std::string> decision, std::function<void(const QString&)> failed) {
    AlertSheetWrites::afterWrites("del estado del aviso", [id, decision, failed] {
        try {
            const auto aviso = SUP_MIRVONOTIFICATION::findByNotifId(id);
            if (!aviso) throw std::runtime_error("el aviso no está en el dispositivo");
            if (decision) aviso->setDECISION(*decision);
            aviso->setSTATUS(kStatusFinal.toStdString());
            aviso->NOTIF_UPDATE_STATUS();
        } catch (const std::exception& e) {
            MLOG_ERROR("No se pudo grabar el estado del aviso %@: %@", id, e.what());
            if (failed) foundation::mainAsync([failed, why = QString::fromUtf8(e.what())] { failed(why); });
        }
    });
}

}  // namespace FILE_LOCAL
}  // namespace

ZAvisoDetail::ZAvisoDetail(std::shared_ptr<SUP_MIRVONOTIFICATION> aviso, QObject* parent)
    : kit::ViewController(parent), aviso_(std::move(aviso)) {
    switch (NoticeRules::opening(QString::fromStdString(aviso_->NOTIF_CAT()), QString::fromStdString(aviso_->STATUS()))) {
        case NoticeRules::Opening::AwaitDecision:
            isModify_ = true;
            break;
        case NoticeRules::Opening::MarkRead:
            // Marked at once off the main thread, so that a sheet closed at once still leaves it read; a mark that
            // fails leaves it unread in the store, and the next opening tries again.
            aviso_->setSTATUS(kStatusFinal.toStdString());
            FILE_LOCAL::writeStatus(aviso_->NOTIF_ID(), std::nullopt, nullptr);
            avisoModificado_ = true;
            break;
        case NoticeRules::Opening::Unchanged:
            break;
    }
    header_ = new ZHAviso(kit::TableViewStyle::Grouped, aviso_, this);
    // Its header and six rows need 350 points: the table ends above the decision buttons, inside the sheet.
    header_->view()->setGeometry(NoticeSheetFrames::current().header);
    comentario_ = new kit::TextView;
    comentario_->setGeometry(NoticeSheetFrames::current().comment);
    comentario_->setFont(ZColorSelector::fontForTextWithSize(18));
    comentario_->setTextColor(Qt::blue);
    kit::LayerStyle::of(comentario_)->setBackgroundColor(Qt::white);
    kit::LayerStyle::of(comentario_)->setBorder(1, Qt::black);
    comentario_->setEditable(false);
    model_.onShown([this](const NoticeDetailModel& model) { show(model); });
    model_.onFailed([this] { MLOG_ERROR("No se pudo leer el aviso %@", aviso_->NOTIF_ID()); });
    model_.followSynchronizations({"MIRVO"});
    // A sheet opened again right after a tap queued a write shows what the write stored.
    model_.readAfterWritesOn(AlertSheetWrites::lane());
    model_.load([id = aviso_->NOTIF_ID()] { return NoticeDetailModel::read(id); });
}

// The comment joins the sheet's view only when it is laid out: a sheet that goes before that still owns it.
ZAvisoDetail::~ZAvisoDetail() {
    if (comentario_ && !comentario_->parent()) delete comentario_.data();
}

void ZAvisoDetail::show(const NoticeDetailModel& model) {
    if (!model.aviso) {
        avisoRetirado();
        return;
    }
    aviso_ = model.aviso;
    header_->show(model);
    comentario_->setText(model.comentario);
    if (item_) item_->setTitle(barTitle());
}

void ZAvisoDetail::avisoRetirado() {
    if (std::exchange(goneTold_, true)) return;
    kit::AlertView(QString(), kAvisoRetirado, nullptr, ButtonTexts::kAceptar).show();
    // Nothing of it is left to send: the sheet goes without its leaving steps.
    avisoModificado_ = false;
    dismissViewController(true);
}

void ZAvisoDetail::viewDidLoad() {
    QWidget* v = view();
    v->setAutoFillBackground(true);
    QPalette p = v->palette();
    p.setBrush(QPalette::Window, ZColorSelector::backgroundDetailColorImage());
    v->setPalette(p);
}

void ZAvisoDetail::viewWillAppear(bool) {
    if (built_) return;
    built_ = true;
    QWidget* h = header_->view();
    kit::ViewAnimation::setAlpha(h, 0);
    kit::ViewAnimation::setAlpha(comentario_, 0);
    h->setParent(view());
    h->show();
    crearBotones();
    createBarButtons();
    comentario_->setParent(view());
    comentario_->show();
    crearTituloComentario();
    QPointer<QWidget> header(h);
    QPointer<QWidget> comment(comentario_.data());
    kit::ViewAnimation::animate(0.5, 0.0, kit::ViewAnimation::Curve::EaseOut, [header, comment] {
        if (header) kit::ViewAnimation::setAlpha(header, 1);
        if (comment) kit::ViewAnimation::setAlpha(comment, 1);
    });
}

QString ZAvisoDetail::barTitle() const { return QString::fromStdString(aviso_->NOTIF_DESC()); }

void ZAvisoDetail::createBarButtons() {
    auto* holder = new QWidget(view());
    const QRect frame = NoticeSheetFrames::current().bar;
    holder->setGeometry(frame);
    bar_ = new kit::NavigationBar(holder);
    bar_->setGeometry(0, 0, frame.width(), frame.height());
    bar_->setTintColor(ZColor::greenTervalon());
    kit::LayerStyle::of(bar_)->setBorder(1, Qt::black);
    auto* item = new kit::NavigationItem(barTitle(), holder);
    item_ = item;
    item->setHidesBackButton(true);
    item->setLeftBarButtonItem(new kit::BarButtonItem(QStringLiteral("Atrás"), kit::BarButtonItem::Style::Bordered,
                                                      foundation::guard(this, &ZAvisoDetail::backAction), item));
    bar_->pushNavigationItem(item, false);
    holder->show();
}

void ZAvisoDetail::crearBotones() {
    if (!isModify_) return;
    auto make = [&](const QString& title, int tag, const QRect& frame) {
        ZUIButton* b = ZColorSelector::createFlatButton(view());
        b->setGeometry(frame);
        b->setTitle(title);
        b->setTag(tag);
        b->addTarget(foundation::guard(this, [this, tag](kit::Control*) { cambiarDecisionAviso(tag); }),
                     kit::ControlEvent::TouchUpInside);
        b->show();
        return b;
    };
    const NoticeSheetFrames frames = NoticeSheetFrames::current();
    accept_ = make(ButtonTexts::kAceptar, NoticeRules::kAcceptTag, frames.accept);
    reject_ = make(QStringLiteral("Rechazar"), NoticeRules::kRejectTag, frames.reject);
}

void ZAvisoDetail::crearTituloComentario() {
    auto* title = new CustomFlatHeader(NoticeSheetFrames::current().commentTitle, view());
    title->titleLabel()->setText(QStringLiteral("Comentario"));
    title->show();
}

void ZAvisoDetail::cambiarDecisionAviso(int tag) {
    // Written on the notice as stored, off the main thread; the sheet goes at once, and a decision that could not
    // be kept is told after it (the notice then still waits for one).
    FILE_LOCAL::writeStatus(aviso_->NOTIF_ID(), NoticeRules::decisionOfButton(tag).toStdString(), [](const QString& error) {
        kit::AlertView(
            AlertTitles::kError,
            QStringLiteral("Se ha producido un error al actualizar el estado del aviso. Descripción del error '%1'").arg(error),
            nullptr, ButtonTexts::kAceptar)
            .show();
    });
    avisoModificado_ = true;
    backAction();
}

void ZAvisoDetail::backAction() {
    if (avisoModificado_) {
        // The list reads again once what the sheet wrote is in the store.
        kit::Weak<ZAvisoDetailDelegate> delegate = delegate_;
        QPointer<QObject> listener = dynamic_cast<QObject*>(delegate_.get());
        AlertSheetWrites::afterWrites("del aviso", [delegate, listener] {
            foundation::mainAsync([delegate, listener] {
                if (!listener) return;
                if (auto* d = delegate.get()) d->refrescarDatos();
            });
        });
    }
    dismissViewController(true);
}

void ZAvisoDetail::viewDidDisappear(bool) {
    // Only a notice this screen changed has anything to send.
    if (!avisoModificado_) return;
    AlertSheetWrites::afterWrites("del envío del aviso", [id = aviso_->NOTIF_ID()] {
        if (const auto aviso = SUP_MIRVONOTIFICATION::findByNotifId(id)) aviso->submitPending();
    });
}
