// Every screen opens the way a user opens it, in the edition this build was configured for: the application's
// areas installed by the function the application itself calls, a device synchronized with the stand-in, and the
// walk taps every button of the menu column, every row of a point of sale's menu (the rows of its jump menus
// included), every button of its header card, every jump button of the dashboards they open and every row of a
// distributor's menu. The menus themselves say what there is to tap; the road table says where each control must
// lead in each edition, so a new control without a road fails, and so does a road that no control took.
// Here are the cases; the walker is NavigationWalk.h, the rules every screen it opens is held to are StepChecks.cpp
// (a new rule is a row of its table), and each area's roads and walks are its file under roads/ (a new road is a
// row of that area's table; a new area, a file with its table and the `RoadTable` that registers it).
#include "WalkFixture.h"

#include "app/ApplicationScreens.h"
#include "app/config/Edition.h"
#include "kit/controls/Label.h"

namespace walk {

// What each walk roughly costs on one core, in seconds: the point of sale's walk costs more than the others together,
// so its shard holds nothing else.
const testsupport::ShardWeights walkCosts{
    {"NavigationWalkTest.EveryRowOfAPointOfSalesMenuAndEveryJumpOfItsDashboards", 20},
    {"NavigationWalkTest.EveryButtonOfTheMenuColumnOpensItsScreen", 5},
    {"NavigationWalkTest.TheHomePanesListsAndItsStatusPanel", 3},
    {"NavigationWalkTest.AnotherPointOfSaleChosenInTheListReplacesWhatEveryEntryShowed", 3},
    {"NavigationWalkTest.EveryRowOfADistributorsMenu", 3},
    {"NavigationWalkTest.TheMasterMenuLeavingTakesTheDetailColumnBackFromWhateverTopsIt", 2},
    {"NavigationWalkTest.TheListMarksNoRowBeforeAPickAndThenTheOneShown", 1.5},
    {"HeldUprightWalkTest.EachPanelsMenuPopoverOpensTheRowsOfThePointOfSale", 1},
    {"HeldUprightWalkTest.ADistributorsDashboardOpenedFromThePanelsMenuCopyLeavesTheColumns", 1},
    {"HeldUprightOPBWalkTest.TheSegmentationsPickerTakesAPickAndMenuAnswersAfterIt", 3},
    {"MasterMenuWheelTest.ATapAfterTheWheelOpensTheRowUnderThePointer", 3},
    {"HeldUprightMenuPopoverTest.EveryEntryIsInSightAndItsCaptionReadable", 1},
};
// The home's redraw cases run in one configuration's walk; the others skip them at no cost.
const testsupport::ShardWeights homeRedrawCosts =
    kAppType == "JOQ" && kAppGes == "GC" && kSoporte == "NO"
        ? testsupport::ShardWeights{
              {"HeldUprightOrSidewaysHomeTest.TheAgendaLeftByTerminadoLeavesNoMenuPopoverOverTheHome", 1},
              {"HeldUprightOrSidewaysHomeTest.TheStatusPanelClosedOverTheAlertsLeavesTheirCardsDrawn", 1},
              {"HeldUprightOrSidewaysHomeTest.TheHomeBackFromAnOutageShowsWhatItHolds", 1.5},
              {"HeldUprightOrSidewaysHomeTest.TheHomeShowsWhatItHoldsOnceWhatItOpenedGoes", 2},
          }
        : testsupport::ShardWeights{};

TEST_F(NavigationWalkTest, EveryButtonOfTheMenuColumnOpensItsScreen) { walkMenuColumn(); }

TEST_F(NavigationWalkTest, EveryRowOfAPointOfSalesMenuAndEveryJumpOfItsDashboards) { walkPointOfSaleMenu(); }

TEST_F(NavigationWalkTest, TheHomePanesListsAndItsStatusPanel) { walkHomePane(); }

TEST_F(NavigationWalkTest, TheMasterMenuLeavingTakesTheDetailColumnBackFromWhateverTopsIt) { walkMasterMenuLeaving(); }

TEST_F(NavigationWalkTest, AnotherPointOfSaleChosenInTheListReplacesWhatEveryEntryShowed) { walkAnotherPointOfSale(); }

// The list opens beside an empty summary: no row is marked until the user picks one; then the row of the point of
// sale the summary shows is marked, and only that one, held either way.
TEST_F(NavigationWalkTest, TheListMarksNoRowBeforeAPickAndThenTheOneShown) { walkListMarks(); }

TEST_F(NavigationWalkTest, EveryRowOfADistributorsMenu) { walkDistributorMenu(); }

// A walk that one configuration's walk takes, not again every edition's: the others skip it before the device is made.
class OneConfigurationWalkTest : public NavigationWalkTest {
protected:
    virtual bool taken() const = 0;
    void SetUp() override {
        if (!taken()) GTEST_SKIP() << "another configuration's walk takes this road";
        NavigationWalkTest::SetUp();
    }
    void TearDown() override {
        if (taken()) NavigationWalkTest::TearDown();
    }
    static bool commercialManagerOfJOQ() { return kAppType == "JOQ" && kAppGes == "GC"; }
};

// Held upright, each kind of owner of a point of sale's panels (the general information, a detail panel, the
// activities summary) shows the master menu in its "Menú" popover, the entry it was opened from included, and a
// row of that menu opens its screen beside it in the detail column.
// It runs with the walk held upright, not again in every edition's walk.
class HeldUprightWalkTest : public OneConfigurationWalkTest {
protected:
    bool taken() const override { return heldUpright(); }
};

TEST_F(HeldUprightWalkTest, EachPanelsMenuPopoverOpensTheRowsOfThePointOfSale) { walkPanelsMenuPopovers(); }

// Held upright, a distributor's dashboards opened from the menu copy a panel's "Menú" popover shows cover both
// columns and leave them as they were: the master menu in its hidden column, the panel in the detail column.
TEST_F(HeldUprightWalkTest, ADistributorsDashboardOpenedFromThePanelsMenuCopyLeavesTheColumns) {
    walkDistributorDashboardFromMenuCopy();
}

// Held upright, the segmentation's O/P/B picker opens whole beside its row, takes the value tapped in it, and the
// panel's "Menú" shows the point of sale's menu afterwards. Only the commercial managers of the JOQ edition may
// change it.
class HeldUprightOPBWalkTest : public OneConfigurationWalkTest {
protected:
    bool taken() const override { return heldUpright() && commercialManagerOfJOQ(); }
};

TEST_F(HeldUprightOPBWalkTest, TheSegmentationsPickerTakesAPickAndMenuAnswersAfterIt) { walkSegmentationPickerUpright(); }

// The point of sale's master menu scrolled with the wheel (a notch, a smooth scroll with phases, notches in a row,
// one while the menu still moves), then tapped: the row the user sees under the pointer opens. It runs in one
// configuration held sideways, not again in every edition's walk.
class MasterMenuWheelTest : public OneConfigurationWalkTest {
protected:
    bool taken() const override { return !heldUpright() && commercialManagerOfJOQ(); }
};

TEST_F(MasterMenuWheelTest, ATapAfterTheWheelOpensTheRowUnderThePointer) { walkMasterMenuWheel(); }

// A line of the known faults holds the faults of its editions, walk, screen and kind whose widget it names, and no
// other; a line the walk cannot use is an error of the list, not a line that holds nothing.
TEST(KnownFaults, ALineHoldsTheFaultsItNamesOnly) {
    using K = testsupport::FrameFault::Kind;
    const KnownFaultList list =
        parseKnownFaults(QStringLiteral("# a comment\n\n"
                                        "QELT/*/* | pdv | PVController | does-not-fit | Frente de\n"
                                        "*/GA/PROD | home | ZTareaDetail | overlap | Fecha\n"));
    ASSERT_TRUE(list.errors.isEmpty()) << list.errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(list.faults.size(), 2u);
    const testsupport::FrameFault cut{K::TextDoesNotFit, QStringLiteral("kit::Label \"Frente de Cerveza\" in X"), {}, {}, {}};
    const testsupport::FrameFault over{
        K::OverlappingText, QStringLiteral("kit::Label \"Alta\""), QStringLiteral("kit::Label \"Fecha\""), {}, {}};
    const struct {
        const char* build;
        const char* path;
        const char* screen;
        const testsupport::FrameFault& fault;
        int line;  // the line that holds it, 0 for none
    } cases[] = {
        {"QELT/GC/QAS", "pdv:5.0>1/jump:2", "PVController", cut, 3}, {"QELT/GA/PROD", "pdv:2.0", "PVController", cut, 3},
        {"JOQ/GC/PROD", "pdv:2.0", "PVController", cut, 0},      // another edition
        {"QELT/GC/PROD", "geninf:0.0", "PVController", cut, 0},  // another walk
        {"QELT/GC/PROD", "pdv:2.0", "PVActivities", cut, 0},     // another screen
        {"QELT/GC/PROD", "pdv:2.0", "PVController", over, 0},    // another kind
        {"JOQ/GA/PROD", "home:tasks", "ZTareaDetail", over, 4},  // by the other text
        {"JOQ/GA/QAS", "home:tasks", "ZTareaDetail", over, 0},   // another synchronization type
        {"JOQ/GA/PROD", "home:tasks", "ZTareaDetail", cut, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.build) + " " + c.path + " " + c.screen);
        int held = 0;
        for (const KnownFault& k : list.faults)
            if (k.matches(QString::fromLatin1(c.build), QString::fromLatin1(c.path), QString::fromLatin1(c.screen), c.fault))
                held = k.line;
        EXPECT_EQ(held, c.line);
    }
    // The line a walk offers for a fault it met is one the list reads back and that holds that fault.
    const QString offered =
        knownFaultLine(QStringLiteral("JOQ/GC/PROD"), QStringLiteral("menu:Mi Agenda"), QStringLiteral("ZWeekCalendar"), cut);
    const KnownFaultList back = parseKnownFaults(offered);
    ASSERT_EQ(back.faults.size(), 1u) << offered.toStdString();
    EXPECT_TRUE(back.faults.front().matches(QStringLiteral("JOQ/GC/PROD"), QStringLiteral("menu:Mi Agenda"),
                                            QStringLiteral("ZWeekCalendar"), cut));

