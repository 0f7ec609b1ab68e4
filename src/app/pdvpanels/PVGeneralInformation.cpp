#include "app/pdvpanels/PVGeneralInformation.h"

#include "app/common/SectionRows.h"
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

namespace {
namespace FILE_LOCAL {

using Row = PVGeneralInformation::Row;

// The screen each way on opens; the summary opens none.
PointOfSaleScreenFactory ShellScreens::*opens(Row row) {
    switch (row) {
        case Row::Band:
            return &ShellScreens::pointOfSaleSegmentation;
        case Row::Routes:
            return &ShellScreens::pointOfSaleRoutes;
        case Row::Payments:
            return &ShellScreens::pointOfSalePayments;
        case Row::Summary:
            break;
    }
    return nullptr;
}

}  // namespace FILE_LOCAL
}  // namespace

const std::vector<std::vector<PVGeneralInformation::Row>>& PVGeneralInformation::sections() {
    static const std::vector<std::vector<Row>> kSections{{Row::Band}, {Row::Summary}, {Row::Routes, Row::Payments}};
    return kSections;
}

std::optional<PVGeneralInformation::Row> PVGeneralInformation::rowAt(const kit::IndexPath& indexPath) {
    return rows::atPath(sections(), indexPath);
}

bool PVGeneralInformation::opensPanel(const kit::IndexPath& indexPath) {
    const auto row = rowAt(indexPath);
    return row && FILE_LOCAL::opens(*row);
}

PVGIHeader* PVGeneralInformation::header() const { return header_; }

PVGeneralInformation::PVGeneralInformation(kit::TableViewStyle style, const QString& pdvKey, QObject* parent)
    : kit::TableViewController(style, parent), pdvKey_(pdvKey) {
    setTitle(kTitle);
    navigationItem()->setHidesBackButton(true);
    summary_.onShown([this](const QList<PVGIHeader::Section>& sections) {
        if (header_) header_->setSections(sections);
    });
    summary_.followSynchronizations({"MIRVO"});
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
    menu_.show(item, [this]() -> kit::ViewController* {
        PVGeneralInformationProtocol* owner = delegate_.get();
        kit::ViewController* menu = owner ? owner->getRootView() : nullptr;
        if (menu) HeaderMenuController::openBeside(menu, this);
        return menu;
    });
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
    summary_.load([key = pdvKey_] { return PVGIHeader::load(key); });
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
    menu_.dismiss(true);
    // The back button of the screen pushed above reads "Atrás".
    setTitle(QStringLiteral("Atrás"));
}

int PVGeneralInformation::numberOfSections(kit::TableView*) { return rows::count(sections()); }

int PVGeneralInformation::numberOfRowsInSection(kit::TableView*, int section) { return rows::countIn(sections(), section); }

int PVGeneralInformation::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const auto row = rowAt(indexPath);
    if (row == Row::Summary) return 650;
    if (row == Row::Routes || row == Row::Payments) return 44;
    return kit::isPortrait(kit::Window::statusBarOrientation()) ? 120 : 20;
}

kit::TableViewCell* PVGeneralInformation::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    const auto row = rowAt(indexPath);
    if (row == Row::Routes || row == Row::Payments) {
        auto* option = new kit::TableViewCell(kit::TableViewCellStyle::Default, QString());
        option->textLabel()->setText(row == Row::Routes ? kRutas : kPagos);
        option->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
        return option;
    }
    // The band's cell may be reused; the header's is made anew, so that it always holds the summary.
    if (row == Row::Band)
        if (kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"))) return cell;
    // Made in the table's window: the summary moves from its old cell into this one, and a widget leaving its window
    // makes Qt walk every widget of that window's focus chain.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, row == Row::Band ? QStringLiteral("Cell") : QString(),
                                        table->viewport());
    cell->setBackgroundColor(Qt::transparent);
    if (row == Row::Summary) {
        // One summary for the panel's life: each redraw moves it into the new cell. One whose view went with an
        // earlier cell is let go.
        if (header_ && !header_->isViewLoaded()) header_->deleteLater();
        if (!header_ || !header_->isViewLoaded()) {
            header_ = new PVGIHeader(kit::TableViewStyle::Grouped, summary(), this);
            header_->tableView()->setBackgroundColor(Qt::transparent);
        }
        QWidget* v = header_->view();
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
    const auto row = rowAt(indexPath);
    const auto opens = row ? FILE_LOCAL::opens(*row) : nullptr;
    kit::ViewController* panel = nullptr;
    if (opens && screens.*opens) panel = (screens.*opens)(request);
    if (!panel || !navigationController()) {
        delete panel;
        return;
    }
    ShellViews::fadePush(navigationController(), panel);
}
