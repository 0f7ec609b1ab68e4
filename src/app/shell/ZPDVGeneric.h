#pragma once
// The base of the table panels of the detail column for one point of sale, distributor or activity: a clear
// table under a spacer band, the portrait "Menú" popover with the owner's menu, a short fade when the panel
// leaves and the removal of its own navigation-history entry.
#include "app/common/MenuPopover.h"
#include "app/shell/ZNavegacionAtras.h"
#include "app/shell/ZPDVGenericDelegate.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverController.h"
#include "kit/table/TableViewController.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

namespace kit {
class BarButtonItem;
}  // namespace kit

class ZPDVGeneric : public kit::TableViewController, public kit::PopoverControllerDelegate, public ZNavegacionAtras {
    Q_OBJECT
public:
    static inline const QString kMenu = QStringLiteral("Menú");
    static inline const QString kPortraitBackground = QStringLiteral("Fondo_port.png");
    static constexpr double kFadeSeconds = 0.1;
    static constexpr QSize kPopoverSize = MenuPopover::kSize;
    static constexpr int kPortraitBand = 100;
    static constexpr int kLandscapeBand = 50;

    explicit ZPDVGeneric(kit::TableViewStyle style, QObject* parent = nullptr);
    ZPDVGeneric(kit::TableViewStyle style, const QString& pdvKey, QObject* parent = nullptr);
    ~ZPDVGeneric() override;

    ZPDVGenericDelegate* delegate() const { return delegate_.get(); }
    // The owner whose menu "Menú" shows held upright; a panel without one offers no "Menú".
    void setDelegate(ZPDVGenericDelegate* delegate);
    kit::NavigationController* rootViewController() const { return rootViewController_; }
    void setRootViewController(kit::NavigationController* navigation) { rootViewController_ = navigation; }
    kit::PopoverController* popoverController() const { return popoverController_.get(); }
    // A subclass may keep its own popover (a picker) here; whatever is kept here closes when the panel leaves. It is
    // never what "Menú" shows.
    void setPopoverController(std::unique_ptr<kit::PopoverController> popover);
    kit::PopoverController* menuPopover() const { return menu_.popover(); }
    const QString& pdvKey() const { return pdvKey_; }
    void setPdvKey(const QString& key) { pdvKey_ = key; }
    kit::ViewController* master() const { return master_; }
    void setMaster(kit::ViewController* master) { master_ = master; }
    bool isModify() const { return isModify_; }
    // The point of sale or distributor shown left the device: from now on nothing marks the panel changed, so that it
    // goes without saving on its way out (a field it leaves ends its editing then); answers what the user had typed
    // in it that nothing will send.
    QStringList rowLeft();
    // The same for every panel `stack` holds above `below`, which are about to go with it.
    static QStringList rowLeftAbove(const kit::NavigationController* stack, const kit::ViewController* below);

    void showPopOver(kit::BarButtonItem* item);
    void addPopoverButton();
    // Back to the second screen of the panel's stack; nothing with fewer than two.
    void navigateBack() override;
    void setViewConfiguration();
    // The column's back button shows in portrait only: in landscape the menu column beside the panel is the way
    // back. Shared with the detail-column screens that are not panels of this kind.
    static void showBackButtonForOrientation(kit::ViewController& screen);
    void setHeaderPaddler();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

protected:
    // Whether the master reports a dashboard over the menu (a panel without one: no).
    bool masterCuadroMando() const;
    void setModify(bool modify) { isModify_ = modify && !rowGone_; }
    // What the user typed and nothing saved: by default the fields under the view that show a read (ReadField).
    virtual QStringList unsentTyped();
    // Covered rather than left: the history entry stays. Read when the fade ends.
    void setBackAct(bool covered) { *backAct_ = covered; }
    bool backAct() const { return *backAct_; }

    // The table's set-up, once its view exists (a constructor must not load the view: a subclass's viewDidLoad
    // would not run).
    void loadView() override;

private:
    void showMenuButton();

    kit::Weak<ZPDVGenericDelegate> delegate_;
    QPointer<kit::NavigationController> rootViewController_;
    std::unique_ptr<kit::PopoverController> popoverController_;
    MenuPopover menu_{this};
    QString pdvKey_;
    bool isModify_ = false;
    bool rowGone_ = false;
    // Shared with a pending fade's completion, which may run after the panel is gone.
    std::shared_ptr<bool> backAct_ = std::make_shared<bool>(false);
    QPointer<kit::ViewController> master_;
    // The leaving steps run once per appearance.
    bool leaving_ = false;
};