    for (const char* wrong : {"*/*/* | pdv | PVController | does-not-fit",         // a part missing
                              "*/* | pdv | PVController | does-not-fit | Frente",  // an edition without its type
                              "*/*/* | pdv | PVController | cut | Frente",         // no such fault
                              "*/*/* | pdv | PVController | does-not-fit | "}) {   // nothing to find
        SCOPED_TRACE(wrong);
        const KnownFaultList read = parseKnownFaults(QString::fromLatin1(wrong));
        EXPECT_TRUE(read.faults.empty());
        EXPECT_EQ(read.errors.size(), 1);
    }
}

// Every screen class the application's headers declare has its row in this build, one no walk shows says why, and
// every row names a class the headers declare.
TEST(ScreenClasses, EveryDeclaredClassHasARowAndEveryRowAClass) {
    const auto declared = screenClasses(QStringLiteral(MIRVODA_WALK_SOURCE_ROOT));
    for (const auto& [name, decl] : declared) {
        const ClassReach* r = classReachOf(name.toStdString(), kAppType, kAppGes, kSyncType);
        if (!r) {
            ADD_FAILURE() << name.toStdString() << " (" << decl.header.toStdString() << ") has no row for " << kAppType << "/"
                          << kAppGes << "/" << kSyncType;
            continue;
        }
        if (r->walk == Walk::None) {
            EXPECT_TRUE(r->unreachable && *r->unreachable)
                << name.toStdString() << " is shown by no walk and the table says not why";
        }
    }
    for (const ClassReach& r : kClassReach)
        EXPECT_TRUE(declared.count(QString::fromLatin1(r.screen)))
            << r.screen << " has a row, but no header of src/app declares it";
}

