// Every screen a user reaches from the menus, opened through the shell after a start-up against the in-process
// stand-in with its demo data, shown at 1024x768 and checked by the frame check (nothing of a pane cut off at its
// edge, no text over another, no text shrunk unreadable), the text check (every text whole, inside its row) and the
// drawing's (every text stands out from what is behind it, no list drawn as a band).
// Each screen is saved to $MIRVODA_SCREENSHOTS.
#include "app/AppAreas.h"
#include "app/config/Edition.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/MainInterface.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellTestSupport.h"
#include "app/startup/StartupTestSupport.h"
#include "app/support/ZSoporte.h"
#include "foundation/Dispatch.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controls/Button.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "kit/table/TableViewController.h"
#include "support/DrawingCheck.h"
#include "support/DrawnTextCheck.h"
#include "support/ScreenTables.h"
#include "support/Screenshots.h"
#include "support/TextFitCheck.h"

#include <QApplication>
#include <QRegularExpression>

#include <iostream>

#include <functional>

namespace screenframes {
namespace {

using shelltest::settle;

QString rowTitle(kit::TableView* table, const kit::IndexPath& ip) {
    kit::TableViewCell* cell = table->cellForRowAtIndexPath(ip);
    QString title = cell ? cell->textLabel()->text().simplified() : QString();
    if (title.isEmpty() && cell)
        for (QLabel* l : cell->findChildren<QLabel*>())
            if (!l->text().trimmed().isEmpty()) {
                title = l->text().simplified();
                break;
            }
    if (title.isEmpty() && cell)
        for (kit::Label* l : cell->findChildren<kit::Label*>())
            if (!l->text().trimmed().isEmpty()) {
                title = l->text().simplified();
                break;
            }
    return title.isEmpty() ? QStringLiteral("fila %1-%2").arg(ip.section).arg(ip.row) : title;
}

class ScreenFrames : public startuptest::StartupTest {
public:
    void SetUp() override {
        StartupTest::SetUp();
        AppAreas::install();
    }
    void TearDown() override {
        dismissAlerts();
        if (MainInterface* s = shell()) s->closeNavPopover(false);
        quit();
        foundation::waitForBackgroundThreads(std::chrono::seconds(10));
        settle();
        ShellScreens::shared().reset();
        StartupTest::TearDown();
    }

    MainInterface* shell() const { return delegate_ ? delegate_->mainInterface() : nullptr; }
    kit::SplitViewController* split() const { return shell() ? shell()->splitViewController() : nullptr; }
    kit::NavigationController* menuColumn() const { return shell()->rootNavController(); }
    kit::NavigationController* detailColumn() const { return shell()->detailNavController(); }

    void startShell() {
        start();
        ASSERT_TRUE(delegate_->shellShown());
        window_->show();
        settle();
    }

    // Checks the frames and texts of what the window shows now and saves it as <name>.png.
    void checkScreen(const QString& name) {
        settle();
        const QString file =
            QString(name).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9áéíóúñÁÉÍÓÚÑ_-]+")), QStringLiteral("_"));
        if (!qEnvironmentVariableIsEmpty("MIRVODA_SCREENSHOTS"))
            testsupport::saveScreenshot(*window_,
                                        QStringLiteral("frames-%1-%2.png").arg(shots_++, 2, 10, QLatin1Char('0')).arg(file));
        auto faults = testsupport::screenFaults(*window_);
        // Every text of the screen stands out from what is drawn behind it, in this edition's colours.
        for (const testsupport::FrameFault& f : testsupport::drawnTextFaults(window_->rootViewController()))
            if (f.kind == testsupport::FrameFault::Kind::LowContrast) faults.push_back(f);
        EXPECT_TRUE(faults.empty()) << name.toStdString() << ":\n" << testsupport::describeFaults(faults).toStdString();
        testsupport::expectNoReadsWhileDrawing(name);
        visited_ << name;
    }

