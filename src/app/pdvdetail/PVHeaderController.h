#pragma once
// The identity card of a point of sale above its grouped menu: its name with the map locator and the back end's
// segmentation page (held on the device only), one row per fact, and a last row about a change of its beer
// front with the "WorkFlow" button. It reads only, off the main thread, and again when a synchronization of the main
// or the client package ends and when a non-beer front change is queued, confirmed or refused.
#include "app/common/ScreenModel.h"
#include "app/common/ZLocalViewController.h"
#include "app/common/ZUIButton.h"
#include "app/pdvdetail/PVHeadFacts.h"
#include "app/pdvdetail/PVHeaderCard.h"
#include "app/pdvdetail/PVHeaderControllerDelegate.h"
#include "app/shell/ZCambioFrenteDelegado.h"
#include "app/shell/ZFrenteSegmentationNCDelegate.h"
#include "foundation/ObserverToken.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/Button.h"
#include "kit/controls/SegmentedControl.h"  // ZLocalViewController.h reads it through a QPointer
#include "kit/table/TableViewController.h"

#include <QPointer>

#include <optional>
#include <vector>

class PVHeaderController : public kit::TableViewController,
                           public ZLocalViewControllerDelegate,
                           public ZFrenteSegmentationNCDelegate,
                           public ZCambioFrenteDelegado {
    Q_OBJECT
public:
    static inline const QString kChangeSuccessNC = QStringLiteral("PDVChangeFrenteNCSuccess");
    static inline const QString kChangeInitNC = QStringLiteral("PDVCHangeFrenteNCInit");
    static inline const QString kChangeFailureNC = QStringLiteral("PDVCHangeFrenteNCFailure");
    static inline const QString kDesarrolloBotella = QStringLiteral("Desarrollo Botella");

    PVHeaderController(kit::TableViewStyle style, const QString& pdvKey, bool extended);
    ~PVHeaderController() override;

    const QString& pdvKey() const { return pdvKey_; }
    // Another point of sale (or the same one found another way) reads the card again.
    void setPdvKey(const QString& key);
    bool isRoot() const { return isRoot_; }
    void setIsRoot(bool isRoot) { isRoot_ = isRoot; }
    bool extended() const { return extended_; }
    void setExtended(bool extended);
    bool existePDV() const { return card().existePDV; }
    const std::optional<PVHeadFacts>& pdvHead() const { return card().head; }
    // The card as last read; `loaded()` once the read of the point of sale it shows now has shown.
    const PVHeaderCard& card() const { return card_.model(); }
    bool loaded() const;
    PVHeaderControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(PVHeaderControllerDelegate* delegate) { delegate_ = delegate; }
    kit::PopoverController* locatorPopover() const { return popOverController_; }
    kit::PopoverController* frentePopover() const { return frentePopOverController_; }

    // The text a row's value shows (the beer front without its red part).
    QString valueText(int row) const;
    // The status row's workflow button, when the row has one.
    ZUIButton* workflowButton() const { return workflowButton_; }
    // The title band's buttons, when shown.
    kit::Button* locatorButton() const { return locatorButton_; }
    kit::Button* segmentationButton() const { return segmentationButton_; }

    void showLocPopOver(kit::Button* sender);
    void dismissView() override;
    void showFrentePopOver(kit::Button* sender);
    void mostrarWorkFlow();
    void initSave() override;
    // The beer front change request: queued on the head the card shows and submitted; the outcome reloads the card.
    void cambiarFrente(const std::optional<QString>& frente, bool conWF, const std::optional<QString>& comentario) override;
    std::optional<QString> obtenerFrenteActual() const override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    void observeFrontChanges();
    void readCard();
    ZUIButton* botonWorkFlow();
    void configureStatusRow(kit::TableViewCell* cell);

    QString pdvKey_;
    bool isRoot_ = false;
    bool extended_ = false;
    ScreenModel<PVHeaderCard> card_{this, "de la cabecera del PdV", ReadFailure::shown()};
    kit::Weak<PVHeaderControllerDelegate> delegate_;
    QPointer<kit::PopoverController> popOverController_;
    QPointer<kit::PopoverController> frentePopOverController_;
    QPointer<ZUIButton> workflowButton_;
    QPointer<kit::Button> locatorButton_;
    QPointer<kit::Button> segmentationButton_;
    // Ended with the card: a card rebuilt for each reload registers its own.
    std::vector<foundation::ObserverToken> observers_;
    std::vector<foundation::ObserverToken> frenteObservers_;
};
