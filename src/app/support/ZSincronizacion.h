#pragma once
// The full resynchronization screen, a form sheet: connection type, signal, bytes sent and received, the
// business object being synchronized with a spinner, a progress bar and the "Sincronizar" button that starts
// the run (ZSincronizacionProceso) on a background thread. The screen cannot be closed while the packages
// synchronize; after a successful run it closes itself. The delegate (the home pane) is told every outcome,
// also when the screen was closed before the run ended.
#include "app/common/ZLabel.h"
#include "app/common/ZUIButton.h"
#include "app/support/ZSincContadores.h"
#include "app/support/ZSincronizacionProceso.h"
#include "foundation/ObserverToken.h"
#include "foundation/Timer.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/ViewController.h"
#include "kit/controls/ActivityIndicatorView.h"
#include "kit/controls/ProgressView.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QLabel>
#include <QPointer>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

class ZSincronizacion : public kit::ViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kTitulo = QStringLiteral("Sincronización de JOQ+");
    static inline const QString kCerrar = QStringLiteral("Cerrar");
    static inline const QString kSincronizar = QStringLiteral("Sincronizar");
    static inline const QString kUltimaSincronizacion = QStringLiteral("Última Sincronización %@");
    static inline const QString kTipoConexion = QStringLiteral("Tipo conexión");
    static inline const QString kFuerzaSenyal = QStringLiteral("Fuerza de señal");
    static inline const QString kBytesEnviados = QStringLiteral("Bytes Enviados");
    static inline const QString kBytesRecibidos = QStringLiteral("Bytes Recibidos");
    static constexpr std::string_view kFormatoSenyal = "%li %%";
    // Posted when a load-control reset of the marketing package has been replayed.
    static inline const QString kUpdateProgressBar = QStringLiteral("UPDATE_PROGRESS_BAR");
    static constexpr std::chrono::seconds kRefresco{3};
    static constexpr std::chrono::seconds kEsperaCierre{2};

    // `servicios` null: the installed ones.
    explicit ZSincronizacion(std::shared_ptr<ZSincronizacionServicios> servicios = nullptr);
    ~ZSincronizacion() override;

    std::shared_ptr<ZSincronizacionDelegado> delegado() const { return delegado_; }
    void setDelegado(std::shared_ptr<ZSincronizacionDelegado> d) { delegado_ = std::move(d); }

    void viewDidLoad() override;
    void crearVista();
    void crearContenedor();
    void iniciarRefresco();
    // The strength of the mobile network: 0 without a connection, and 0 with one too, since no radio signal can be
    // read on this platform (a figure of its own would be made up).
    std::int64_t obtenerFuerza() const;
    static QString textoSenyal(std::int64_t fuerza);
    void actualizarLabelSenyal();
    // The "Sincronizar" button: starts a run unless one is in progress.
    void realizarSincronizacion();
    static QString fechaUltimaSincronizacion();
    void updateProgressBar();
    void updateProgressBarB(double valor);
    void esperarCierreVista();
    // "Cerrar": nothing while the packages synchronize.
    void cerrarVista();
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation o) const override;

    // State, for the shell and tests.
    bool sincronizando() const { return proceso_ && proceso_->sincronizando(); }
    bool enCurso() const { return proceso_ && proceso_->enCurso(); }
    std::int64_t recibidos() const { return contadores_->recibidos(); }
    std::int64_t enviados() const { return contadores_->enviados(); }
    kit::ProgressView* barraProgreso() const { return barraProgreso_; }
    ZLabel* texto() const { return texto_; }
    kit::ActivityIndicatorView* indicadorActividad() const { return indicadorActividad_; }
    kit::TableView* contenedor() const { return contenedor_; }
    ZUIButton* botonSincronizacion() const { return botonSincronizacion_; }
    QLabel* labelRecibidos() const { return labelRecibidos_; }
    QLabel* labelEnviados() const { return labelEnviados_; }
    QLabel* labelSenyal() const { return labelSenyal_; }
    QString tituloCabecera() const;

    // Table data source and delegate (the status table; any other table is empty).
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    class Vista;
    friend class Vista;
    void celdaParaContenedor(kit::TableViewCell* cell, const kit::IndexPath& ip);
    void mostrarContador(ZSincContadores::Campo campo, const QString& texto);

    std::shared_ptr<ZSincronizacionServicios> servicios_;
    std::shared_ptr<ZSincronizacionDelegado> delegado_;
    // Totals over the screen's life; the listeners hold them weakly.
    std::shared_ptr<ZSincContadores> contadores_ = std::make_shared<ZSincContadores>();
    std::shared_ptr<Vista> vista_;
    std::shared_ptr<ZSincronizacionProceso> proceso_;

    QPointer<kit::ProgressView> barraProgreso_;
    QPointer<ZLabel> texto_;
    QPointer<kit::ActivityIndicatorView> indicadorActividad_;
    QPointer<kit::TableView> contenedor_;
    QPointer<ZUIButton> botonSincronizacion_;
    QPointer<QLabel> labelRecibidos_;
    QPointer<QLabel> labelEnviados_;
    QPointer<QLabel> labelSenyal_;
    QPointer<kit::NavigationBar> barra_;
    QPointer<kit::NavigationItem> item_;
    std::unique_ptr<foundation::Timer> refresco_;
    foundation::ObserverToken progreso_;
};
