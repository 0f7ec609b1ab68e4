/*
 * Gives a menu-column list its ways of leaving the column and its answers to the history popover.
 * Pops that could take the list away while its own code is running are put off to a later turn
 * through mainAsync(), and each step does nothing when the column it needs is absent.
 */
#include "app/shell/MenuColumnList.h"

#include "app/common/ZColorSelector.h"
#include "app/shell/AppServices.h"
#include "foundation/Dispatch.h"
#include "foundation/OwnerGuard.h"
#include "kit/controller/NavigationController.h"
#include "kit/controls/Label.h"
#include "kit/drawing/Fonts.h"

#include <QPointer>

namespace {}  // namespace

MenuColumnList::MenuColumnList(QObject* parent) : kit::ViewController(parent) {}

MenuColumnList::~MenuColumnList() = default;

// The popover closes for any index, but only 0 moves the columns; index 3, say, just closes it.
// The list's own column is popped last because that may take the list away.
void MenuColumnList::navigateToIndex(std::int64_t index) {
    AppServices::shared().dismissNavPopover(true);
    if (index != 0) return;
    if (kit::NavigationController* detail = detailColumn()) detail->popToRootViewController(true);
    if (kit::NavigationController* own = navigationController()) own->popToRootViewController(true);
}

void MenuColumnList::closeView() { AppServices::shared().dismissNavPopover(true); }

// The header is returned without a parent, so the caller has to place or delete it. The palette
// colour shows only because autoFillBackground is on.
QWidget* MenuColumnList::sectionHeader(const QString& title) {
    auto* header = new QWidget;
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, ZColorSelector::brandGreen());
    header->setPalette(palette);
    auto* label = new kit::Label(title, header);
    label->setGeometry(10, 0, 300, 22);
    label->setTextColor(Qt::white);
    label->setFont(kit::Fonts::bold(17));
    return header;
}

void MenuColumnList::leaveMenuColumn() {
    if (kit::NavigationController* own = navigationController()) {
        // Set before the pop, so that code run by it already sees the list as leaving.
        poped_ = true;
        own->popViewController(true);
    }
}

bool MenuColumnList::topsMenuColumn() const {
    kit::NavigationController* own = navigationController();
    return own && own->topViewController() == this;
}

kit::ViewController* MenuColumnList::selfWhileTop() { return topsMenuColumn() ? this : nullptr; }

void MenuColumnList::popOverList() {
    if (kit::NavigationController* own = navigationController()) own->popViewController(true);
}

void MenuColumnList::leaveIfClosedWhileCovered() {
    foundation::mainAsync(foundation::guard(this, [this] {
        // Checked when the deferred step runs, since another screen may have covered the list by
        // then.
        if (navigationController() && navigationController()->topViewController() == this)
            navigationController()->popViewController(false);
    }));
}

void MenuColumnList::popBothColumnsToRoot() {
    if (kit::NavigationController* detail = detailColumn()) detail->popToRootViewController(false);
    // The column is looked up now, while the list is still in it; the closure keeps only a guarded
    // pointer and does not need the list.
    QPointer<kit::NavigationController> own(navigationController());
    foundation::mainAsync([own] {
        if (own) own->popToRootViewController(false);
    });
}

void MenuColumnList::dismissModal() {
    if (presentedViewController()) dismissViewController(true);
}
