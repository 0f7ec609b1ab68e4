// The walk's rule for a read that fails under a screen: the first time it meets a screen's class, the package tables
// turn unreadable and a synchronization's end asks every open screen to read again, once with every table refused to
// each read and once with every one but the first it reads. Each read fails at its own statement, not in the work
// before it, so a screen that caught its own failure would show it as no data, and a read that goes on to another
// statement after a refused one caught it. The screen stays where it was, with the rows it showed and the user's work
// on it; a failure is told ("Error de lectura" where the rows are, or the screen's alert), never as rows a
// synchronization removed.
#include "WalkFixture.h"

#include "app/common/AppNotifications.h"
#include "app/common/ReadFailure.h"
#include "support/ScreenTables.h"
#include "support/UnreadableTables.h"

#include <QLabel>

#include <algorithm>
#include <vector>

namespace walk {

namespace {

// Sections and rows of each table of the screen, sorted: a screen may make its tables again in another order.
std::vector<std::pair<int, int>> rowsShown(kit::ViewController* screen) {
    std::vector<std::pair<int, int>> out;
    if (!screen || !screen->isViewLoaded()) return out;
    for (kit::TableView* t : testsupport::tablesOf(*screen)) {
        // A table in a cell the list keeps queued is no row shown: which queued cells live is the list's own affair.
        if (!t->isVisibleTo(screen->view())) continue;
        int rows = 0;
        for (int s = 0; s < t->numberOfSections(); ++s) rows += t->numberOfRowsInSection(s);
        out.emplace_back(t->numberOfSections(), rows);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A notice put up over any screen: the reads that failed may be those of a screen the one on top covers.
bool failureNoticeShown(QWidget* window) {
    for (auto* label : window->findChildren<QLabel*>(ReadFailure::kNoticeName))
        if (!label->isHidden() && !label->text().isEmpty()) return true;
    return false;
}

void endSynchronization() {
    // A run that names no package touched every one: each open screen reads again.
    foundation::NotificationCenter::defaultCenter().post(AppNotifications::kFinSincronizacion, nullptr);
    NavigationWalk::settle();
}

}  // namespace

void NavigationWalkTest::expectFailedReadTold(const Visit& v) {
    if (!v.screen || !v.screen->isViewLoaded()) return;
    const QString kind = declaredClassOf(*v.screen);
    if (!failedUnder.insert(kind).second) return;
    const QPointer<kit::ViewController> screen = v.screen;
    kit::NavigationController* column = screen->navigationController();
    // Every table refused to a read, then every one but the first it reads: a read that found its row and caught the
    // failure of what it reads for it shows that row without it.
    using Refused = testsupport::UnreadableTables::Refused;
    for (const auto& [refusal, which] :
         {std::pair{Refused::Every, "every statement"}, std::pair{Refused::OtherTables, "every table but the first"}}) {
        const std::string where = v.path.toStdString() + " (" + kind.toStdString() + "), " + which + " refused";
        testsupport::UserWork work;
        work.begin(screen);
        // Taken as the user left them: the user's scroll brings other rows' cells into sight.
        const auto rows = rowsShown(screen);
        QStringList told;
        bool noticed = false;
        int refused = 0, wentOn = 0;
        {
            const testsupport::UnreadableTables unreadable(testsupport::packageDatabases(), refusal);
            const int before = testsupport::UnreadableTables::refused();
            const int wentOnBefore = testsupport::UnreadableTables::wentOn();
            endSynchronization();
            refused = testsupport::UnreadableTables::refused() - before;
            wentOn = testsupport::UnreadableTables::wentOn() - wentOnBefore;
            noticed = failureNoticeShown(window.get());
            for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts()) told << alert.message();
        }
        ASSERT_TRUE(screen) << where << ": a read that failed closed the screen";
        EXPECT_TRUE(!column || column->viewControllers().contains(screen.data()))
            << where << ": a read that failed took the screen off its column";
        for (const QString& message : told) {
            EXPECT_FALSE(message.contains(QStringLiteral("retirado")))
                << where << ": a read that failed was told as a row the synchronization removed: " << message.toStdString();
        }
        if (refused > 0) {
            EXPECT_TRUE(noticed || !told.isEmpty()) << where << ": " << refused << " reads failed and nothing says so";
        }
        EXPECT_EQ(wentOn, 0) << where << ": " << wentOn
                             << " reads went on after a statement of theirs was refused: they caught their own failure";
        EXPECT_EQ(rowsShown(screen), rows) << where << ": a read that failed changed the rows shown";
        const QStringList lost = work.lost();
        EXPECT_TRUE(lost.isEmpty()) << where << ": a read that failed lost " << lost.join(QStringLiteral("; ")).toStdString();
        for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        work.end();
        // Readable again: the screens read what they showed, and the notices go.
        endSynchronization();
    }
}

}  // namespace walk
