// Held upright, the "Menú" of a screen of the detail column shows the hidden menu column in a popover: it goes when
// a row of the menu opens a screen in the detail column, and stays while the user goes on within the menu, however
// often it was shown and closed before.
#include "ShellTestSupport.h"

#include "app/shell/HiddenColumnMenu.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/table/TableViewController.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A screen of the detail column offering the hidden menu, as the screens opened from the menu's lists do.
class MenuOfferingScreen : public kit::ViewController {
public:
    void viewWillAppear(bool animated) override {
        kit::ViewController::viewWillAppear(animated);
        navigationItem()->setRightBarButtonItem(HiddenColumnMenu::item(this));
    }
};

// A list of the menu column. Its first row opens a screen in the detail column; its second goes into a list of its
// own, in the menu column, with that list's screen in the detail column, which goes when the user goes back.
class HiddenMenuList : public kit::TableViewController {
public:
    static constexpr int kOpensAScreen = 0;
    static constexpr int kGoesIn = 1;

    explicit HiddenMenuList(kit::NavigationController* detail) : detail_(detail) {}

    int numberOfRowsInSection(kit::TableView*, int) override { return 2; }
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& row) override {
        auto* cell = new kit::TableViewCell;
        cell->textLabel()->setText(row.row == kOpensAScreen ? QStringLiteral("Abrir") : QStringLiteral("Entrar"));
        return cell;
    }
    void didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& row) override {
        if (!detail_) return;
        if (row.row == kOpensAScreen) {
            detail_->pushViewController(new MenuOfferingScreen, false);
            return;
        }
        auto* inner = new HiddenMenuList(detail_);
        inner->column_ = navigationController();
        inner->opened_ = new MenuOfferingScreen;
        navigationController()->pushViewController(inner, false);
        detail_->pushViewController(inner->opened_, false);
    }
    void viewWillDisappear(bool animated) override {
        kit::TableViewController::viewWillDisappear(animated);
        const bool leaving = column_ && !column_->viewControllers().contains(this);
        if (leaving && detail_ && opened_ && detail_->topViewController() == opened_) detail_->popViewController(false);
    }

private:
    QPointer<kit::NavigationController> detail_;
    QPointer<kit::NavigationController> column_;  // the menu column it was pushed into, when it went in
    QPointer<kit::ViewController> opened_;        // its screen in the detail column
};

enum class MenuTap { Menu, OpenRow, GoInRow, Back, Beside };

struct MenuStep {
    MenuTap tap;
    bool openAfter;  // the popover shows once the tap is done
};

struct PopoverCase {
    const char* name;
    std::vector<MenuStep> steps;
};

const char* nameOf(MenuTap t) {
    switch (t) {
        case MenuTap::Menu:
            return "Menú";
        case MenuTap::OpenRow:
            return "a row opening a screen";
        case MenuTap::GoInRow:
            return "a row going into the menu";
        case MenuTap::Back:
            return "Atrás in the menu";
        case MenuTap::Beside:
            return "beside the popover";
    }
    return "?";
}

class HiddenColumnMenuTest : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        kit::Window::setDeviceOrientation(kit::InterfaceOrientation::Portrait);
        ShellFixture::SetUp();
    }
    void TearDown() override {
        ShellFixture::TearDown();
        kit::Window::setDeviceOrientation(kit::InterfaceOrientation::LandscapeRight);
    }

    kit::PopoverController* popover() const { return shell->splitViewController()->masterPopover(); }

    void click(QWidget* widget) {
        ASSERT_TRUE(widget && widget->isVisible());
        const QPoint at = widget->mapTo(window.get(), widget->rect().center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        shelltest::settle();
    }

    QWidget* menuButton() const {
        for (kit::BarButtonItem* item : detailColumn()->topViewController()->navigationItem()->rightBarButtonItems())
            if (item->title() == HiddenColumnMenu::kMenu) return item->placedView();
        return nullptr;
    }

    void tapRow(int row) {
        auto* list = dynamic_cast<HiddenMenuList*>(menuColumn()->topViewController());
        ASSERT_NE(list, nullptr) << "no list tops the menu column";
        kit::TableView* table = list->tableView();
        const QRect cell = table->rectForRowAtIndexPath(kit::IndexPath::forRow(row, 0), window.get());
        ASSERT_TRUE(window->rect().contains(cell.center())) << "the row is off the window";
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, cell.center());
        shelltest::settle();
    }

    void tapBeside() {
        const QPoint at(20, window->height() - 20);
        ASSERT_FALSE(
            QRect(popover()->popoverView()->mapTo(window.get(), QPoint()), popover()->popoverView()->size()).contains(at));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        shelltest::settle();
    }

    // The steps from the menu's list in the menu column and a screen offering it in the detail column; stops at the
    // first step that leaves the popover otherwise than expected.
    void walk(const std::vector<MenuStep>& steps) {
        ASSERT_TRUE(shell->splitViewController()->isMasterHidden()) << "the menu column shows held upright";
        menuColumn()->pushViewController(new HiddenMenuList(detailColumn()), false);
        detailColumn()->pushViewController(new MenuOfferingScreen, false);
        shelltest::settle();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i + 1 << ": " << nameOf(steps[i].tap));
            const QPointer<kit::ViewController> shown = detailColumn()->topViewController();
            ASSERT_NO_FATAL_FAILURE(tap(steps[i].tap));
            // Each row and "Atrás" moves the detail column, or the step shows nothing of the popover's rule.
            const bool movesDetail = steps[i].tap != MenuTap::Menu && steps[i].tap != MenuTap::Beside;
            ASSERT_EQ(detailColumn()->topViewController() != shown, movesDetail);
            ASSERT_EQ(popover()->isPopoverVisible(), steps[i].openAfter);
        }
    }

    void tap(MenuTap t) {
        switch (t) {
            case MenuTap::Menu:
                return click(menuButton());
            case MenuTap::OpenRow:
                return tapRow(HiddenMenuList::kOpensAScreen);
            case MenuTap::GoInRow:
                return tapRow(HiddenMenuList::kGoesIn);
            case MenuTap::Back:
                return click(menuColumn()->navigationBar()->backButton());
            case MenuTap::Beside:
                return tapBeside();
        }
    }
};

TEST_F(HiddenColumnMenuTest, ThePopoverGoesWhenARowOpensAScreenAndStaysWhileTheUserGoesOnInTheMenu) {
    const std::vector<PopoverCase> cases = {
        {"a row opens a screen in the detail column", {{MenuTap::Menu, true}, {MenuTap::OpenRow, false}}},
        {"going into the menu and back within it, then a row opens a screen",
         {{MenuTap::Menu, true}, {MenuTap::GoInRow, true}, {MenuTap::Back, true}, {MenuTap::OpenRow, false}}},
        {"shown again after a showing that went into the menu and was closed beside it",
         {{MenuTap::Menu, true},
          {MenuTap::GoInRow, true},
          {MenuTap::Beside, false},
          {MenuTap::Menu, true},
          {MenuTap::Back, true},
          {MenuTap::OpenRow, false}}},
    };
    for (const PopoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        openShell();
        walk(c.steps);
        if (popover() && popover()->isPopoverVisible()) popover()->dismissPopover(false);
        shell.reset();
        window.reset();
        shelltest::pump();
    }
}

}  // namespace
