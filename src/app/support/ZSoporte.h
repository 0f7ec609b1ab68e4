#pragma once
// The support screen, a form sheet: a menu of support procedures with a note that sends the user to the
// support desk, the restart page (what a restart does, how many pending operations there are, and the
// restart itself behind a confirmation that says how many of them it discards) and, in support builds, the
// page for pending operations that never decrease. The delegate performs the restart.
#include "app/common/ZLabel.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/ViewController.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>

#include <cstdint>
#include <memory>

class ZSoporteDelegado {
public:
    virtual ~ZSoporteDelegado() = default;
    virtual void reiniciarAplicacion() = 0;
};

class ZSoporte : public kit::ViewController,
                 public kit::TableViewDataSource,
                 public kit::TableViewDelegate,
                 public kit::AlertViewDelegate {
    Q_OBJECT
public:
    static inline const QString kCerrar = QStringLiteral("Cerrar");
    // Copying the pending operations to a backup and recovering them are not built: their steps say so rather
    // than offer a button or a count that never comes.
    static inline const QString kNoDisponible = QStringLiteral("No disponible en esta versión");

    ZSoporte() = default;

    std::shared_ptr<ZSoporteDelegado> delegado() const { return delegado_; }
    void setDelegado(std::shared_ptr<ZSoporteDelegado> d) { delegado_ = std::move(d); }

    std::int64_t operacionesPendientes() const { return operacionesPendientes_; }
    kit::TableView* contenedor() const { return contenedor_; }
    kit::TableView* reinicio() const { return reinicio_; }
    kit::TableView* operaciones() const { return operaciones_; }
    ZLabel* labelCIS() const { return labelCIS_; }
    QString tituloCabecera() const;

    void viewDidLoad() override;
    void crearContenedor();
    void crearBarraNavegacionConTitulo(const QString& titulo);
    void crearSoporteReinicioAplicacion();
    void crearSoporteOperacionesPendientes();
    // Counts the pending operations on a background thread; the pages show the number when it arrives.
    void obtenerOperacionesPendientes();
    // Looks for the data set aside unread on a background thread; the restart page says what is there.
    void obtenerDatosApartados();
    QString datosApartados() const { return datosApartados_; }
    void mostrarConfirmacion();
    void accionAtras();
    void cerrarVista();

    // Table data source and delegate.
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    // The restart confirmation's answer.
    void clickedButtonAtIndex(kit::AlertView& alert, int index) override;

private:
    kit::TableView* nuevaTabla();
    kit::TableViewCell* nuevaCelda(bool disclosure);
    void celdaParaContenedor(kit::TableViewCell* cell, const kit::IndexPath& ip);
    void celdaParaReinicio(kit::TableViewCell* cell, const kit::IndexPath& ip);
    void celdaParaOperaciones(kit::TableViewCell* cell, const kit::IndexPath& ip);
    void celdaParaRecuento(kit::TableViewCell* cell, const kit::IndexPath& ip);
    void mostrarPagina(kit::TableView* pagina, const QString& titulo);
    void recargarPaginas();

    QPointer<kit::TableView> contenedor_;
    QPointer<kit::TableView> reinicio_;
    QPointer<kit::TableView> operaciones_;
    QPointer<ZLabel> labelCIS_;
    QPointer<QWidget> cabecera_;
    QPointer<kit::NavigationBar> barra_;
    QPointer<kit::NavigationItem> item_;
    std::int64_t operacionesPendientes_ = -1;  // main thread only; negative while not counted
    QString datosApartados_;                   // main thread only
    bool cambiosSinEnviar_ = false;            // the packages hold unsent changes, counted or not by the kinds
    std::shared_ptr<ZSoporteDelegado> delegado_;
    kit::AlertView confirmacion_;
};
