// The shell's rules that need no screen: history jumps, the menu per edition, the restart's files and steps,
// the status panel's connection row and interval rules, and the change bridge.
#include "ShellTestSupport.h"

#include "app/settings/ZSettingController.h"
#include "app/shell/HistoryJump.h"
#include "app/shell/RestartFileSelection.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellImages.h"
#include "app/shell/ZChangeController.h"
#include "app/shell/ZRestart.h"
#include "app/shell/ZStatusControlView.h"
#include "mobile/core/VirtualClock.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using Step = HistoryJump::Step;
using Column = HistoryJump::Column;
using Pop = HistoryJump::Pop;

// Kinds of the screens in the histories below, with the bases the panels share.
const ScreenKindRegistry& kinds() {
    // Built on the first call and shared by every later one. The registry is allocated and never
    // deleted, so it stays usable until the process ends, whatever the order in which other static
    // objects are destroyed.
    static const ScreenKindRegistry* registry = [] {
        auto* r = new ScreenKindRegistry;
        // Only these three kinds get the shared base. The distributor screens used below are left
        // unregistered, which is what lets the cases tell a panel from a screen that is no panel.
        for (const char* panel : {"PVActivities", "PVActivityHistory", "PVGeneralInformation"})
            r->registerKind(QString::fromLatin1(panel), QStringLiteral("ZPDVGeneric"));
        return r;
    }();
    return *registry;
}

// "H" home, "A" agenda, "D" activity detail, "P" point of sale, "G" general information, "V" activities panel,
// "Vp" activities panel pushed from its menu, "Hi" activity history, "X" distributor detail, "Y" distributor comment.
ScreenDescriptor entry(const QString& code) {
    // "V" and "Vp" give the same kind on purpose: the two differ only in the flag set further
    // down, so the kind alone can't tell a panel of the menu from a pushed one.
    static const QMap<QString, QString> names{
        {QStringLiteral("H"), ScreenKindRegistry::kNavigationController},
        {QStringLiteral("A"), QStringLiteral("ZWeekCalendar")},
        {QStringLiteral("D"), QStringLiteral("ZActivityDetail")},
        {QStringLiteral("P"), QStringLiteral("PVController")},
        {QStringLiteral("G"), QStringLiteral("PVGeneralInformation")},
        {QStringLiteral("V"), QStringLiteral("PVActivities")},
        {QStringLiteral("Vp"), QStringLiteral("PVActivities")},
        {QStringLiteral("Hi"), QStringLiteral("PVActivityHistory")},
        {QStringLiteral("X"), QStringLiteral("DSTRBDetail")},
        {QStringLiteral("Y"), QStringLiteral("DSTRBComment")},
    };
    // A code missing from the map gives an entry with an empty kind, not an error, so a mistyped
    // code in a case shows up only as a code missing from the compared list.
    ScreenDescriptor d{names.value(code), {}, {}};
    if (code == QStringLiteral("Vp")) d.flags << HistoryJump::kNavPushed;
    return d;
}

// Keeps the order of the codes, oldest screen first, so position 0 is the home page in all the
// histories below.
NavigationHistory history(const QStringList& codes) {
    QList<ScreenDescriptor> entries;
    for (const QString& code : codes) entries << entry(code);
    return NavigationHistory(entries);
}

// The inverse of history(), so that a plan's result can be compared as short codes. An entry whose
// kind has no code adds nothing and makes the list shorter.
QStringList codesOf(const NavigationHistory& h) {
    QStringList codes;
    for (const ScreenDescriptor& d : h.entries()) {
        // "V" is left out of this list because its kind is also that of "Vp"; the check after the
        // loop reads the flag and adds exactly one of the two.
        for (const char* code : {"H", "A", "D", "P", "G", "Hi", "X", "Y"})
            if (entry(QString::fromLatin1(code)).kind == d.kind) codes << QString::fromLatin1(code);
        if (d.kind == QStringLiteral("PVActivities"))
            codes << (d.flags.contains(HistoryJump::kNavPushed) ? QStringLiteral("Vp") : QStringLiteral("V"));
    }
    return codes;
}

