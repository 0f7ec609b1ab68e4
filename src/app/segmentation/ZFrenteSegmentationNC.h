#pragma once
// The non-beer fronts panel of a point of sale: its coffee, wine and indirect fronts with their O/P/B, each a
// change queued on the device shown over the downloaded value. "Modificar" opens the change screen of a kind;
// the choice is queued as a new client segmentation and travels with the next submission.
#include "app/common/ScreenModel.h"
#include "app/segmentation/FrentesNCMostrados.h"
#include "app/segmentation/ZCambioFrenteNC.h"
#include "app/segmentation/ZCambioFrenteNCDelegado.h"
#include "app/segmentation/ZFrenteSegmentationNCRules.h"
#include "app/shell/ZPDVGeneric.h"
#include "foundation/ObserverToken.h"
#include "kit/controls/Button.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class ZFrenteSegmentationNCDelegate;

class ZFrenteSegmentationNC : public ZPDVGeneric, public ZCambioFrenteNCDelegado {
    Q_OBJECT
public:
    static inline const QString kTitulo = QStringLiteral("Frentes y Segmentación de No Cerveza");
    static inline const QString kModificar = QStringLiteral("Modificar");
    static inline const QString kErrorConexion = QStringLiteral("Error de Conexión");
    // The client went from the point of sale while the change screen was open.
    static inline const QString kSinClienteActivo =
        QStringLiteral("El punto de venta ya no tiene un cliente activo: el cambio de frente no se ha guardado.");
    static inline const QString kErrorExcepcion =
        QStringLiteral("El dispositivo no puede conectar con el servidor, se ha producido una excepción");

    // The key is not kept: everything comes from the selected point of sale.
    ZFrenteSegmentationNC(kit::TableViewStyle style, const QString& pdvKey, QObject* parent = nullptr);
    ~ZFrenteSegmentationNC() override;

    void setDelegateFrente(ZFrenteSegmentationNCDelegate* delegate);
    ZFrenteSegmentationNCDelegate* delegateFrente() const;

    // Reads the selected point of sale's client's fronts off the main thread; the table shows them when they come.
    void obtenerFrentes();
    // Once the fronts asked for last are shown.
    bool leidos() const { return frentes_.shown(); }
    // The front and O/P/B descriptions of a section (rows 0 and 1).
    const std::array<QStringList, ZFrenteSegmentationNCRules::kSecciones>& listaOC() const { return frentes_.model().listaOC; }
    // The codes a section shows; "" when none.
    const ZFrenteSegmentationNCRules::Codigos& codigos(int section) const { return frentes_.model().codigos[section]; }
    const QString& frenteActual() const { return frenteActual_; }
    static QString obtenerCampoPara(const kit::IndexPath& indexPath);
    QString obtenerCampoDetalle(const kit::IndexPath& indexPath) const;
    bool puedeModificarCampos() const { return true; }
    // Whether the header of a section carries "Modificar".
    bool tieneBotonModificar(int section) const;
    kit::Button* botonModificar(int section) const;

    void mostrarSegmentadorC();
    void mostrarSegmentadorV();
    void mostrarSegmentadorIndirecto();
    ZCambioFrenteNC* cambioFrente() const { return cambio_; }

    void cambiarFrente(const FrenteNC& frente, const QString& codOPB, bool isNew) override;
    QString obtenerFrenteActual() const override { return frenteActual_; }
    // Whether the change was recorded; a refusal is told.
    bool guardarCambioFrenteNC(const FrenteNC& frente, const QString& codOPB, bool isNew);

    void changeSuccessNC();
    void changeFailureNC();
    void removeObserverForCambioFrenteNC();
    // "EXITAPP": the panel has no edits of its own; it stops hearing outcomes and stays where it is.
    void cerrandoAplicacion();
    int registrosResultado() const { return static_cast<int>(resultado_.size()); }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    int heightForFooterInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;

private:
    void mostrarSegmentador(int tipo);
    void recargar();
    void observarResultado();

    ScreenModel<FrentesNCMostrados> frentes_{this, "de los frentes de no cerveza", ReadFailure::toldByScreen()};
    QString frenteActual_;
    kit::Weak<ZFrenteSegmentationNCDelegate> delegateFrente_;
    QPointer<ZCambioFrenteNC> cambio_;
    std::array<QPointer<kit::Button>, ZFrenteSegmentationNCRules::kSecciones> botones_;
    foundation::ObserverToken salida_;
    std::vector<foundation::ObserverToken> resultado_;
};
