#pragma once
// One notice on a form sheet: its header, its comment (read only), and for an unread notice of category
// "ZA3" the buttons "Aceptar" and "Rechazar". Any other unread notice is marked read on opening. A change is
// queued on the notice and submitted when the sheet has gone; a notice left unchanged is not touched. What it
// shows is read off the main thread, and again when a synchronization ends; a notice the run took away is said
// to be gone and the sheet closes.
#include "SUP_MIRVONOTIFICATION.h"
#include "app/alerts/NoticeDetailModel.h"
#include "app/alerts/ZAvisoDetailDelegate.h"
#include "app/common/ScreenModel.h"
#include "kit/controller/ViewController.h"

#include "app/alerts/ZHAviso.h"
#include "app/common/ZUIButton.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controls/TextView.h"

#include <QPointer>

class ZAvisoDetail : public kit::ViewController {
    Q_OBJECT
public:
    static inline const QString kAvisoRetirado =
        QStringLiteral("El aviso ya no está en el dispositivo: la sincronización lo ha retirado.");

    explicit ZAvisoDetail(std::shared_ptr<SUP_MIRVONOTIFICATION> aviso, QObject* parent = nullptr);
    ~ZAvisoDetail() override;

    void setDelegate(ZAvisoDetailDelegate* delegate) { delegate_ = delegate; }
    const std::shared_ptr<SUP_MIRVONOTIFICATION>& aviso() const { return aviso_; }
    bool isModify() const { return isModify_; }
    bool avisoModificado() const { return avisoModificado_; }
    ZHAviso* header() const { return header_; }
    kit::TextView* comentario() const { return comentario_; }
    ZUIButton* acceptButton() const { return accept_; }
    ZUIButton* rejectButton() const { return reject_; }
    QString barTitle() const;
    // What the sheet shows has been read.
    bool loaded() const { return model_.shown(); }
    void cambiarDecisionAviso(int tag);
    void backAction();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void show(const NoticeDetailModel& model);
    void avisoRetirado();
    void createBarButtons();
    void crearBotones();
    void crearTituloComentario();

    std::shared_ptr<SUP_MIRVONOTIFICATION> aviso_;
    bool isModify_ = false;
    bool avisoModificado_ = false;
    bool built_ = false;
    kit::Weak<ZAvisoDetailDelegate> delegate_;
    QPointer<ZHAviso> header_;
    QPointer<kit::TextView> comentario_;
    QPointer<ZUIButton> accept_;
    QPointer<ZUIButton> reject_;
    QPointer<kit::NavigationBar> bar_;
    QPointer<kit::NavigationItem> item_;
    bool goneTold_ = false;
    ScreenModel<NoticeDetailModel> model_{this, "del aviso", ReadFailure::shown()};
};