// One jump: the history before it, the index asked for, and what the plan must hold. The index may
// lie past the end of the history, as with index 7 on a history of one entry. `removals` counts
// the entries the plan reports as dropped, which is not always the number of steps.
struct JumpCase {
    const char* name;
    QStringList before;
    std::int64_t index;
    bool dashboard;
    QStringList after;
    int removals;
    QList<Step> steps;
    bool openAgenda;
};

// The steps the cases expect, named by column, by how far they pop and by whether they are
// animated. Order counts when lists of steps are compared: where both columns pop to their root,
// the menu comes first.
const Step kMenuRootAnimated{Column::Menu, Pop::ToRoot, true};
const Step kDetailRootAnimated{Column::Detail, Pop::ToRoot, true};
const Step kMenuRoot{Column::Menu, Pop::ToRoot, false};
const Step kDetailRoot{Column::Detail, Pop::ToRoot, false};
const Step kMenuOneAnimated{Column::Menu, Pop::One, true};
const Step kDetailOneAnimated{Column::Detail, Pop::One, true};
const Step kDetailOne{Column::Detail, Pop::One, false};

// Plans are plain data, so each rule can be checked without a screen: the history that remains,
// the pops for the two columns and whether the agenda must be opened afterwards.
TEST(HistoryJumpTest, HistoryAndPopsPerIndex) {
    // Indexes 0 to 3 stand for fixed places: home, agenda, activity, point of sale. Index 4 goes
    // back to the activities panel, and a larger one pops index minus four screens: 6 on H P G X Y
    // gives two pops and leaves H P G. Pops and removals can differ, since the home page is never
    // removed: index 7 on H alone gives three pops and no removal, and index 4 on H P G gives
    // three pops but two removals.
    const QList<JumpCase> cases = {
        {"home page", {"H", "P", "G"}, 0, false, {"H"}, 0, {kMenuRootAnimated, kDetailRootAnimated}, false},
        {"agenda with two entries only closes", {"H", "A"}, 1, false, {"H", "A"}, 0, {}, false},
        {"agenda from a point of sale of an activity",
         {"H", "A", "D", "P"},
         1,
         false,
         {"H", "A"},
         2,
         {kMenuRootAnimated, kDetailRootAnimated},
         true},
        {"activity: back to the activity detail",
         {"H", "A", "D", "P", "G"},
         2,
         false,
         {"H", "A", "D"},
         2,
         {kMenuRoot, kDetailRoot},
         false},
        {"activity with three entries keeps them",
         {"H", "A", "D"},
         2,
         false,
         {"H", "A", "D"},
         0,
         {kMenuRoot, kDetailRoot},
         false},
        {"point of sale from its activity history pops one screen",
         {"H", "A", "D", "P", "G", "Hi"},
         3,
         false,
         {"H", "A", "D", "P", "G", "Hi"},
         0,
         {kDetailOneAnimated},
         false},
        {"point of sale drops a screen that is no panel",
         {"H", "A", "D", "P", "X"},
         3,
         false,
         {"H", "A", "D", "P"},
         1,
         {kMenuOneAnimated},
         false},
        {"point of sale drops a pushed activities panel",
         {"H", "A", "D", "P", "Vp"},
         3,
         false,
         {"H", "A", "D", "P"},
         1,
         {kMenuOneAnimated},
         false},
        {"point of sale keeps an activities panel of its menu",
         {"H", "A", "D", "P", "V"},
         3,
         false,
         {"H", "A", "D", "P", "V"},
         0,
         {kMenuOneAnimated},
         false},
        {"point of sale in dashboard mode leaves the menu",
         {"H", "A", "D", "P", "X"},
         3,
         true,
         {"H", "A", "D", "P"},
         1,
         {},
         false},
        {"activities of the point of sale", {"H", "P", "V", "G"}, 4, false, {"H", "P", "V"}, 1, {kDetailOne}, false},
        {"activities without an activities panel stop at the home page",
         {"H", "P", "G"},
         4,
         false,
         {"H"},
         2,
         {kDetailOne, kDetailOne, kDetailOne},
         false},
        {"a deeper entry pops index minus four screens",
         {"H", "P", "G", "X", "Y"},
         6,
         false,
         {"H", "P", "G"},
         2,
         {kDetailOne, kDetailOne},
         false},
        {"a deep index never removes the home page", {"H"}, 7, false, {"H"}, 0, {kDetailOne, kDetailOne, kDetailOne}, false},
    };
    // The index 3 cases separate the two columns: a panel such as "Hi" pops one detail screen and
    // stays in the history, while "X" or "Vp" is removed and pops the menu. Dashboard mode removes
    // the same entry but leaves the menu as it is.
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HistoryJump::Plan plan = HistoryJump::plan(history(c.before), c.index, c.dashboard, kinds());
        EXPECT_EQ(codesOf(plan.history), c.after);
        // A jump home reports no removals and sets keepRoot instead, which stands for everything
        // but the first entry. For H P G that is 0 + 2, equal to 3 - 1. For the agenda jump from H
        // A D P it is 2 + 0, equal to 4 - 2.
        EXPECT_EQ(plan.removals + (plan.keepRoot ? int(c.before.size()) - 1 : 0), int(c.before.size() - c.after.size()));
        EXPECT_EQ(plan.removals, c.removals);
        EXPECT_EQ(plan.steps, c.steps);
        EXPECT_EQ(plan.openAgenda, c.openAgenda);
    }
}

