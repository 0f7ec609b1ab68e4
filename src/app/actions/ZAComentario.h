#pragma once
// "Comentario": the three comment texts of an action (general, of the person responsible, of the MAs) on three
// pages of a paging scroll view, with a tab button per page that scrolls to it and marks the page shown. The texts are
// read off the main thread when the delegate is set, and again when a synchronization of the marketing package ends.
#include "app/actions/ZAComentarioDelegate.h"
#include "app/common/ScreenModel.h"
#include "app/common/ZUIButton.h"
#include "app/shell/ZNavegacionDelMaestro.h"
#include "kit/controller/ViewController.h"
#include "kit/controls/ScrollView.h"

#include <QPointer>
#include <QRect>

namespace kit {
class TextView;
}

class ZAComentario : public kit::ViewController, public ZNavegacionDelMaestro, public kit::ScrollViewDelegate {
    Q_OBJECT
public:
    explicit ZAComentario(QObject* parent = nullptr);

    void setDelegado(ZAComentarioDelegate* delegado);
    void setDeActivacion(bool deActivacion);
    bool deActivacion() const { return deActivacion_; }
    void navegacionDelMaestro() override;

    kit::ScrollView* contenedor() const { return contenedor_; }
    ZUIButton* comGeneral() const { return comGeneral_; }
    ZUIButton* comResponsable() const { return comResponsable_; }
    ZUIButton* comMA() const { return comMA_; }
    const QString& comentarioGeneral() const { return textos_.model().general; }
    const QString& comentarioResponsable() const { return textos_.model().responsable; }
    const QString& comentarioMAs() const { return textos_.model().mas; }
    bool leidos() const { return textos_.shown(); }
    QRect rectCG() const { return rectCG_; }
    QRect rectRA() const { return rectRA_; }
    QRect rectMA() const { return rectMA_; }

    kit::TextView* crearComentario(const QRect& marco, const QString& texto);
    void crearBotonComGeneral(bool resaltado);
    void crearBotonComResponsable(bool resaltado);
    void crearBotonComMA(bool resaltado);
    void mostrarComGeneral();
    void mostrarComResponsable();
    void mostrarComMA();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void scrollViewDidScroll(kit::ScrollView* scrollView) override;

private:
    ZUIButton* crearBoton(QPointer<ZUIButton>& boton, const QString& titulo, const QRect& marco, bool resaltado,
                          void (ZAComentario::*accion)());
    static void quitar(QPointer<ZUIButton>& boton);
    static bool resaltado(const QPointer<ZUIButton>& boton);

    bool deActivacion_ = false;
    kit::ScrollView* contenedor_ = nullptr;
    QPointer<ZUIButton> comGeneral_;
    QPointer<ZUIButton> comResponsable_;
    QPointer<ZUIButton> comMA_;
    kit::Weak<ZAComentarioDelegate> delegado_;
    struct Textos {
        QString general, responsable, mas;
    };
    ScreenModel<Textos> textos_{this, "de los comentarios de la accion", ReadFailure::shown()};
    QPointer<kit::TextView> paginas_[3];
    QRect rectCG_;
    QRect rectRA_;
    QRect rectMA_;
};
