#pragma once
// The modal screen on which one non-beer kind (wine, coffee or indirect) of a point of sale gets a new front and
// O/P/B: one row chosen in each of the two sections, handed to the owner on "Confirmar". It writes nothing.
#include "app/common/ZUIButton.h"
#include "app/segmentation/ZCambioFrenteNCDelegado.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/ViewController.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"
#include "mobile/values/Lists.h"

#include <QPointer>
#include <QString>

#include <optional>

class SUP_JOQ00VAL_CLASIF_NC;
class SUP_JOQ00VAL_FRENTE_NC;

class ZCambioFrenteNC : public kit::ViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kFrente = QStringLiteral("Frente");
    static inline const QString kOPB = QStringLiteral("O/P/B");

    // `tipo`: 0 wine, 1 coffee, 2 indirect; the current codes of that kind (empty or none: a new front).
    ZCambioFrenteNC(int tipo, const std::optional<QString>& codFrente, const std::optional<QString>& codOPB,
                    QObject* parent = nullptr);
    ~ZCambioFrenteNC() override;

    static QString titulo(int tipo);

    void setDelegado(ZCambioFrenteNCDelegado* delegado) { delegado_ = delegado; }
    int tipoFrente() const { return tipoFrente_; }
    bool isNew() const { return isNew_; }
    const QString& codigoFrente() const { return codigoFrente_; }
    const QString& codigoOPB() const { return codigoOPB_; }
    const mobile::ObjectList<SUP_JOQ00VAL_FRENTE_NC>& frentes() const { return frentes_; }
    kit::TableView* contenedor() const { return contenedor_; }
    ZUIButton* confirmar() const { return confirmar_; }
    QWidget* cabecera() const { return cabecera_; }
    kit::BarButtonItem* botonCerrar() const { return cerrar_; }
    bool frenteSeleccionado() const { return frenteSeleccionado_; }
    bool opbSeleccionado() const { return opbSeleccionado_; }

    // "Confirmar": hands the chosen rows over, then closes.
    void cambiarFrente();
    void cerrarVista();

    void viewDidLoad() override;

    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    std::optional<kit::IndexPath> willSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    std::optional<kit::IndexPath> willDeselectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCellEditingStyle editingStyleForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    void obtenerDatosPosibles();
    void preseleccionar();
    void actualizarBoton();

    int tipoFrente_ = 0;
    QString codigoFrente_;
    QString codigoOPB_;
    bool isNew_ = true;
    mobile::ObjectList<SUP_JOQ00VAL_FRENTE_NC> frentes_;
    mobile::ObjectList<SUP_JOQ00VAL_CLASIF_NC> clasificaciones_;
    bool frenteSeleccionado_ = false;
    bool opbSeleccionado_ = false;
    std::optional<kit::IndexPath> selFilaFrente_, selFilaBOP_, oldFilaFrente_, oldFilaBOP_;
    kit::Weak<ZCambioFrenteNCDelegado> delegado_;
    QPointer<QWidget> cabecera_;
    QPointer<kit::TableView> contenedor_;
    QPointer<ZUIButton> confirmar_;
    QPointer<kit::BarButtonItem> cerrar_;
};