    void dismissAlerts() {
        for (int i = 0; i < 5 && !kit::AlertTestHook::visibleAlerts().empty(); ++i) {
            for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
                kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
            settle();
        }
    }

    // Back to what the shell showed after the start-up: nothing presented, both columns at their roots.
    void backToHome() {
        dismissAlerts();
        shell()->closeNavPopover(false);
        for (int i = 0; i < 3 && split()->presentedViewController(); ++i) {
            split()->dismissViewController(false);
            settle();
        }
        menuColumn()->popToRootViewController(false);
        detailColumn()->popToRootViewController(false);
        settle();
    }

    // The list or menu a column shows: of the tables on its top screen (menus nest theirs in a row of an outer
    // table), the one with the most rows that lead somewhere (a disclosure indicator), else the most rows.
    static kit::TableView* tableOf(kit::NavigationController* column) {
        kit::ViewController* top = column->topViewController();
        if (!top) return nullptr;
        const auto rowsOf = [](kit::TableView* t) {
            int rows = 0, leading = 0;
            for (int s = 0; s < t->numberOfSections(); ++s) rows += t->numberOfRowsInSection(s);
            for (kit::TableViewCell* c : t->visibleCells())
                if (c->accessoryType() == kit::TableViewCellAccessoryType::DisclosureIndicator) ++leading;
            return leading * 1000 + rows;
        };
        kit::TableView* best = nullptr;
        for (kit::TableView* t : testsupport::tablesOf(*top))
            if (t->isVisible() && (!best || rowsOf(t) > rowsOf(best))) best = t;
        return best;
    }

    kit::Button* menuButton(int tag) const {
        for (kit::Button* b : menuColumn()->view()->findChildren<kit::Button*>())
            if (b->tag() == tag) return b;
        return nullptr;
    }

    // From the home pane, as a user: the menu entry, then the first row of the list it shows. Returns the
    // column that then shows the chosen row's menu (a list that stays in the menu column shows it in the
    // detail column), or none when the entry shows no list.
    kit::NavigationController* openFirstOf(const RootViewController::MenuEntry& entry, QString* path) {
        backToHome();
        kit::Button* button = menuButton(entry.tag);
        EXPECT_NE(button, nullptr) << entry.caption.toStdString();
        if (!button) return nullptr;
        button->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
        settle();
        if (split()->presentedViewController()) return nullptr;
        kit::TableView* list = tableOf(menuColumn());
        if (!list || list->numberOfSections() == 0 || list->numberOfRowsInSection(0) == 0) return nullptr;
        kit::ViewController* menuTop = menuColumn()->topViewController();
        *path = entry.caption + QStringLiteral(" > ") + rowTitle(list, kit::IndexPath::forRow(0, 0));
        list->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
        settle();
        return menuColumn()->topViewController() != menuTop ? menuColumn() : detailColumn();
    }

    // Every row of the menu the entry's first list row opens, each tapped from a fresh opening of that path.
    void walkRows(const RootViewController::MenuEntry& entry) {
        QString path;
        kit::NavigationController* column = openFirstOf(entry, &path);
        if (!column || !tableOf(column)) return;
        checkScreen(path);
        QList<kit::IndexPath> rows;
        kit::TableView* table = tableOf(column);
        for (int s = 0; s < table->numberOfSections(); ++s)
            for (int r = 0; r < table->numberOfRowsInSection(s); ++r) rows << kit::IndexPath::forRow(r, s);
        EXPECT_FALSE(rows.isEmpty()) << path.toStdString() << " opened no menu to walk";
        for (const kit::IndexPath& ip : rows) {
            QString again;
            column = openFirstOf(entry, &again);
            kit::TableView* menu = column ? tableOf(column) : nullptr;
            if (!menu || ip.section >= menu->numberOfSections() || ip.row >= menu->numberOfRowsInSection(ip.section)) {
                continue;
            }
            const QString title = rowTitle(menu, ip);
            kit::ViewController* before = detailColumn()->topViewController();
            menu->tapRowAtIndexPath(ip);
            settle();
            checkScreen(path + QStringLiteral(" > ") + title);
            if (detailColumn()->topViewController() != before && !split()->presentedViewController())
                walkLeadingRows(path + QStringLiteral(" > ") + title);
        }
    }

