#pragma once
// The header of a marketing action: general data, objective, horeca channels when it has any, and the
// manager's quota with the available rest and the unit cost. Embedded in the first row of the action detail, it
// draws what the detail read.
#include "app/actions/AccionCabecera.h"
#include "app/actions/AccionReglas.h"
#include "app/actions/ZCabeceraAccionDelegate.h"
#include "kit/table/KeyedDataSource.h"
#include "kit/table/TableViewController.h"

#include <QString>

#include <optional>

class ZCabeceraAccion : public kit::TableViewController, public kit::KeyedDataSource {
    Q_OBJECT
public:
    ZCabeceraAccion(kit::TableViewStyle style, AccionCabecera accion, QObject* parent = nullptr);

    void setDelegado(ZCabeceraAccionDelegate* delegado) { delegado_ = delegado; }
    const AccionCabecera& accion() const { return accion_; }
    // The action read again: its rows are drawn anew in the same table, which keeps its place.
    void mostrar(AccionCabecera accion);

    kit::TableViewCell* celdaParaFila(const kit::IndexPath& indexPath);
    kit::TableViewCell* celdaParaCupo(int fila);

    void viewDidLoad() override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    int heightForFooterInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    int canales() const { return static_cast<int>(accion_.canales.size()); }
    std::optional<AccionReglas::SeccionCabecera> seccionEn(int section) const;
    kit::TableViewCell* celda(const QString& identificador, const QString& texto, const QString& detalle);

    AccionCabecera accion_;
    kit::Weak<ZCabeceraAccionDelegate> delegado_;
};
