#pragma once
// One notice on a form sheet: its header, its comment (read only), and for an unread notice of category
// "ZA3" the buttons "Aceptar" and "Rechazar". Any other unread notice is marked read on opening. A change is
// queued on the notice and submitted when the sheet has gone; a notice left unchanged is not touched.
#include "SUP_MIRVONOTIFICATION.h"
#include "app/alerts/ZAvisoDetailDelegate.h"
#include "kit/controller/ViewController.h"

#include "app/alerts/ZHAviso.h"
#include "app/common/ZUIButton.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controls/TextView.h"

#include <QPointer>

class ZAvisoDetail : public kit::ViewController {
    Q_OBJECT
public:
    explicit ZAvisoDetail(std::shared_ptr<SUP_MIRVONOTIFICATION> aviso, QObject* parent = nullptr);

    void setDelegate(ZAvisoDetailDelegate* delegate) { delegate_ = delegate; }
    const std::shared_ptr<SUP_MIRVONOTIFICATION>& aviso() const { return aviso_; }
    bool isModify() const { return isModify_; }
    bool avisoModificado() const { return avisoModificado_; }
    ZHAviso* header() const { return header_; }
    kit::TextView* comentario() const { return comentario_; }
    ZUIButton* acceptButton() const { return accept_; }
    ZUIButton* rejectButton() const { return reject_; }
    QString barTitle() const;

    QString obtenerComentario();
    void cambiarDecisionAviso(int tag);
    void backAction();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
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
};
