#pragma once
// The activities summary of a point of sale (role "P") or a distributor ("D"): the next planned visit, which
// opens in the activity detail, and the actions to schedule a visit, open the visit history and the last
// self-evaluation.
#include "app/common/MenuPopover.h"
#include "app/common/ScreenModel.h"
#include "app/shell/PVGeneralInformationProtocol.h"
#include "app/shell/ZCreacionActividadDelegado.h"
#include "app/shell/ZNavegacionAtras.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverController.h"
#include "kit/table/TableViewController.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"

#include <QPointer>

#include <memory>

namespace kit {
class BarButtonItem;
}  // namespace kit

class PVActivities : public kit::TableViewController,
                     public kit::PopoverControllerDelegate,
                     public ZNavegacionAtras,
                     public ZCreacionActividadDelegado {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Actividades");

    PVActivities(kit::TableViewStyle style, const QString& pdvKey, QObject* parent = nullptr);

    const QString& pdvKey() const { return pdvKey_; }
    const QString& bpRol() const { return bpRol_; }
    // The offers depend on the role: a new role reads them again.
    void setBpRol(const QString& role);
    PVActivitiesProtocol* delegate() const { return delegate_.get(); }
    void setDelegate(PVActivitiesProtocol* owner) { delegate_ = owner; }
    void setRootViewController(kit::NavigationController* navigation) { rootViewController_ = navigation; }
    void setPushed(bool pushed) { pushed_ = pushed; }
    bool navPushed() const { return navPushed_; }
    // Another screen was pushed over the summary: its history entry stays from now on.
    void setNavPushed(bool pushed);
    const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& siguiente() const { return read_.model().siguiente; }
    kit::PopoverController* popoverController() const { return popoverController_.get(); }

    void obtenerActividades();
    // The partner's first planned visit from now on that is still open: an overdue one is not it, nor one the user
    // closed whose close waits to be replayed.
    static std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> proximaVisita(const QString& pdvKey);
    void createActivity();
    void mostrarCreacionActividad(QWidget* button);
    void mostrarCreacionActividadIndirecto(QWidget* button);
    kit::ViewController* mostrarHistorialWeb();
    kit::ViewController* verUltimaEvaluacion();
    void mostrarHistorial();
    // Whether "Agendar Visita" shows: the user has a role on the selected point of sale.
    bool offersDirectVisit() const;

    void showPopOver(kit::BarButtonItem* item);
    void addPopoverButton();
    void navigateBack() override;
    void setViewConfiguration();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void popoverControllerDidDismissPopover(kit::PopoverController* popover) override;
    // The form wrote its activity: its popover closes and the next planned visit is read again.
    void refrescoDatosActividad() override { createActivity(); }

private:
    void showCreation(QWidget* button, bool indirect);
    // A back-end page about the partner (visit history, self-evaluation).
    kit::ViewController* partnerPage(int tipo) const;
    QWidget* actionBar();
    // What the summary shows, read in one go: the next planned visit and whether the creation form has a type to
    // offer this partner, as an indirect point of sale and directly.
    struct Read {
        std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> siguiente;
        bool offersIndirect = false;
        bool offersDirect = false;
    };

    QString pdvKey_;
    // A point of sale's unless the opener says otherwise.
    QString bpRol_ = QStringLiteral("P");
    // Read off the main thread, and again when a synchronization of the main package ends.
    ScreenModel<Read> read_{this, "de la próxima visita", ReadFailure::shown()};
    kit::Weak<PVActivitiesProtocol> delegate_;
    QPointer<kit::NavigationController> rootViewController_;
    std::unique_ptr<kit::PopoverController> popoverController_;  // the creation form's
    MenuPopover menu_{this};
    bool pushed_ = false;
    bool navPushed_ = false;
    bool appeared_ = false;
};
