#include "app/alerts/ZAvisoDetail.h"

#include "app/alerts/AlertLookups.h"
#include "app/alerts/NoticeRules.h"
#include "app/alerts/ZHAviso.h"
#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/StoredText.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "app/shell/ShellConstants.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controls/Label.h"
#include "kit/controls/TextView.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/ViewAnimation.h"
#include "mobile/log/Logger.h"

#include "SUP_MIRVONOTIF_COMMENTS.h"

#include <exception>

namespace {
namespace FILE_LOCAL {

std::shared_ptr<SUP_MIRVONOTIFICATION> stored(const std::string& id) {
    try {
        return SUP_MIRVONOTIFICATION::findByNotifId(id);
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudo leer el aviso %@: %@", id, e.what());
        return nullptr;
    }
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
            if (auto s = FILE_LOCAL::stored(aviso_->NOTIF_ID())) {
                try {
                    s->setSTATUS(kStatusFinal.toStdString());
                    s->NOTIF_UPDATE_STATUS();
                    aviso_ = s;
                    avisoModificado_ = true;
                } catch (const std::exception& e) {
                    // The notice stays unread; the next opening tries again.
                    MLOG_ERROR("No se pudo marcar como leído el aviso %@: %@", aviso_->NOTIF_ID(), e.what());
                }
            }
            break;
        case NoticeRules::Opening::Unchanged:
            break;
    }
    header_ = new ZHAviso(kit::TableViewStyle::Grouped, aviso_, this);
    // Its header and six rows need 350 points: the table ends above the decision buttons, inside the sheet.
    header_->view()->setGeometry(15, 70, 490, 375);
    comentario_ = new kit::TextView;
    comentario_->setGeometry(520, 115, 400, 300);
    comentario_->setFont(ZColorSelector::fontForTextWithSize(18));
    comentario_->setTextColor(Qt::blue);
    kit::LayerStyle::of(comentario_)->setBackgroundColor(Qt::white);
    kit::LayerStyle::of(comentario_)->setBorder(1, Qt::black);
    comentario_->setEditable(false);
    comentario_->setText(obtenerComentario());
}

QString ZAvisoDetail::obtenerComentario() {
    QString text;
    try {
        aviso_->clearRelationshipObjects();
        std::vector<std::string> rows;
        for (const auto& line : aviso_->NOTIFCOMMENTSs())
            if (!StoredText::gone(*line))
                rows.push_back(StoredText::firstOf(
                    {line->NOTIF_UPDATE_COMMENTSIM_TEXT(), line->NOTIF_UPSERT_COMMENTSIM_TEXT(), line->TEXT()}));
        text = StoredText::joined(rows);
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudo leer el comentario del aviso %@: %@", aviso_->NOTIF_ID(), e.what());
    }
    return text;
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
    holder->setGeometry(5, 5, 950, 45);
    bar_ = new kit::NavigationBar(holder);
    bar_->setGeometry(0, 0, 950, 45);
    bar_->setTintColor(ZColor::greenTervalon());
    kit::LayerStyle::of(bar_)->setBorder(1, Qt::black);
    auto* item = new kit::NavigationItem(barTitle(), holder);
    item->setHidesBackButton(true);
    QPointer<ZAvisoDetail> self(this);
    item->setLeftBarButtonItem(new kit::BarButtonItem(
        QStringLiteral("Atrás"), kit::BarButtonItem::Style::Bordered,
        [self] {
            if (self) self->backAction();
        },
        item));
    bar_->pushNavigationItem(item, false);
    holder->show();
}

void ZAvisoDetail::crearBotones() {
    if (!isModify_) return;
    QPointer<ZAvisoDetail> self(this);
    auto make = [&](const QString& title, int tag, const QRect& frame) {
        ZUIButton* b = ZColorSelector::createFlatButton(view());
        b->setGeometry(frame);
        b->setTitle(title);
        b->setTag(tag);
        b->addTarget(
            [self, tag](kit::Control*) {
                if (self) self->cambiarDecisionAviso(tag);
            },
            kit::ControlEvent::TouchUpInside);
        b->show();
        return b;
    };
    accept_ = make(ButtonTexts::kAceptar, NoticeRules::kAcceptTag, QRect(70, 450, 400, 40));
    reject_ = make(QStringLiteral("Rechazar"), NoticeRules::kRejectTag, QRect(520, 450, 400, 40));
}

void ZAvisoDetail::crearTituloComentario() {
    auto* title = new CustomFlatHeader(QRect(520, 60, 400, 50), view());
    title->titleLabel()->setText(QStringLiteral("Comentario"));
    title->show();
}

void ZAvisoDetail::cambiarDecisionAviso(int tag) {
    if (auto s = FILE_LOCAL::stored(aviso_->NOTIF_ID())) {
        try {
            s->setDECISION(NoticeRules::decisionOfButton(tag).toStdString());
            s->setSTATUS(kStatusFinal.toStdString());
            s->NOTIF_UPDATE_STATUS();
            aviso_ = s;
            avisoModificado_ = true;
        } catch (const std::exception& e) {
            // Nothing of the failed decision is kept: the notice still waits for one.
            MLOG_ERROR("No se pudo grabar la decisión del aviso %@: %@", aviso_->NOTIF_ID(), e.what());
            kit::AlertView(
                AlertTitles::kError,
                QStringLiteral("Se ha producido un error al actualizar el estado del aviso. Descripción del error '%1'")
                    .arg(e.what()),
                nullptr, ButtonTexts::kAceptar)
                .show();
        }
    }
    backAction();
}

void ZAvisoDetail::backAction() {
    if (avisoModificado_)
        if (auto* d = delegate_.get()) d->refrescarDatos();
    dismissViewController(true);
}

void ZAvisoDetail::viewDidDisappear(bool) {
    // Only a notice this screen changed has anything to send.
    if (!avisoModificado_) return;
    try {
        aviso_->submitPending();
    } catch (const std::exception& e) {
        MLOG_ERROR("Error al enviar la tarea %@", e.what());
    }
}
