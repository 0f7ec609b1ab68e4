#pragma once
// "Estatus Activaciones": the activations of an action by point of sale, address and status, with a search
// header that narrows them by point-of-sale name, address and a status chosen in a popover.
#include "app/actions/ZAEstadoDataSource.h"
#include "app/actions/ZAFiltroEstadoDelegate.h"
#include "app/actions/ZAListaActivaciones.h"
#include "app/actions/ZAListaActivacionesDataSource.h"
#include "app/common/ScreenModel.h"
#include "app/common/ZUIButton.h"
#include "app/shell/ZNavegacionDelMaestro.h"
#include "kit/controller/ViewController.h"

#include <QPointer>

#include <optional>

namespace kit {
class Button;
class PopoverController;
class TextField;
}  // namespace kit

class ZAEstado : public kit::ViewController,
                 public ZNavegacionDelMaestro,
                 public ZAFiltroEstadoDelegate,
                 public ZAListaActivacionesDataSource {
    Q_OBJECT
public:
    explicit ZAEstado(QObject* parent = nullptr);

    void setDataSource(ZAEstadoDataSource* dataSource) { dataSource_ = dataSource; }
    void setDeActivacion(bool deActivacion);
    bool deActivacion() const { return deActivacion_; }
    void navegacionDelMaestro() override;

    // The full list as the data source holds it now; it enables the search header when it is not empty.
    mobile::ObjectList<SUP_CMKTLEAD> obtenerActivaciones() override;
    std::function<mobile::ObjectList<SUP_CMKTLEAD>()> lecturaActivaciones() override;
    void activacionesObtenidas(const mobile::ObjectList<SUP_CMKTLEAD>& lista) override;
    void filtroSeleccionado(const std::shared_ptr<SUP_CMKTLEAD_STATUS_CUST>& estado) override;
    void mostrarOpcionesEstado();
    void realizarBusqueda();
    void limpiarFiltros();

    QWidget* cabecera() const { return cabecera_; }
    kit::Button* tEstado() const { return tEstado_; }
    kit::TextField* tNombre() const { return tNombre_; }
    kit::TextField* tDireccion() const { return tDireccion_; }
    ZUIButton* buscar() const { return buscar_; }
    ZUIButton* limpiarFiltro() const { return limpiarFiltro_; }
    ZAListaActivaciones* contenedor() const { return contenedor_; }
    kit::PopoverController* cEstados() const { return cEstados_; }
    const std::shared_ptr<SUP_CMKTLEAD_STATUS_CUST>& supEstado() const { return supEstado_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void creacionCabecera();
    kit::TextField* campo(const QRect& marco);
    void habilitarControles(bool habilitar);
    // What "Buscar" narrows by: the name, the address and the status's code, none when empty.
    struct Criterios {
        QString nombre;
        QString direccion;
        std::optional<std::string> codigo;
        bool vacios() const { return nombre.isEmpty() && direccion.isEmpty() && !codigo; }
    };
    // The action's activations read as they are stored now and narrowed by `criterios`, with their rows' texts.
    void mostrarCon(const Criterios& criterios, bool deBusqueda);

    bool deActivacion_ = false;
    kit::Weak<ZAEstadoDataSource> dataSource_;
    std::optional<mobile::ObjectList<SUP_CMKTLEAD>> cacheActivaciones_;
    // The search the list shows: a synchronization's read again narrows by it too.
    Criterios vigentes_;
    kit::PopoverController* cEstados_ = nullptr;
    QWidget* cabecera_ = nullptr;
    kit::Button* tEstado_ = nullptr;
    kit::TextField* tNombre_ = nullptr;
    kit::TextField* tDireccion_ = nullptr;
    ZUIButton* buscar_ = nullptr;
    ZUIButton* limpiarFiltro_ = nullptr;
    QPointer<ZAListaActivaciones> contenedor_;
    std::shared_ptr<SUP_CMKTLEAD_STATUS_CUST> supEstado_;
    // What "Buscar" and "Limpiar Filtros" show, in its order with its rows' texts: the latest tap wins.
    struct Listado {
        mobile::ObjectList<SUP_CMKTLEAD> lista;
        std::vector<ZAListaActivaciones::TextosFila> textos;
        bool deBusqueda = false;  // a search closes the keyboard and the status popover
    };
    ScreenModel<Listado> listado_{this, "de la búsqueda de activaciones", ReadFailure::shown()};
    ScreenModel<Listado>::Read lecturaCon(const Criterios& criterios, bool deBusqueda);
};
