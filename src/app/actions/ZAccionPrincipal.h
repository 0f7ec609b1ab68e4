#pragma once
// "Mis Acciones": the marketing actions of the device in the menu column, with a quick search on their names and
// a filter popover. The filter in force and the text searched stay through every new read (a synchronization's
// included): the list shown is always the filter's actions narrowed by the text in the bar. It drives the action detail of the
// detail column: a tapped action shows there, and an opened grouping puts a compact copy of the detail in the menu column and the
// grouping's screen in the detail column.
#include "app/actions/ZAccionDetalle.h"
#include "app/actions/ZAccionDetalleDelegate.h"
#include "app/actions/ZAccionesConsultas.h"
#include "app/actions/ZFiltroAccionDelegate.h"
#include "app/common/ScreenModel.h"
#include "foundation/ObserverToken.h"
#include "kit/controller/ViewController.h"
#include "kit/controls/SearchBar.h"
#include "kit/table/TableView.h"

#include "SUP_CMKTACTION.h"
#include "SUP_CMKTACTION_STATUS_CUST.h"
#include "SUP_CMKTACTION_TYPE_CUST.h"

#include <QPointer>

#include <optional>

namespace kit {
class BarButtonItem;
class PopoverController;
class Toolbar;
}  // namespace kit

class ZAccionPrincipal : public kit::ViewController,
                         public kit::TableViewDataSource,
                         public kit::TableViewDelegate,
                         public kit::SearchBarDelegate,
                         public ZAccionDetalleDelegate,
                         public ZFiltroAccionDelegate,
                         public kit::KeyedDataSource {
    Q_OBJECT
public:
    static constexpr int kAlturaAccion = 100;
    static constexpr int kAlturaVacia = 670;

    // The detail it drives becomes its delegate's owner: the detail holds this screen weakly.
    explicit ZAccionPrincipal(ZAccionDetalle* detalle, QObject* parent = nullptr);

    kit::TableView* contenedor() const { return contenedor_; }
    kit::SearchBar* barraBusqueda() const { return barraBusqueda_; }
    kit::BarButtonItem* botonFiltros() const { return botonFiltros_; }
    kit::PopoverController* filtros() const { return filtros_; }
    ZAccionDetalle* detalle() const { return detalle_; }
    // Nothing before the first load ends and after a filter reset.
    const std::optional<mobile::ObjectList<SUP_CMKTACTION>>& acciones() const { return acciones_; }
    bool estaCalculando() const { return estaCalculando_; }
    bool navegacionDelante() const { return navegacionDelante_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Reads the actions, the filter's when one is in force, and the code texts on the worker; before the first
    // read the table shows "Obteniendo acciones", and it reloads when the lists arrive.
    void obtenerAcciones();
    void busquedaRapidaPorNombre(const QString& texto);
    void mostrarFiltros();
    QString obtenerDescripcionParaEstado(const std::optional<std::string>& codigo);
    QString obtenerDescripcionParaTipo(const std::optional<std::string>& codigo);

    // Table.
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    // An action's row is named by its ACTION_ID, so that a synchronization keeps the list's place by it.
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    // Search bar.
    void textDidChange(kit::SearchBar* bar, const QString& text) override;
    // Filter form.
    void buscarCon(const ZFiltroAccionCriterios& criterios) override;
    void limpiarFiltrosDelegado() override;
    void mostrarFiltroCanalHoreca(PVHorecaFilter* filtro) override;
    // Action detail.
    void navegacionHaciaAgrupacion(const kit::IndexPath& indexPath, const QString& actionId,
                                   kit::NavigationController* cDetalle) override;

private:
    void creacionBarraBusqueda();
    void creacionContenedor();
    kit::TableViewCell* celdaDefault();
    kit::TableViewCell* celdaAcciones(const kit::IndexPath& indexPath);
    void navegacionAtrasDetalle();
    void actualizarAcciones();
    // The list the search narrows (the filter's or every action) narrowed by the text searched, into the table;
    // `enSuSitio`: the table keeps its place (a synchronization's refresh).
    void mostrarAcciones(bool enSuSitio = false);
    bool hayAcciones() const { return acciones_ && !acciones_->empty(); }

    kit::TableView* contenedor_ = nullptr;
    std::optional<mobile::ObjectList<SUP_CMKTACTION>> acciones_;
    kit::SearchBar* barraBusqueda_ = nullptr;
    kit::BarButtonItem* botonFiltros_ = nullptr;
    kit::Toolbar* barra_ = nullptr;
    QPointer<ZAccionDetalle> detalle_;
    kit::PopoverController* filtros_ = nullptr;
    // The statuses' and types' texts, read with the actions.
    mobile::ObjectList<SUP_CMKTACTION_STATUS_CUST> datosEstatus_;
    mobile::ObjectList<SUP_CMKTACTION_TYPE_CUST> datosTipo_;
    bool estaCalculando_ = false;
    bool navegacionDelante_ = false;
    // A later load replaces an earlier one still running: only the latest hands its lists over.
    // The actions with the statuses' and types' texts they show, read together; the latest read asked for wins.
    struct AccionesLeidas {
        mobile::ObjectList<SUP_CMKTACTION> acciones;
        // The filter's actions, when a filter was in force as the read was asked for.
        std::optional<mobile::ObjectList<SUP_CMKTACTION>> filtradas;
        mobile::ObjectList<SUP_CMKTACTION_STATUS_CUST> estatus;
        mobile::ObjectList<SUP_CMKTACTION_TYPE_CUST> tipos;
    };
    void accionesLeidas(const AccionesLeidas& leidas);
    static ScreenModel<AccionesLeidas>::Read lecturaCon(std::optional<ZAccionesConsultas::Criterios> criterios);

    // Every action as last read, the list the search narrows (the filter's or every action), the filter in force
    // and the text searched.
    mobile::ObjectList<SUP_CMKTACTION> todas_;
    mobile::ObjectList<SUP_CMKTACTION> base_;
    std::optional<ZAccionesConsultas::Criterios> criterios_;
    QString busqueda_;
    ScreenModel<AccionesLeidas> lectura_{this, "de las acciones", ReadFailure::shown()};
    foundation::ObserverToken observador_;
};