// One history of four entries serves all four jumps: plan() hands back a new history and leaves
// the one it is given as it was, so the order of the calls doesn't matter.
TEST(HistoryJumpTest, FlagsTheJumpsClear) {
    const NavigationHistory h = history({"H", "A", "D", "P"});
    const auto home = HistoryJump::plan(h, 0, false, kinds());
    EXPECT_TRUE(home.keepRoot && home.clearFromActivities && home.clearSelectedActivities);
    const auto agenda = HistoryJump::plan(h, 1, false, kinds());
    EXPECT_TRUE(agenda.setNotModal && agenda.clearSelectedActivities);
    const auto activity = HistoryJump::plan(h, 2, false, kinds());
    EXPECT_TRUE(activity.clearFromActivities);
    // What separates the activity jump from the home jump: it forgets that the user came from the
    // activities but keeps the selected ones.
    EXPECT_FALSE(activity.clearSelectedActivities);
    const auto pdv = HistoryJump::plan(h, 3, false, kinds());
    EXPECT_FALSE(pdv.clearFromActivities || pdv.setNotModal || pdv.keepRoot);
}

// `captions` and `tags` run in parallel: position n in both describes the same menu entry.
struct MenuCase {
    std::string_view edition;
    std::string_view manager;
    QStringList captions;
    QList<int> tags;
};

