#pragma once
// The filter form of "Mis Acciones": a type and a status chosen in lists that unfold under their rows, a brand
// typed in its row and horeca channels chosen in the horeca list. "Buscar" hands the criteria to the owner,
// "Limpiar Filtros" blanks the form and tells the owner. The form runs no query of its own; its value lists are read
// off the main thread, and again when a synchronization of the marketing package ends, each choice following its row.
#include "app/actions/AccionReglas.h"
#include "app/actions/ZASelector.h"
#include "app/actions/ZFiltroAccionDelegate.h"
#include "app/common/ScreenModel.h"
#include "app/pdvfilters/PVHorecaFilter.h"
#include "kit/controls/TextField.h"
#include "kit/table/TableViewController.h"

#include <QPointer>

#include <memory>
#include <optional>

class ZFiltroAccion : public kit::TableViewController,
                      public ZASelectorDelegate,
                      public kit::TextFieldDelegate,
                      public PVHorecaFilterDelegate {
    Q_OBJECT
public:
    explicit ZFiltroAccion(kit::TableViewStyle style, QObject* parent = nullptr);

    void setDelegado(ZFiltroAccionDelegate* delegado) { delegado_ = delegado; }
    bool tipoSeleccionado() const { return estado_.abierta == AccionReglas::ListaAbierta::Tipo; }
    bool estatusSeleccionado() const { return estado_.abierta == AccionReglas::ListaAbierta::Estatus; }
    const std::optional<QString>& descTipo() const { return descTipo_; }
    const std::optional<QString>& descEstatus() const { return descEstatus_; }
    const std::optional<QString>& descMarca() const { return descMarca_; }
    const std::optional<QString>& descCanal() const { return descCanal_; }
    const std::optional<std::vector<PVFilterForm::Channel>>& listaCanales() const { return listaCanales_; }
    kit::TextField* marca() const { return marca_; }
    ZASelector* selector() const { return selector_; }
    // The value lists as read: nothing until a list has arrived.
    std::shared_ptr<const mobile::ObjectList<SUP_CMKTACTION_TYPE_CUST>> listaTipos() const { return listas_.model().tipos; }
    std::shared_ptr<const mobile::ObjectList<SUP_CMKTACTION_STATUS_CUST>> listaEstatus() const { return listas_.model().estatus; }
    // The lists have been read once (a list that could not be read stays empty).
    bool listasCargadas() const { return listasLeidas_; }

    void buscar();
    void limpiarFiltros();
    // The criteria "Buscar" would hand over now.
    ZFiltroAccionCriterios criterios() const;

    void elementoSeleccionado(int indice, int fila) override;
    void addHoreca(const PVFilterForm::Channel& channel) override;
    void removeHoreca(const PVFilterForm::Channel& channel) override;
    void updateSelected() override;
    bool textFieldShouldReturn(kit::TextField* field) override;
    void textFieldDidEndEditing(kit::TextField* field) override;

    void viewDidLoad() override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    int heightForFooterInSection(kit::TableView* table, int section) override;
    QWidget* viewForFooterInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    // The type and status value lists, read together.
    struct Listas {
        std::shared_ptr<const mobile::ObjectList<SUP_CMKTACTION_TYPE_CUST>> tipos;
        std::shared_ptr<const mobile::ObjectList<SUP_CMKTACTION_STATUS_CUST>> estatus;
    };
    static Listas leerListas();
    // A new read of the lists: each choice follows its row by its code, and goes with it.
    void listasLeidas();

    void aplicar(const AccionReglas::EstadoFiltro& nuevo);
    QStringList entradas(int seccion) const;

    AccionReglas::EstadoFiltro estado_;
    std::optional<QString> descTipo_;
    std::optional<QString> descEstatus_;
    std::optional<QString> descMarca_;
    std::optional<QString> descCanal_;
    std::optional<std::vector<PVFilterForm::Channel>> listaCanales_;
    std::optional<int> pieSeleccionado_;
    std::shared_ptr<SUP_CMKTACTION_TYPE_CUST> tipo_;
    std::shared_ptr<SUP_CMKTACTION_STATUS_CUST> estatus_;
    kit::Weak<ZFiltroAccionDelegate> delegado_;
    QPointer<kit::TextField> marca_;
    QPointer<ZASelector> selector_;
    ScreenModel<Listas> listas_{this, "de customizing del filtro de acciones", ReadFailure::shown()};
    bool listasLeidas_ = false;
};
