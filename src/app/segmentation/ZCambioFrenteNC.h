#pragma once
// The modal screen on which one non-beer kind (wine, coffee or indirect) of a point of sale gets a new front and
// O/P/B: one row chosen in each of the two sections, handed to the owner on "Confirmar". It writes nothing.
// Both lists are read off the main thread and again when a synchronization of JOQ00 ends; a choice is held by its
// code, so a re-read keeps it on its row wherever that row now is, and drops it when the row is gone.
#include "app/common/ScreenModel.h"
#include "app/common/ZUIButton.h"
#include "app/segmentation/OpcionesFrenteNC.h"
#include "app/segmentation/ZCambioFrenteNCDelegado.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/ViewController.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>
#include <QString>

#include <optional>

class ZCambioFrenteNC : public kit::ViewController,
                        public kit::TableViewDataSource,
                        public kit::TableViewDelegate,
                        public kit::KeyedDataSource {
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
    // The lists as last read; loaded() once the first read has been shown.
    const OpcionesFrenteNC& opciones() const { return opciones_.model(); }
    bool loaded() const { return leidas_; }
    kit::TableView* contenedor() const { return contenedor_; }
    ZUIButton* confirmar() const { return confirmar_; }
    QWidget* cabecera() const { return cabecera_; }
    kit::BarButtonItem* botonCerrar() const { return cerrar_; }
    bool frenteSeleccionado() const { return frenteElegido_.has_value(); }
    bool opbSeleccionado() const { return opbElegido_.has_value(); }

    // "Confirmar": hands the chosen rows over, then closes.
    void cambiarFrente();
    void cerrarVista();

    void viewDidLoad() override;

    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    std::optional<kit::IndexPath> willSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    std::optional<kit::IndexPath> willDeselectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCellEditingStyle editingStyleForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    // A read shown: the table drawn again with each choice on its code's row, or dropped.
    void opcionesLeidas();
    void dibujar(bool alAbrir);
    void marcarElegidos(kit::TableViewScrollPosition posicion);
    void actualizarBoton();
    std::optional<QString>& elegidoDe(int section);
    QString codigoDe(const kit::IndexPath& ip) const;

    int tipoFrente_ = 0;
    QString codigoFrente_;
    QString codigoOPB_;
    bool isNew_ = true;
    ScreenModel<OpcionesFrenteNC> opciones_{this, "de los frentes NC", ReadFailure::toldByScreen()};
    bool leidas_ = false;
    // The chosen codes, one a section; the current codes until the first read shows whether they have rows.
    std::optional<QString> frenteElegido_, opbElegido_;
    kit::Weak<ZCambioFrenteNCDelegado> delegado_;
    QPointer<QWidget> cabecera_;
    QPointer<kit::TableView> contenedor_;
    QPointer<ZUIButton> confirmar_;
    QPointer<kit::BarButtonItem> cerrar_;
};