TEST(MenuEntriesTest, EntriesPerEditionAndManagerType) {
    // In the JOQ edition the manager type decides the third entry: WorkFlow for GC, the
    // distributors for the other two. In QELT it decides the fourth: On-line for GC, Mis Acciones
    // for the others. On-line and WorkFlow both carry tag 9400, so a tag does not identify an
    // entry by itself.
    const QList<MenuCase> cases = {
        {"JOQ", "GC", {"Mis Clientes", "Mi Agenda", "WorkFlow"}, {9000, 9100, 9400}},
        {"JOQ", "GA", {"Mis Clientes", "Mi Agenda", "Mis Distribuidores"}, {9000, 9100, 9200}},
        {"JOQ", "FA", {"Mis Clientes", "Mi Agenda", "Mis Distribuidores"}, {9000, 9100, 9200}},
        {"QELT",
         "GC",
         {"Mis Clientes", "Mi Agenda", "Mis Distribuidores", "On-line", "WorkFlow"},
         {9000, 9100, 9200, 9400, 9400}},
        {"QELT",
         "GA",
         {"Mis Clientes", "Mi Agenda", "Mis Distribuidores", "Mis Acciones", "WorkFlow"},
         {9000, 9100, 9200, 9300, 9400}},
        {"QELT",
         "FA",
         {"Mis Clientes", "Mi Agenda", "Mis Distribuidores", "Mis Acciones", "WorkFlow"},
         {9000, 9100, 9200, 9300, 9400}},
    };
    // A grid of two columns with squares of 100, 140 apart both ways: x is 30 or 170, y is 90, 230
    // or 370. Five places cover the longest menu above; a menu of six entries needs a sixth frame
    // here, because the loop below indexes this list by entry.
    const QList<QRect> frames = {QRect(30, 90, 100, 100), QRect(170, 90, 100, 100), QRect(30, 230, 100, 100),
                                 QRect(170, 230, 100, 100), QRect(30, 370, 100, 100)};
    for (const MenuCase& c : cases) {
        // The string views are copied into strings because a view can't be joined to a literal
        // with +.
        SCOPED_TRACE(std::string(c.edition) + "/" + std::string(c.manager));
        const auto entries = RootViewController::menuEntries(c.edition, c.manager);
        QStringList captions;
        QList<int> tags;
        for (int i = 0; i < entries.size(); ++i) {
            captions << entries[i].caption;
            tags << entries[i].tag;
            // The place depends on the position and not on the entry: WorkFlow is third in JOQ and
            // sits at (30, 230), but fifth in QELT and sits at (30, 370).
            EXPECT_EQ(entries[i].frame, frames[i]);
            // Every picture the menu names is in the resources.
            EXPECT_FALSE(ShellImages::named(entries[i].normalImage).isNull()) << entries[i].normalImage.toStdString();
            EXPECT_FALSE(ShellImages::named(entries[i].pressedImage).isNull()) << entries[i].pressedImage.toStdString();
        }
        // Compared as whole lists after the loop, so a missing, extra or swapped entry shows
        // together with its neighbours.
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(tags, c.tags);
    }
    // The web pages are opened by their own actions, not by the module navigation.
    const auto joq = RootViewController::menuEntries("JOQ", "GC");
    EXPECT_EQ(joq[2].action, RootViewController::MenuEntry::Action::WorkFlow);
    // Position 3 is On-line for this edition and manager. Its tag equals that of WorkFlow, so only
    // the action tells the two apart.
    EXPECT_EQ(RootViewController::menuEntries("QELT", "GC")[3].action, RootViewController::MenuEntry::Action::AltaPDV);
}

TEST(RestartFileSelectionTest, OnlyThePackageDatabasesAndTheirSideFiles) {
    // The whole name must match: a package database, optionally ".new", optionally one of the
    // endings SQLite gives its side files (-wal, -shm, -journal). Anything in front, as in
    // XMIRVO1_0.udb, or any other ending, as in .udbx or .udb.bak, keeps the file, and so does a
    // well-formed name of an unknown package. Settings and secrets must survive a restart, so they
    // are listed here as kept.
    const QList<std::pair<const char*, bool>> names = {
        {"MIRVO1_0.udb", true},       {"MIRVO1_0.udb.new", true}, {"CMKT1_0.udb", true},
        {"CMKT1_0.udb-wal", true},    {"JOQ001_0.udb-shm", true}, {"JOQ001_0.udb.new-journal", true},
        {"settings.ini", false},      {"secrets.store", false},   {"secrets.key", false},
        {"userdefaults.json", false}, {"cache.sqlite", false},    {"MIRVO1_0.udb.sqlite", false},
        {"MIRVO1_0.udbx", false},     {"XMIRVO1_0.udb", false},   {"MIRVO1_0.udb.bak", false},
        {"OTHER1_0.udb", false},
    };
    for (const auto& [name, deleted] : names)
        EXPECT_EQ(RestartFileSelection::isApplicationFile(QString::fromLatin1(name)), deleted) << name;
}

