#pragma once
// One marketing action as a table of two rows: its header and its groupings (brands and formats, activation
// status, comments). It is the data source of the grouping screens. One class serves three uses: the full detail
// in the detail column driven by the actions screen, the compact copy in the menu column while a grouping is
// open, and the full detail reached from an activation of a point of sale. The header is read off the main thread,
// and again when a synchronization of the marketing or the main package ends.
#include "app/actions/AccionCabecera.h"
#include "app/actions/ZAComentarioDelegate.h"
#include "app/actions/ZAEstadoDataSource.h"
#include "app/actions/ZAMFormatoDataSource.h"
#include "app/actions/ZAccionDetalleDelegate.h"
#include "app/actions/ZAgrupAccion.h"
#include "app/actions/ZAgrupAccionDelegate.h"
#include "app/actions/ZCabeceraAccion.h"
#include "app/actions/ZCabeceraAccionDelegate.h"
#include "app/common/ScreenModel.h"
#include "app/shell/ZNavegacionDelMaestro.h"
#include "kit/controller/NavigationController.h"
#include "kit/table/TableViewController.h"

#include "SUP_CMKTACTION.h"

#include <QPointer>

#include <array>
#include <optional>

class ZAccionDetalle : public kit::TableViewController,
                       public ZNavegacionDelMaestro,
                       public ZCabeceraAccionDelegate,
                       public ZAgrupAccionDelegate,
                       public ZAMFormatoDataSource,
                       public ZAEstadoDataSource,
                       public ZAComentarioDelegate {
    Q_OBJECT
public:
    static constexpr int kAlturaAgrupaciones = 275;

    explicit ZAccionDetalle(QObject* parent = nullptr);

    // The actions screen shows a tapped action in the full detail.
    void mostrarDetalleAccion(const QString& actionId);
    // The compact copy of the menu column.
    void mostrarPrincipalAccion(const QString& actionId);
    void cDetalle(kit::NavigationController* navegacion) { nuevoDetalle_ = navegacion; }
    void marcarAgrupacion(const kit::IndexPath& indexPath) { agrupacionMarcada_ = indexPath; }
    // A full detail reached from an activation of a point of sale: no delegate, back button shown.
    void navegacionDesdeActivacion(const QString& actionId);

    void setDelegado(ZAccionDetalleDelegate* delegado) { delegado_ = delegado; }
    ZAccionDetalleDelegate* delegado() const { return delegado_.get(); }
    std::optional<QString> obtenerClaveAccion() const override { return claveAccion_; }
    bool navegacionActivaciones() const override { return navegacionActivacion_; }
    bool esDetalle() const override { return esDetalle_; }
    ZCabeceraAccion* cabecera() const { return cabecera_; }
    ZAgrupAccion* agrupacion() const { return agrupacion_; }
    const std::optional<kit::IndexPath>& agrupacionMarcada() const { return agrupacionMarcada_; }
    kit::NavigationController* nuevoDetalle() const { return nuevoDetalle_; }

    // Back to the screen at position 1 of this screen's navigation stack.
    void navegacionDelMaestro() override;

    // The header of the action shown, as last read; `leida()` once the read of that action has shown.
    const AccionCabecera& cabeceraLeida() const { return cabeceraLeida_.model(); }
    bool leida() const;
    // Groupings.
    void navegacionAIndex(const kit::IndexPath& indexPath) override;
    std::function<std::vector<MarcaFormato>()> lecturaMarcas() const override;
    mobile::ObjectList<SUP_CMKTLEAD> activaciones() override;
    std::function<mobile::ObjectList<SUP_CMKTLEAD>()> lecturaActivaciones() const override;
    std::function<QString(const QString& textId)> lecturaComentario() const override;
    // The screen of a grouping section, linked to this detail; nothing for another section.
    kit::ViewController* pantallaAgrupacion(ZAgrupAccion::Agrupacion agrupacion);
    // The grouping a tapped path names; none off the list.
    kit::ViewController* pantallaAgrupacion(const kit::IndexPath& indexPath);
    // The header on top, the groupings under it.
    enum class Fila { Cabecera, Agrupaciones };
    static constexpr std::array kFilas{Fila::Cabecera, Fila::Agrupaciones};

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    void mostrarBotonAtras(bool mostrar);
    // Reads the header of the action now shown.
    void leerCabecera();

    std::optional<QString> claveAccion_;
    bool esDetalle_ = false;
    bool navegacionActivacion_ = false;
    kit::Weak<ZAccionDetalleDelegate> delegado_;
    QPointer<kit::NavigationController> nuevoDetalle_;
    QPointer<ZCabeceraAccion> cabecera_;
    QPointer<ZAgrupAccion> agrupacion_;
    std::optional<kit::IndexPath> agrupacionMarcada_;
    ScreenModel<AccionCabecera> cabeceraLeida_{this, "de la cabecera de la acción", ReadFailure::shown()};
};