    // The rows that lead on (a disclosure indicator) of the screen on top of the detail column, one level deep.
    void walkLeadingRows(const QString& path) {
        kit::ViewController* screen = detailColumn()->topViewController();
        kit::ViewController* menuTop = menuColumn()->topViewController();
        kit::TableView* table = tableOf(detailColumn());
        if (!table) return;
        QList<kit::IndexPath> leading;
        for (const kit::IndexPath& ip : table->indexPathsForVisibleRows())
            if (kit::TableViewCell* c = table->cellForRowAtIndexPath(ip);
                c && c->accessoryType() == kit::TableViewCellAccessoryType::DisclosureIndicator)
                leading << ip;
        for (const kit::IndexPath& ip : leading) {
            kit::TableView* t = tableOf(detailColumn());
            if (detailColumn()->topViewController() != screen || !t) return;
            const QString title = rowTitle(t, ip);
            t->tapRowAtIndexPath(ip);
            settle();
            checkScreen(path + QStringLiteral(" > ") + title);
            dismissAlerts();
            for (int i = 0; i < 3 && split()->presentedViewController(); ++i) {
                split()->dismissViewController(false);
                settle();
            }
            while (detailColumn()->topViewController() != screen && detailColumn()->viewControllers().contains(screen)) {
                detailColumn()->popViewController(false);
                settle();
            }
            while (menuColumn()->topViewController() != menuTop && menuColumn()->viewControllers().contains(menuTop)) {
                menuColumn()->popViewController(false);
                settle();
            }
        }
    }

    int shots_ = 0;
    QStringList visited_;
};

TEST_F(ScreenFrames, TheSupportAndResynchronizationScreensShowTheirTextsWhole) {
    startShell();
    DetailViewController* home = shell()->detailViewController();
    home->mostrarVentanaSoporte();
    auto* support = qobject_cast<ZSoporte*>(split()->presentedViewController());
    ASSERT_NE(support, nullptr);
    checkScreen(QStringLiteral("Soporte"));
    support->didSelectRowAtIndexPath(support->contenedor(), kit::IndexPath::forRow(0, 0));
    checkScreen(QStringLiteral("Soporte - Reinicio"));
    backToHome();
    home->realizarSincronizacion();
    ASSERT_NE(split()->presentedViewController(), nullptr);
    checkScreen(QStringLiteral("Resincronización"));
    backToHome();
}

TEST_F(ScreenFrames, EveryScreenOfTheMenusFitsItsPane) {
    startShell();
    checkScreen(QStringLiteral("Inicio"));

    // The home pane's lists.
    for (auto show : {&DetailViewController::changeViewToAlert, &DetailViewController::changeViewToTareas,
                      &DetailViewController::changeViewToAvisos}) {
        (shell()->detailViewController()->*show)();
        checkScreen(QStringLiteral("Inicio lista %1").arg(visited_.size()));
    }

    // The menu column's entries, each with what its list opens.
    for (const RootViewController::MenuEntry& entry : RootViewController::menuEntries(kAppType, kAppGes)) {
        if (entry.tag == ShellTag::kPaginaWeb) continue;
        backToHome();
        kit::Button* button = menuButton(entry.tag);
        ASSERT_NE(button, nullptr) << entry.caption.toStdString();
        button->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
        settle();
        checkScreen(entry.caption);
        walkRows(entry);
    }
    backToHome();
    std::cout << "screens checked: " << visited_.join(QStringLiteral(" | ")).toStdString() << "\n";
}

}  // namespace
}  // namespace screenframes
