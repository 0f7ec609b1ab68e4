#pragma once
// "Información Distribuidor": one distributor's header above its menu. In the detail column (detail mode) it
// follows the list's choice; a copy in the menu column (menu mode) opens the distributor's areas in the detail
// column; copies also show in the panels' portrait "Menú" popovers. It owns the distributor dashboards it opens
// and, while one covers it, answers the history list.
#include "app/common/RowOnDevice.h"
#include "app/common/ScreenModel.h"
#include "app/distributors/DSTRBDAgrup.h"
#include "app/distributors/DSTRBDHeader.h"
#include "app/distributors/DSTRBDetailDelegate.h"
#include "app/distributors/DistributorHeaderModel.h"
#include "app/shell/HeaderMenuController.h"
#include "app/shell/PVGeneralInformationProtocol.h"
#include "app/shell/ZPDVGenericDelegate.h"
#include "app/web/CuadroDeMandoDelegate.h"

#include <QPointer>

#include <array>
#include <cstdint>
#include <optional>

class DSTRBDetail : public HeaderMenuController,
                    public PVGeneralInformationProtocol,
                    public ZPDVGenericDelegate,
                    public DSTRBDAgrupSelectionProtocol,
                    public PVActivitiesProtocol,
                    public CuadroDeMandoDelegate,
                    public CuadroDeMandoDISTDelegate {
    Q_OBJECT
public:
    static inline const QString kDistTitle = QStringLiteral("Información Distribuidor");
    static inline const QString kRolDistribuidor = QStringLiteral("D");
    static inline const QString kRetirado =
        QStringLiteral("El distribuidor ya no está en el dispositivo: la sincronización lo ha retirado.");
    static constexpr int kHeaderBase = 500;
    static constexpr int kHeaderStep = 50;
    static constexpr int kMenuHeight = 350;
    // The table's parts, one section each: a gap over the header, the header, the menu.
    enum class Part { Gap, Header, Menu };
    static constexpr std::array kParts{Part::Gap, Part::Header, Part::Menu};

    DSTRBDetail(bool isRoot, const std::optional<QString>& distKey, QObject* parent = nullptr);
    ~DSTRBDetail() override;

    // Whether the screen the history list now answers to is a distributor detail covered by its dashboard: the
    // panels then keep their history entry when they leave.
    static bool historyOwnerCovered();
    // The header section's height: 500 and 50 per store address and per manager row.
    static int headerHeight(int storeAddresses, int managers) { return kHeaderBase + kHeaderStep * (storeAddresses + managers); }

    const std::optional<QString>& distKey() const { return distKey_; }
    void setDistKey(const std::optional<QString>& key) { distKey_ = key; }
    DSTRBDetailDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(DSTRBDetailDelegate* delegate);
    bool cuadroMando() const { return cuadroMando_; }
    bool pushInPortrait() const { return pushInPortrait_; }
    DSTRBDHeader* header() const { return header_; }
    DSTRBDAgrup* agrup() const { return agrup_; }

    void addDataToDetail(const std::optional<QString>& distKey);
    // The distributor's header is read (and drawn).
    bool loaded() const { return shownHeader() != nullptr; }

    // Table.
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

    // Screen life.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void finishViewActions();

    // The menu.
    void navigateSelectedPath(const kit::IndexPath& indexPath) override;
    // Opens a panel on the detail column, in place of the panel on top when the master menu replaces panels.
    void setLastController(kit::NavigationController* navigation, kit::ViewController* panel);
    static QString obtenerURLPeticion();

    // Owners' protocols.
    kit::ViewController* getRootView() override { return menuCopy(); }
    void setPopOverConfiguration() override {}
    kit::ViewController* getRootViewForGeneric() override { return menuCopy(); }
    kit::ViewController* getRootViewForActivities() override { return menuCopy(); }

    void metodoDelegadoAAEE() override { cuadroMando_ = false; }
    void metodoDelegadoCommTerms() override {}
    void metodoDelegadoCommTermsMain() override {}
    void metodoDelegadoActividades() override { cuadroMando_ = false; }
    void metodoDelegadoInfGeneral() override { cuadroMando_ = false; }
    void metodoDelegadoDistribuidor() override { cuadroMando_ = false; }
    void metodoDelegadoInformacionVentas() override { cuadroMando_ = false; }
    void metodoDelegadoInstalacionesBarril() override { cuadroMando_ = false; }
    void metodoDelegadoInstalaciones() override { cuadroMando_ = false; }
    void metodoDelegadoCondiciones() override { cuadroMando_ = false; }
    void metodoDelegadoDistribuidorMarca() override {}
    void metodoDelegadoInformacionSalidas() override {}
    void metodoDelegadoInformacionVentasPorCliente() override {}
    void metodoDelegadoCuentasResultado() override {}

    void distDatosLogis() override { fromDashboard(DSTRBDAgrup::DatosLogisticos); }
    void distActiv() override { fromDashboard(DSTRBDAgrup::Actividades); }
    void distCR() override { fromDashboard(DSTRBDAgrup::CuentaResultados); }
    void distIC() override { fromDashboard(DSTRBDAgrup::InformeCompras); }
    void distComment() override { fromDashboard(DSTRBDAgrup::Comentario); }

    void navigateToIndex(std::int64_t index) override;

protected:
    // The portrait "Menú" popover's copy of the list, opening its distributors in this shell's column.
    kit::ViewController* listForPopOver() override;

private:
    DSTRBDetail* menuCopy();
    void fromDashboard(DSTRBDAgrup::Section section);
    void openPanel(kit::ViewController* panel, const kit::IndexPath& indexPath, bool tellListFirst);
    // The menu a panel opened from here answers to: a copy shown in a popover goes with it, the menu it copies stays.
    DSTRBDetail* answering();
    void openActivities(const kit::IndexPath& indexPath);
    void openHistoryPage();
    void openDashboard(DSTRBDAgrup::Section section);
    void tellList(kit::ViewController* panel, const kit::IndexPath& indexPath);
    void pushOnOwnColumn(kit::ViewController* screen);
    void pushOnDetailColumn(kit::ViewController* screen);
    void saveHeader();
    void readHeader();
    // A synchronization took the distributor shown off the device: what is open over it goes, and the user is told.
    void distribuidorRetirado();
    // The header read for the distributor shown now; none before it is read.
    const DistributorHeaderModel* shownHeader() const;

    std::optional<QString> distKey_;
    QPointer<DSTRBDAgrup> agrup_;
    // The shell a popover's copy was made from: a popover presents nothing over the split view, that shell does.
    QPointer<DSTRBDetail> origin_;
    kit::Weak<DSTRBDetailDelegate> delegate_;
    QPointer<QObject> delegateObject_;  // the list, once it is gone the shell has no delegate
    bool cuadroMando_ = false;
    QPointer<DSTRBDHeader> header_;
    ScreenModel<DistributorHeaderModel> model_;
    RowOnDevice<QString> onDevice_;
    bool redrawWhenEmailLeft_ = false;  // a read came while the user was typing the e-mail
};