// Runs the restart on the fixture's own folder with fake services and a virtual clock. Each test
// gets a new fixture object, so the recorded calls start empty.
class RestartTest : public apptest::SettingsTest {
protected:
    // The assertion ends this helper only, not the test that called it; a file that can't be
    // created is reported as a failure while the test goes on.
    void touch(const QString& name) {
        QFile f(QDir(folder()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    bool exists(const QString& name) const { return QFile::exists(QDir(folder()).filePath(name)); }

    shelltest::FakeServices services;
    mobile::VirtualClock clock{mobile::fromSecondsSinceEpoch(1'500'000'000)};
};

TEST_F(RestartTest, SelectionLeavesFoldersLinksAndOtherFiles) {
    touch(QStringLiteral("MIRVO1_0.udb"));
    touch(QStringLiteral("settings.ini"));
    // A folder with a name the selection accepts: it has to be left out for being a folder, since
    // the name alone would let it through.
    QDir(folder()).mkdir(QStringLiteral("CMKT1_0.udb"));
    testsupport::TempDir outside;
    const QString target = QString::fromStdString((outside / "JOQ001_0.udb").string());
    QFile t(target);
    // The target must exist. A dangling link might be passed over for being broken, and the test
    // would then say nothing about links that work.
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.close();
    ASSERT_TRUE(QFile::link(target, QDir(folder()).filePath(QStringLiteral("JOQ001_0.udb"))));
    // The result holds full paths, not bare names, and only the one regular file with a matching
    // name.
    EXPECT_EQ(RestartFileSelection::select(folder()), QStringList{QDir(folder()).filePath(QStringLiteral("MIRVO1_0.udb"))});
}

TEST_F(RestartTest, ConnectedRestartUnsubscribesEveryPackageBeforeTheFilesGo) {
    for (const char* name : {"MIRVO1_0.udb", "CMKT1_0.udb", "JOQ001_0.udb", "JOQ001_0.udb.new", "settings.ini"})
        touch(QString::fromLatin1(name));
    set(ZSettingController::kLastAllSync, 1234.0);
    services.status = AppServices::kStatusConnected;
    QStringList presentAtUnsubscribe;
    // Runs inside each unsubscribe call and notes whether a database is still on disk at that
    // moment. Three times "y" shows that the deletion starts only after the last package has been
    // unsubscribed.
    services.onUnsubscribe = [&](AppServices::Package) {
        presentAtUnsubscribe << (exists(QStringLiteral("MIRVO1_0.udb")) ? QStringLiteral("y") : QStringLiteral("n"));
    };
    const auto start = clock.now();
    const ZRestart::Outcome outcome = ZRestart::reinicio(services, folder(), clock);

    // The pauses of the restart go through the clock it is given, so three seconds pass on the
    // virtual clock without the test waiting for them.
    EXPECT_EQ(clock.now() - start, std::chrono::seconds(3));
    // The order is the rule: the packages first, while the connection is still up, then the stop,
    // and the termination last, because nothing can follow it in the real application.
    EXPECT_EQ(services.calls(), (QStringList{"unsubscribe 0", "unsubscribe 1", "unsubscribe 2", "stop 10", "terminate 0"}));
    EXPECT_EQ(presentAtUnsubscribe, (QStringList{"y", "y", "y"}));
    // Four of the five files: the three databases and the ".new" one.
    EXPECT_EQ(outcome.deleted.size(), 4);
    EXPECT_TRUE(exists(QStringLiteral("settings.ini")));
    // The key is gone, not set to zero: a missing key gives an invalid value.
    EXPECT_FALSE(defaults().objectForKey(ZSettingController::kLastAllSync).isValid());
    EXPECT_EQ(outcome.status, 0);
}

TEST_F(RestartTest, FailingStepsAreLoggedAndTheRestartGoesOnToAFailureStatus) {
    touch(QStringLiteral("MIRVO1_0.udb"));
    services.status = AppServices::kStatusConnected;
    // Throws for one package only, so the test can see whether the round goes on after it.
    services.onUnsubscribe = [](AppServices::Package p) {
        if (p == AppServices::Package::CMKT) throw std::runtime_error("sin servidor");
    };
    services.failStop = true;
    // Must exist before the restart runs, or the messages it logs would not be captured.
    apptest::LogCapture log;
    const ZRestart::Outcome outcome = ZRestart::reinicio(services, folder(), clock);
    EXPECT_TRUE(log.contains("No se ha podido realizar el unsubscribe: Error sin servidor"));
    EXPECT_TRUE(log.contains("No se ha podido realizar la parada de la conexión: Error parada"));
    // A failure on one package doesn't end the round: the last of the three calls is still
    // recorded.
    EXPECT_EQ(services.calls().count(QStringLiteral("unsubscribe 2")), 1);
    // The files go even though both the unsubscription and the stop failed; the failures only turn
    // the final status from 0 to 1.
    EXPECT_FALSE(exists(QStringLiteral("MIRVO1_0.udb")));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(services.terminated, 1);
}

TEST_F(RestartTest, DisconnectedRestartSkipsTheUnsubscription) {
    touch(QStringLiteral("CMKT1_0.udb"));
    services.status = AppServices::kStatusDisconnected;
    const ZRestart::Outcome outcome = ZRestart::reinicio(services, folder(), clock);
    // Without a connection there is nobody to unsubscribe from, so the stop is the first call. The
    // skipped step doesn't count as a failure: the status below stays 0.
    EXPECT_EQ(services.calls(), (QStringList{"stop 10", "terminate 0"}));
    EXPECT_FALSE(exists(QStringLiteral("CMKT1_0.udb")));
    EXPECT_EQ(outcome.status, 0);
}

TEST(StatusPanelTest, ConnectionRowPerNetworkAndStatus) {
    // `code` is optional because some rows have text but no code, and the test must tell that from
    // a row with one.
    struct Case {
        QString network;
        int status;
        const char* text;
        std::optional<QString> code;
    };
    const QString wifi = ZNetworkUtils::kConexionWifi;
    // The network is looked at before the status: 103 reads "Conectado" over wifi but "Sin
    // conexión" without a network. The error and the passing states (101, 102, 104, 106) have no
    // code. A status outside 101 to 106, such as 0 or 107, falls back to "Esperando conexión".
    const QList<Case> cases = {
        {ZNetworkUtils::kSinConexion, 103, "Sin conexión", kStSC},
        {wifi, 101, "Se ha producido un error en la conexión", std::nullopt},
        {wifi, 102, "Conectando ...", std::nullopt},
        {wifi, 103, "Conectado", kStS},
        {wifi, 104, "Desconectando ...", std::nullopt},
        {wifi, 105, "Desconectado", kStN},
        {wifi, 106, "Esperando notificación", std::nullopt},
        {wifi, 0, "Esperando conexión", kStW},
        {ZNetworkUtils::kConexion3G4G, 107, "Esperando conexión", kStW},
    };
    for (const Case& c : cases) {
        const auto row = ZStatusControlView::connectionRow(c.network, c.status);
        // The expected texts are narrow literals with accents, so they are decoded as UTF-8;
        // Latin-1 would turn each accented letter into two characters.
        EXPECT_EQ(row.text, QString::fromUtf8(c.text)) << c.status;
        EXPECT_EQ(row.code, c.code) << c.status;
    }
}

// The interval rules are static and take no arguments: they find the time, the services and the
// stored settings through process-wide access points, so the fixture has to install its own there.
class IntervalRulesTest : public apptest::SettingsTest {
protected:
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        mobile::Clock::setCurrent(clock);
        AppServices::install(services);
    }
    void TearDown() override {
        // Takes the fakes out again, in the reverse order of SetUp, so that later tests in the
        // same process don't find this fixture's services or its stopped clock.
        AppServices::install(nullptr);
        mobile::Clock::setCurrent(nullptr);
        apptest::SettingsTest::TearDown();
    }
    // The virtual clock doesn't run by itself, so a time stored as now() minus n is exactly n
    // seconds old when the rule reads it.
    double now() const { return mobile::secondsSinceEpoch(clock->now()); }

    std::shared_ptr<mobile::VirtualClock> clock =
        std::make_shared<mobile::VirtualClock>(mobile::fromSecondsSinceEpoch(1'600'000'000));
    std::shared_ptr<shelltest::FakeServices> services = std::make_shared<shelltest::FakeServices>();
};

TEST_F(IntervalRulesTest, ServerIntervalAndStoredTimes) {
    struct Case {
        std::optional<QString> custom2;
        double ago;
        bool expected;
    };
    // Without a server value the interval is 10800 seconds: 1000 is too early and 10900 is enough.
    // With "600", 700 is enough and 500 is not. Exactly 600 is not enough either: the time passed
    // must be greater than the interval.
    const QList<Case> cases = {
        {std::nullopt, 1000, false},        {std::nullopt, 10900, true},         {QStringLiteral(""), 10900, true},
        {QStringLiteral("600"), 700, true}, {QStringLiteral("600"), 500, false}, {QStringLiteral("600"), 600, false},
    };
    for (const Case& c : cases) {
        // Changed on the installed object between calls, which works because the rules read the
        // server's value each time and don't keep it.
        services->custom2 = c.custom2;
        set(ZSettingController::kLastAllSync, now() - c.ago);
        set(QStringLiteral("kLastAsk"), now() - c.ago);
        EXPECT_EQ(ZStatusControlView::puedeSincronizarCadaTresHoras(), c.expected) << c.ago;
        EXPECT_EQ(ZStatusControlView::puedePreguntarCadaTresHoras(), c.expected) << c.ago;
    }
    services->custom2 = QStringLiteral("600");
    EXPECT_EQ(ZStatusControlView::planificacionEntreSincronizaciones(), 600);
    // Back to no value at all, which brings back the default of three hours.
    services->custom2.reset();
    EXPECT_EQ(ZStatusControlView::planificacionEntreSincronizaciones(), 10800);
}

// Records every call of the bridge with its argument.
class RecordingDelegate : public ZChangeControllerDelegate {
public:
    // The overload of add() follows the argument type, so the recorded text also shows whether an
    // operation was given the bare object or the whole notification.
    void receiveOnImportSuccess(const QVariant& o) override { add("import", o); }
    void receiveOnReplaySuccess(const QVariant& o) override { add("replay", o); }
    void receiveOnSyncSuccess(const QVariant& o) override { add("sync", o); }
    void receiveOnSyncStart(const QVariant& o) override { add("syncStart", o); }
    void receiveOnSyncOnDemandFinish(const foundation::Notification& n) override { add("onDemand", n); }
    void receiveOnSyncError(const foundation::Notification& n) override { add("syncError", n); }
    void receiveOnSyncOnChargeCDB(const foundation::Notification& n) override { add("chargeCDB", n); }
    void receiveOnRemoveView(const QVariant& o) override { add("removeView", o); }
    QStringList calls;

private:
    void add(const char* op, const QVariant& object) {
        // An invalid value is written as "-", which keeps "no object" apart from an object whose
        // text is empty.
        calls << QStringLiteral("%1(%2)").arg(QString::fromLatin1(op),
                                              object.isValid() ? object.toString() : QStringLiteral("-"));
    }
    void add(const char* op, const foundation::Notification& n) {
        // The word "notification" marks that the whole notification arrived. The literal key must
        // equal ShellNotification::kObjectKey, under which the test posts, or the last part would
        // come out blank.
        calls << QStringLiteral("%1(notification %2 %3)")
                     .arg(QString::fromLatin1(op), n.name, n.userInfo.value(QStringLiteral("object")).toString());
    }
};

TEST(ChangeControllerTest, EachNotificationReachesItsOperationOnce) {
    auto center = std::make_shared<foundation::NotificationCenter>();
    RecordingDelegate delegate;
    // Observes from its construction on: no addAllobservers() call is needed before the first
    // post. The delegate is declared earlier, so it is destroyed after the bridge.
    ZChangeController bridge(center);
    bridge.setDelegate(&delegate);
    const QVariantMap object{{ShellNotification::kObjectKey, QStringLiteral("SyncGrpPdvData")}};
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("ControllerImport"), QStringLiteral("import(SyncGrpPdvData)")},
        {QStringLiteral("ControllerReplay"), QStringLiteral("replay(SyncGrpPdvData)")},
        {QStringLiteral("ControllerSync"), QStringLiteral("sync(SyncGrpPdvData)")},
        {QStringLiteral("ControllerSyncStart"), QStringLiteral("syncStart(SyncGrpPdvData)")},
        {QStringLiteral("onDemand"), QStringLiteral("onDemand(notification onDemand SyncGrpPdvData)")},
        {QStringLiteral("kSyncError"), QStringLiteral("syncError(notification kSyncError SyncGrpPdvData)")},
        {QStringLiteral("chargerFromCDB"), QStringLiteral("chargeCDB(notification chargerFromCDB SyncGrpPdvData)")},
        {QStringLiteral("kRemoveView"), QStringLiteral("removeView(SyncGrpPdvData)")},
    };
    for (const auto& [name, call] : cases) {
        // Cleared for each case, so that comparing with a list of one call proves both that no
        // other operation ran and that this one ran once. The check can follow the post directly
        // because the delivery is synchronous.
        delegate.calls.clear();
        center->post(name, nullptr, object);
        EXPECT_EQ(delegate.calls, QStringList{call}) << name.toStdString();
    }
    // Without an object the operations that take it get nothing.
    delegate.calls.clear();
    center->post(QStringLiteral("ControllerSync"));
    EXPECT_EQ(delegate.calls, QStringList{QStringLiteral("sync(-)")});
}

TEST(ChangeControllerTest, SilencedAndObservingAgain) {
    auto center = std::make_shared<foundation::NotificationCenter>();
    RecordingDelegate delegate;
    ZChangeController bridge(center);
    bridge.setDelegate(&delegate);
    bridge.removeAllObservers();
    center->post(QStringLiteral("ControllerSync"));
    EXPECT_TRUE(delegate.calls.isEmpty());
    // Called twice on purpose: adding the observers again must not register them a second time, or
    // the single post below would be recorded as two calls.
    bridge.addAllobservers();
    bridge.addAllobservers();
    center->post(QStringLiteral("ControllerSync"));
    EXPECT_EQ(delegate.calls.size(), 1);
    {
        // A delegate that went away is not called.
        RecordingDelegate gone;
        // Replaces the first delegate, and the new one is destroyed at the end of this block, so
        // the bridge is left with none.
        bridge.setDelegate(&gone);
    }
    center->post(QStringLiteral("ControllerSync"));
    // Still the one call from before: the bridge neither calls the destroyed delegate nor goes
    // back to the one it replaced.
    EXPECT_EQ(delegate.calls.size(), 1);
}

}  // namespace
