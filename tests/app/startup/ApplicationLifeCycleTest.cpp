// The desktop's moments reach the application delegate's life cycle: the application's state from the
// application object's own signal, minimizing and restoring the window, and closing it.
#include "app/startup/ApplicationLifeCycle.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QStringList>
#include <QWidget>

namespace {

// The order of the members matters. The life cycle takes the window and its callbacks write to the
// list of moments, so both are built before it and destroyed after it. The callbacks hold the
// rig's own address, so a rig has to stay where it was built.
struct Rig {
    QWidget window;
    QStringList moments;
    ApplicationLifeCycle cycle{window,
                               ApplicationLifeCycle::Moments{[this] { moments << "resign"; }, [this] { moments << "background"; },
                                                             [this] { moments << "foreground"; }, [this] { moments << "active"; },
                                                             [this] { moments << "terminate"; }}};
};

struct Case {
    const char* name;
    std::vector<Qt::ApplicationState> states;
    QStringList moments;
};

TEST(ApplicationLifeCycle, ApplicationStatesGiveTheDelegateMoments) {
    using S = Qt::ApplicationState;
    // Hiding gives "resign" and then "background" whether or not ApplicationInactive came first,
    // so the delegate sees the same order on both paths. "foreground" comes only after a
    // "background": active, inactive, active gives no more than "resign" and "active". In the last
    // case Suspended after Hidden adds nothing.
    const Case cases[]{
        {"launch", {S::ApplicationActive}, {"active"}},
        {"focus lost and back: no return to the foreground",
         {S::ApplicationActive, S::ApplicationInactive, S::ApplicationActive},
         {"active", "resign", "active"}},
        {"hidden and back",
         {S::ApplicationActive, S::ApplicationInactive, S::ApplicationHidden, S::ApplicationActive},
         {"active", "resign", "background", "foreground", "active"}},
        {"hidden straight from active",
         {S::ApplicationActive, S::ApplicationHidden, S::ApplicationActive},
         {"active", "resign", "background", "foreground", "active"}},
        {"repeated states tell nothing new",
         {S::ApplicationActive, S::ApplicationActive, S::ApplicationHidden, S::ApplicationSuspended},
         {"active", "resign", "background"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case starts with no earlier state. The previous one is gone by then,
        // so a single life cycle hears the application's signal.
        Rig rig;
        // Through the application object's signal, as the system reports it.
        for (S s : c.states) emit qApp->applicationStateChanged(s);
        EXPECT_EQ(rig.moments, c.moments);
    }
}

TEST(ApplicationLifeCycle, MinimizingAndRestoringTheWindowIsBackgroundAndForeground) {
    Rig rig;
    rig.window.show();
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    rig.window.setWindowState(Qt::WindowMinimized);
    // No events are processed before this check, so both moments must have been delivered by the
    // time setWindowState returns.
    EXPECT_EQ(rig.moments, (QStringList{"active", "resign", "background"}));
    rig.window.setWindowState(Qt::WindowNoState);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(rig.moments, (QStringList{"active", "resign", "background", "foreground", "active"}));
}

TEST(ApplicationLifeCycle, ClosingTheWindowTerminatesOnce) {
    Rig rig;
    rig.window.show();
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    rig.window.close();
    // Closing an active window goes straight to "terminate", with no "resign" or "background"
    // before it.
    EXPECT_EQ(rig.moments, (QStringList{"active", "terminate"}));
    // Nothing follows the end.
    emit qApp->applicationStateChanged(Qt::ApplicationHidden);
    // A window that was closed can be shown and closed again. The second close must not give a
    // second "terminate".
    rig.window.show();
    rig.window.close();
    EXPECT_EQ(rig.moments, (QStringList{"active", "terminate"}));
}

}  // namespace
