#pragma once
// The "Información General" screen of a point of sale: its general-information summary below a top band, and
// in portrait the owner's menu in a "Menú" popover. The summary is read off the main thread, and again when a
// synchronization of the main package ends.
#include "app/common/MenuPopover.h"
#include "app/common/ScreenModel.h"
#include "app/pdvpanels/PVGIHeader.h"
#include "app/shell/PVGeneralInformationProtocol.h"
#include "app/shell/ZNavegacionAtras.h"
#include "app/shell/ZPDVGenericDelegate.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverController.h"
#include "kit/table/TableViewController.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace kit {
class BarButtonItem;
}  // namespace kit

class PVGeneralInformation : public kit::TableViewController,
                             public kit::PopoverControllerDelegate,
                             public ZPDVGenericDelegate,
                             public ZNavegacionAtras,
                             public PVGeneralInformationScreen {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Información General");

    PVGeneralInformation(kit::TableViewStyle style, const QString& pdvKey, QObject* parent = nullptr);

    const QString& pdvKey() const override { return pdvKey_; }
    PVGeneralInformationProtocol* delegate() const { return delegate_.get(); }
    void setDelegate(PVGeneralInformationProtocol* owner) override { delegate_ = owner; }
    void setPushed(bool pushed) { pushed_ = pushed; }
    kit::ViewController* popShowController() const { return popShowController_; }
    void setPopShowController(kit::ViewController* menu) { popShowController_ = menu; }
    void setRootViewController(kit::NavigationController* navigation) { rootViewController_ = navigation; }
    kit::PopoverController* popoverController() const { return menu_.popover(); }
    PVGIHeader* header() const;
    // The summary's sections as last read.
    const QList<PVGIHeader::Section>& summary() const { return summary_.model(); }
    bool loaded() const { return summary_.shown(); }

    void setViewConfiguration();
    void addPopoverButton();
    void removePopoverButton();
    void showPopOver(kit::BarButtonItem* item);
    void navigateBack() override;
    kit::ViewController* getRootViewForGeneric() override { return popShowController_; }
    // The rows, section by section: the band on top, the summary, then the options under it.
    enum class Row { Band, Summary, Routes, Payments };
    static const std::vector<std::vector<Row>>& sections();
    static std::optional<Row> rowAt(const kit::IndexPath& indexPath);
    // An option of the general information: the band opens the segmentation panel, without a master; the options
    // the routes or the payments.
    void controlDidSelected(const kit::IndexPath& indexPath);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    // The band on top opens the segmentation panel; the options under the summary the routes and the payments.
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    // Whether a row is one of those ways on (the summary between them is no control).
    static bool opensPanel(const kit::IndexPath& indexPath);
    static inline const QString kRutas = QStringLiteral("Rutas y Frecuencias");
    static inline const QString kPagos = QStringLiteral("Condiciones de Pago y Bloqueos");

private:
    QString pdvKey_;
    kit::Weak<PVGeneralInformationProtocol> delegate_;
    QPointer<kit::ViewController> popShowController_;
    QPointer<kit::NavigationController> rootViewController_;
    MenuPopover menu_{this};
    QPointer<PVGIHeader> header_;
    ScreenModel<QList<PVGIHeader::Section>> summary_{this, "de la información general del PdV", ReadFailure::shown()};
    bool pushed_ = false;
};
