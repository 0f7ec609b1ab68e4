#pragma once
// "Marca / Formato": the products of an action, one section per product titled with its description and its
// product id as the only row. The list is read off the main thread when the data source is set, and again when a
// synchronization of the marketing package ends.
#include "app/actions/ZAMFormatoDataSource.h"
#include "app/common/ScreenModel.h"
#include "app/shell/ZNavegacionDelMaestro.h"
#include "kit/table/TableViewController.h"

class ZAMFormato : public kit::TableViewController, public ZNavegacionDelMaestro {
    Q_OBJECT
public:
    explicit ZAMFormato(kit::TableViewStyle style, QObject* parent = nullptr);

    void setDatasource(ZAMFormatoDataSource* datasource);
    const std::vector<MarcaFormato>& marcas() const { return marcas_.model(); }
    bool leidas() const { return marcas_.shown(); }
    bool deActivacion() const { return deActivacion_; }
    // YES shows the back button (opened from an activation of a point of sale).
    void setDeActivacion(bool deActivacion);
    void navegacionDelMaestro() override;

    void viewDidLoad() override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    kit::Weak<ZAMFormatoDataSource> datasource_;
    ScreenModel<std::vector<MarcaFormato>> marcas_{this, "de las marcas de la accion", ReadFailure::shown()};
    bool deActivacion_ = false;
};
