#pragma once
// A point of sale's financial situation asked on line: "Consultar" runs the query (resets, searches and their
// synchronizations) on a worker behind the overlay, then shows the credit limit and the open items the back end
// answered, with a message when either is missing. While the screen shows, every second "consultaDCTerminada"
// reads the answers again and a lost connection is reported. "Cond. Pagos y Bloqueos" opens the payments sheet.
#ifndef Q_MOC_RUN
#include "app/common/ButtonTexts.h"
#include "app/common/ScreenModel.h"
#include "app/finance/SituacionFinancieraQuery.h"
#endif
#include "app/finance/SitViewController.h"

#include "app/shell/ZNavegacionAtras.h"
#include "foundation/ObserverToken.h"
#include "kit/controller/ViewController.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class LoadingScreenViewController;
namespace kit {
class NavigationController;
class TableView;
}  // namespace kit

class SituacionFinancieraViewController : public kit::ViewController,
                                          public kit::TableViewDataSource,
                                          public kit::TableViewDelegate,
                                          public ZNavegacionAtras {
    Q_OBJECT
public:
    static inline const QString kTitulo = QStringLiteral("Situación Financiera: ");
    static inline const QString kConsultar = QStringLiteral("Consultar");
    static inline const QString kCondPagos = QStringLiteral("Cond. Pagos y Bloqueos");
    static inline const QString kMensajeTitulo = QStringLiteral("Mensaje: Situación Financiera");
    static inline const QString kSinOrigenes = QStringLiteral("No existen origenes Dorvik para este PdV");
    static inline const QString kErrorTitulo = QStringLiteral("Error: Situación Financiera");
    static inline const QString kSinConexion = QStringLiteral("No es posible conectar con el servidor en estos momentos");
    static inline const QString kConexionPerdida = QStringLiteral("Se ha perdido la conexión con el servidor");
    static inline const QString kInformacion = QStringLiteral("Información");
    static inline const QString& kAceptar = ButtonTexts::kAceptar;

    explicit SituacionFinancieraViewController(const QString& pdvKey = QString(), QObject* parent = nullptr);
    ~SituacionFinancieraViewController() override;

    // The query's connection and synchronization (the application's unless a test gives its own).
    static void setPort(std::function<SituacionFinancieraQuery::Port()> port);

    QString pdvKey() const { return pdvKey_; }
    SitViewController* delegate() const { return delegate_.get(); }
    void setDelegate(SitViewController* delegate) { delegate_ = delegate; }
    kit::NavigationController* rootViewController() const { return rootViewController_; }
    void setRootViewController(kit::NavigationController* root) { rootViewController_ = root; }
    std::int64_t contador() const { return contador_; }
    const std::vector<SituacionFinancieraQuery::Deuda>& deudaData() const { return respuestas_.model().deudas; }
    // After a read: the credit record, or an empty entry without one. Nothing before the first read.
    std::optional<std::optional<SituacionFinancieraQuery::Credito>> creditData() const;
    bool querying() const { return querying_; }
    bool loadingShown() const;
    kit::TableView* ibLimiteCreditoTable();
    kit::TableView* ibDeudaTable();

    void doReset();
    void mostrarCPYB();
    void navigateBack() override;
    // The answers read again, off the main thread (a "consultaDCTerminada" that re-reads). While a query runs its
    // own read of the answers follows, newer than this one would be.
    void releer();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) override { return 44; }

protected:
    void loadView() override;

private:
    // The query after its origins were read: the connection, the overlay, then the searches and the answers' read.
    void consultar(bool origins);
    void searchFinished();
    void removeOverlay();
    void consultaTerminada();
    void conexionPerdida();

    QString pdvKey_;
    kit::Weak<SitViewController> delegate_;
    QPointer<kit::NavigationController> rootViewController_;
    std::int64_t contador_ = 0;
    bool showing_ = false;
    bool querying_ = false;
    QPointer<LoadingScreenViewController> loadingView_;
    QPointer<kit::TableView> credito_;
    QPointer<kit::TableView> deuda_;
    foundation::ObserverToken terminada_;
    foundation::ObserverToken fallo_;
    // The point of sale's name for the title; nothing when it is on neither head.
    ScreenModel<std::optional<std::string>> titulo_{this, "del punto de venta", ReadFailure::shown()};
    ScreenModel<SituacionFinancieraQuery::Respuesta> respuestas_{this, "de la situación financiera", ReadFailure::shown()};
};
