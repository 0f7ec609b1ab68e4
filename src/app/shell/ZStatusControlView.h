#pragma once
// The controller behind the status panel of the home page: a seven-row table with the network, the middleware
// connection, the pending-operation count, the edition, the last full synchronization, the version and the
// "Soporte" and "Sincronizar" buttons. It reports the connection code it shows to its delegate (the home pane)
// and passes the buttons on to it. Its class operations are the interval rules of the synchronization prompt.
#include "app/common/RowOrder.h"
#include "app/common/ZUIButton.h"
#include "app/operations/PendingKinds.h"
#include "app/shell/ZStatusContainer.h"
#include "app/shell/ZStatusControllerConnectionUpdater.h"
#include "foundation/ObserverToken.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/ViewController.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kit {
class PopoverController;
class TableView;
}  // namespace kit

class ZStatusControlView : public kit::ViewController,
                           public kit::TableViewDataSource,
                           public kit::TableViewDelegate,
                           public kit::AlertViewDelegate {
    Q_OBJECT
public:
    // The panel's rows in their order; the last holds the support and synchronization buttons.
    enum class Fila { Conexion, Estado, Pendientes, TipoAplicacion, UltimaSincronizacion, Version, Botones };
    static constexpr std::array kFilas{
        Fila::Conexion, Fila::Estado, Fila::Pendientes, Fila::TipoAplicacion, Fila::UltimaSincronizacion,
        Fila::Version,  Fila::Botones};
    static constexpr int kRows = rows::count(kFilas);
    static constexpr int kPendingRow = rows::indexOf(kFilas, Fila::Pendientes);
    static constexpr int kLastSyncRow = rows::indexOf(kFilas, Fila::UltimaSincronizacion);
    static constexpr int kConnectionRow = rows::indexOf(kFilas, Fila::Conexion);
    static constexpr int kStateRow = rows::indexOf(kFilas, Fila::Estado);

    static inline const QString kSincronizar = QStringLiteral("Sincronizar");
    static inline const QString kSincronizacionEnCurso = QStringLiteral("Sincronización en curso");
    static inline const QString kSoporte = QStringLiteral("Soporte");
    static inline const QString kObteniendo = QStringLiteral("Obteniendo operaciones pendientes");

    // Starts the first count at once.
    explicit ZStatusControlView(QObject* parent = nullptr);
    ~ZStatusControlView() override;

    // --- Interval rules (any thread) ----------------------------------------------------------------------
    // Seconds between synchronizations and between prompts, from the server setting "custom2".
    static double planificacionEntreSincronizaciones();
    // More than one interval since the last full synchronization ("kLastAllSync").
    static bool puedeSincronizarCadaTresHoras();
    // More than one interval since the prompt was last declined ("kLastAsk").
    static bool puedePreguntarCadaTresHoras();
    bool puedeSincronizar() const { return true; }
    double tiempoHastaProximaSincronizacion() const;

    // --- Used by the home pane -----------------------------------------------------------------------------
    ZStatusControllerConnectionUpdater* delegate() const { return delegate_.get(); }
    void setDelegate(ZStatusControllerConnectionUpdater* delegate) { delegate_ = delegate; }
    kit::TableView* table() const { return table_; }
    void setTable(kit::TableView* table);
    ZUIButton* botonSincronizacion() const { return botonSincronizacion_; }
    std::int64_t operacionesPendientes() const { return operacionesPendientes_; }
    // -1 asks for a new count the next time the row is drawn.
    void setOperacionesPendientes(std::int64_t count);
    bool isCounting() const { return counting_->load(); }
    // Counts on a worker thread and publishes the count with the row refresh on the main thread; two counts may
    // overlap (the later publication wins). startCount starts one only when none runs.
    void getPendingObjects();
    void startCount();
    void actualizarTabla();
    void crearBotonSincronizacion(kit::TableViewCell* cell);
    void realizarSincronizacion();
    void mostrarVentanaSoporte();
    void notificacionInicioSincronizacion();
    void notificacionFinSincronizacion();
    void notificacionConectado();
    void notificacionNoConectado();
    void crearObservadores();
    // From the resynchronization screen, through the home pane: `error` is true when the run failed.
    void sincronizacionCompletada(bool error);
    void mostrarConfirmacion();
    void accionSalvame();
    void accionGrabar();
    // The pending-operations list in a popover pointing at `rect` of `view`.
    void showPopOver(const QRect& rect, QWidget* view);
    const ZPendingObjects& pendingObjects() const { return pendingObjects_; }
    void setPendingObjects(const ZPendingObjects& objects);
    kit::PopoverController* popOver() const { return popOver_.get(); }

    // The connection row for a network description and a middleware status: its text and the code sent.
    struct ConnectionRow {
        QString text;
        std::optional<QString> code;
    };
    static ConnectionRow connectionRow(const QString& network, int status);

    // Table.
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    // The restart confirmation.
    void clickedButtonAtIndex(kit::AlertView& alert, int index) override;

private:
    void setButtonBusy(bool busy);
    // The two connection rows' texts, as the connection is now.
    void mostrarConexion();
    // A count per kind: the row's total and the list's entries.
    void publicarPendientes(const std::vector<PendingKindCount>& kinds);
    ZStatusContainer* nuevaListaPendientes() const;

    QPointer<kit::TableView> table_;
    std::unique_ptr<kit::PopoverController> popOver_;
    ZPendingObjects pendingObjects_;
    kit::Weak<ZStatusControllerConnectionUpdater> delegate_;
    std::int64_t operacionesPendientes_ = -1;
    // No counter could answer the last count: drawing the row does not ask again (it would loop).
    bool countUnknown_ = false;
    std::shared_ptr<std::atomic<bool>> counting_ = std::make_shared<std::atomic<bool>>(false);
    QPointer<ZUIButton> botonSincronizacion_;
    foundation::ObserverToken inicioToken_;
    foundation::ObserverToken finToken_;
    foundation::ObserverToken conectadoToken_;
    foundation::ObserverToken noConectadoToken_;
};
