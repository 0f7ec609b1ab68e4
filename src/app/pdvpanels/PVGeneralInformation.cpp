#include "app/pdvpanels/PVGeneralInformation.h"

#include "app/pdvpanels/PVGIHeader.h"
#include "app/shell/HeaderMenuController.h"
#include "app/shell/ShellImages.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellViews.h"
#include "app/shell/ZPDVGeneric.h"
#include "kit/Window.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/table/TableViewCell.h"

PVGIHeader* PVGeneralInformation::header() const { return header_; }

PVGeneralInformation::PVGeneralInformation(kit::TableViewStyle style, const QString& pdvKey, QObject* parent)
    : kit::TableViewController(style, parent), pdvKey_(pdvKey) {
    setTitle(kTitle);
    navigationItem()->setHidesBackButton(true);
}

void PVGeneralInformation::setViewConfiguration() {
    kit::NavigationController* stack = navigationController();
    if (kit::isPortrait(kit::Window::statusBarOrientation())) {
        navigationItem()->setHidesBackButton(false);
        if (stack) ShellViews::setBackground(stack->view(), ShellImages::pattern(ZPDVGeneric::kPortraitBackground));
        addPopoverButton();
    } else {
        navigationItem()->setHidesBackButton(true);
        if (stack) ShellViews::setClearBackground(stack->view());
        removePopoverButton();
    }
}

void PVGeneralInformation::addPopoverButton() {
    auto* button = new kit::BarButtonItem(ZPDVGeneric::kMenu, kit::BarButtonItem::Style::Bordered);
    QPointer<kit::BarButtonItem> weak(button);
    button->setAction([this, weak] { showPopOver(weak.data()); });
    navigationItem()->setRightBarButtonItem(button);
}

void PVGeneralInformation::removePopoverButton() { navigationItem()->setRightBarButtonItem(nullptr); }

void PVGeneralInformation::showPopOver(kit::BarButtonItem* item) {
    if (popoverController_ && popoverController_->isPopoverVisible()) popoverController_->dismissPopover(true);
    if (!popoverController_) {
        PVGeneralInformationProtocol* owner = delegate_.get();
        kit::ViewController* menu = owner ? owner->getRootView() : nullptr;
        if (!menu) return;
        HeaderMenuController::openBeside(menu, this);
        auto popover = std::make_unique<kit::PopoverController>(menu);
        popover->setDelegate(this);
        popover->setPopoverContentSize(ZPDVGeneric::kPopoverSize, true);
        popoverController_ = std::move(popover);
    }
    if (item) popoverController_->presentPopoverFromBarButtonItem(item, kit::PopoverController::ArrowDirection::Up, true);
}

void PVGeneralInformation::navigateBack() {
    kit::NavigationController* stack = navigationController();
    if (stack && stack->viewControllers().size() >= 2) stack->popToIndex(1, true);
}

void PVGeneralInformation::loadView() {
    kit::TableViewController::loadView();
    tableView()->setSeparatorColor(Qt::transparent);
    tableView()->setBackgroundColor(Qt::transparent);
    tableView()->setScrollEnabled(true);
}

void PVGeneralInformation::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    tableView()->setBackgroundColor(Qt::transparent);
}

void PVGeneralInformation::viewWillAppear(bool animated) {
    kit::TableViewController::viewWillAppear(animated);
    setViewConfiguration();
    setTitle(kTitle);
}

void PVGeneralInformation::viewDidAppear(bool animated) {
    kit::TableViewController::viewDidAppear(animated);
    setViewConfiguration();
}

void PVGeneralInformation::viewWillDisappear(bool animated) {
    kit::TableViewController::viewWillDisappear(animated);
    if (popoverController_ && popoverController_->isPopoverVisible()) popoverController_->dismissPopover(true);
    // The back button of the screen pushed above reads "Atrás".
    setTitle(QStringLiteral("Atrás"));
}

int PVGeneralInformation::numberOfSections(kit::TableView*) { return 3; }

int PVGeneralInformation::numberOfRowsInSection(kit::TableView*, int section) { return section == 2 ? 2 : 1; }

int PVGeneralInformation::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (indexPath.section == 1) return 650;
    if (indexPath.section == 2) return 44;
    return kit::isPortrait(kit::Window::statusBarOrientation()) ? 120 : 20;
}

kit::TableViewCell* PVGeneralInformation::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (indexPath.section == 2) {
        auto* option = new kit::TableViewCell(kit::TableViewCellStyle::Default, QString());
        option->textLabel()->setText(indexPath.row == 0 ? kRutas : kPagos);
        option->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
        return option;
    }
    // The band's cell may be reused; the header's is made anew, so that it always holds the summary.
    if (indexPath.section == 0)
        if (kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"))) return cell;
    auto* cell =
        new kit::TableViewCell(kit::TableViewCellStyle::Default, indexPath.section == 0 ? QStringLiteral("Cell") : QString());
    cell->setBackgroundColor(Qt::transparent);
    if (indexPath.section == 1) {
        auto* header = new PVGIHeader(kit::TableViewStyle::Grouped, pdvKey_, this);
        header_ = header;
        header->tableView()->setBackgroundColor(Qt::transparent);
        QWidget* v = header->view();
        v->setParent(cell->contentView());
        v->setGeometry(0, 0, table->width(), 650);
        v->show();
    }
    return cell;
}

void PVGeneralInformation::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (opensPanel(indexPath)) controlDidSelected(indexPath);
}

void PVGeneralInformation::controlDidSelected(const kit::IndexPath& indexPath) {
    const ShellScreens& screens = ShellScreens::shared();
    PointOfSaleScreenRequest request;
    request.pdvKey = pdvKey_;
    kit::ViewController* panel = nullptr;
    if (indexPath.section == 0) {
        const auto& factory = screens.pointOfSaleSegmentation;
        panel = factory ? factory(request) : nullptr;
    } else if (indexPath.section == 2) {
        // The options under the summary: routes and frequencies, payments and blocks.
        const PointOfSaleScreenFactory& factory = indexPath.row == 0 ? screens.pointOfSaleRoutes : screens.pointOfSalePayments;
        panel = factory ? factory(request) : nullptr;
    }
    if (!panel || !navigationController()) {
        delete panel;
        return;
    }
    ShellViews::fadePush(navigationController(), panel);
}
