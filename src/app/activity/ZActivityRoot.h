#pragma once
// The menu column beside an open activity's detail: "Detalle del PdV" (or "Salir" without a partner),
// "Salir" and, while the activity may still change, "Finalizar", which runs the closing checks, sends the
// representative through the point-of-sale evaluation when one is due, closes the activity through the detail
// and leaves the activity screens. It holds no activity data: it acts on the detail on top of `detailView`.
#include "kit/table/TableViewController.h"

#include <array>
#include <optional>

#include "foundation/ObserverToken.h"

#include <QPointer>

class RootViewController;
class ZActivityDetail;
namespace kit {
class NavigationController;
}

class ZActivityRoot : public kit::TableViewController {
    Q_OBJECT
public:
    static inline const QString kDetallePdv = QStringLiteral("Detalle del PdV");
    static inline const QString kSalir = QStringLiteral("Salir");
    static inline const QString kFinalizar = QStringLiteral("Finalizar");
    static inline const QString kPdvNoDisponible = QStringLiteral("El PdV seleccionado no está disponible");

    explicit ZActivityRoot(kit::TableViewStyle style = kit::TableViewStyle::Plain, QObject* parent = nullptr);

    void setDelegate(RootViewController* d);
    void setDetailView(kit::NavigationController* nav);
    kit::NavigationController* detailView() const;
    bool detailFromVerUltimaActividad() const { return detailFromVerUltimaActividad_; }
    bool navigatePDV() const { return navigatePDV_; }
    // The detail on top of the detail column, looked up afresh.
    ZActivityDetail* detail() const;

    void actionNavigate();
    void actionSalir();
    void finalizeActivityBAction();
    void finalizarYCerrar();
    void navigateBack();
    void doNotPopDetailViewController() { detailFromVerUltimaActividad_ = true; }
    void doActionForUIInterfaceOrientation();
    // The detail read its activity again: the places it allows are drawn as it now says.
    void detalleLeido();
    // The button of a row, or none.
    // The menu's places, in order; the activity's detail says how many show (one, two or all).
    enum class Fila { Navegar, Salir, Hueco, Espacio, Finalizar };
    static constexpr std::array kFilas{Fila::Navegar, Fila::Salir, Fila::Hueco, Fila::Espacio, Fila::Finalizar};
    static std::optional<Fila> filaEn(const kit::IndexPath& ip);
    // A place's button title; empty where it shows no button.
    QString tituloFila(Fila fila) const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    void resetearMenu();
    void accionFila(Fila fila);

    QPointer<RootViewController> delegate_;
    QPointer<kit::NavigationController> detailView_;
    bool detailFromVerUltimaActividad_ = false;
    bool navigatePDV_ = false;
    foundation::ObserverToken verUltima_;
};