// The first row of a path that fits the build wins, so a path's rows stand in one area's table, and each area
// registers one: rows split between two tables would win by the order the areas' names sort in.
TEST(Roads, APathsRowsStandInOneAreasTable) {
    std::map<std::string, std::string> areaOf;
    for (const auto& [area, rows] : RoadTable::areas()) {
        EXPECT_EQ(RoadTable::areas().count(area), 1u) << "more than one table of roads for " << area;
        for (const Road& r : rows) {
            const auto [first, added] = areaOf.emplace(r.path, area);
            EXPECT_TRUE(added || first->second == area)
                << r.path << " has rows in the roads of " << first->second << " and of " << area;
        }
    }
    EXPECT_FALSE(areaOf.empty());
}

// Every user's work is the work of a road of the table that acts where it stands, so that the walk finds its control;
// a work whose road the table lacks would never be asked for.
TEST(UserWork, EveryWorkIsTheWorkOfARoad) {
    for (const UserWork& w : kUserWork) {
        SCOPED_TRACE(w.road);
        const Road* road = nullptr;
        for (const Road& r : roads())
            if (std::string_view(r.path) == w.road && r.kind) road = &r;
        ASSERT_NE(road, nullptr) << "no road of the table for " << w.work;
        const std::string_view kind(road->kind);
        EXPECT_TRUE(kind == kActsInPlace || kind == kEditsInPlace) << "the control of " << w.work << " opens a screen";
    }
}

// Every screen, page and list the application installs has its row in this build; one no walk reaches says why.
TEST(ScreenReach, EverySlotTheApplicationInstallsHasARow) {
    ShellScreens::shared().reset();
    ApplicationScreens::install();
    for (const auto& slot : testsupport::shellScreenSlots()) {
        if (slot.kind == testsupport::ShellScreenSlot::Kind::LookUp || !slot.isSet(ShellScreens::shared())) continue;
        const Reach* r = reachOf(slot.name, kAppType, kAppGes, kSyncType);
        if (!r) {
            ADD_FAILURE() << slot.name << " has no row for " << kAppType << "/" << kAppGes << "/" << kSyncType;
            continue;
        }
        if (r->walk == Walk::None) {
            EXPECT_TRUE(r->unreachable && *r->unreachable) << slot.name << " is reached by no walk and the table says not why";
        }
    }
    ShellScreens::shared().reset();
}

}  // namespace walk
