/*
 * Checks how a navigation history records and drops screens, on a NavigationHistory in memory and
 * on the one ZSettingController keeps in the settings store. Screens are matched by kind, and the
 * ScreenKindRegistry filled by the fixture says which kind derives from which, so the expected
 * lists depend on the derivations registered there. The table tests build a history from a list of
 * kinds, change it once and compare the kinds left, in order. The stored tests share static state,
 * so each clears or overwrites it before it counts entries.
 */
#include "app/settings/NavigationHistory.h"
#include "app/settings/ZSettingController.h"

#include "app/AppTestSupport.h"

#include <gtest/gtest.h>
#include <QSortFilterProxyModel>

#include <thread>
#include <vector>

namespace {

using apptest::SettingsTest;
using Z = ZSettingController;

const QString kNav = ScreenKindRegistry::kNavigationController;

// Fills in the kind alone and leaves the other two fields empty, since the table cases depend on
// kinds only.
QList<ScreenDescriptor> screens(const QStringList& kinds) {
    QList<ScreenDescriptor> list;
    for (const QString& kind : kinds) list << ScreenDescriptor{kind, {}, {}};
    return list;
}

QStringList kindsOf(const QList<ScreenDescriptor>& list) {
    QStringList kinds;
    for (const ScreenDescriptor& s : list) kinds << s.kind;
    return kinds;
}

// A small family of screens: two panels of the point-of-sale detail, a specialised point-of-sale menu and a
// specialised activity detail.
class KindsTest : public ::testing::Test {
protected:
    // ZPDVGeneric is named as a base without being registered itself. PVGeneral and PVActivities
    // become siblings: they share a base, but neither is a kind of the other.
    void SetUp() override {
        kinds.registerKind("PVGeneral", "ZPDVGeneric");
        kinds.registerKind("PVActivities", "ZPDVGeneric");
        kinds.registerKind("PVControllerDistributor", "PVController");
        kinds.registerKind("ZActivityDetailClosed", "ZActivityDetail");
    }
    ScreenKindRegistry kinds;
};

TEST_F(KindsTest, DerivationFollowsTheChainAndRefusesCyclesAndSecondBases) {
    EXPECT_TRUE(kinds.isKindOf("PVGeneral", "ZPDVGeneric"));
    EXPECT_TRUE(kinds.isKindOf("PVGeneral", "PVGeneral"));
    EXPECT_FALSE(kinds.isKindOf("ZPDVGeneric", "PVGeneral"));
    EXPECT_FALSE(kinds.isKindOf("PVGeneral", "PVActivities"));
    // The base gets its own base after its children were registered. The next check needs the
    // chain PVGeneral, ZPDVGeneric, ZTableScreen to include this later link.
    EXPECT_TRUE(kinds.registerKind("ZPDVGeneric", "ZTableScreen"));
    EXPECT_TRUE(kinds.isKindOf("PVGeneral", "ZTableScreen"));
    // Accepting this would close the loop PVGeneral, ZPDVGeneric, ZTableScreen, PVGeneral, and a
    // walk up the bases would have no end.
    EXPECT_FALSE(kinds.registerKind("ZTableScreen", "PVGeneral"));  // cycle
    EXPECT_FALSE(kinds.registerKind("PVGeneral", "PVActivities"));  // already derives from another
    // A refused registration must leave the earlier base in place.
    EXPECT_EQ(kinds.baseKind("PVGeneral"), QString("ZPDVGeneric"));
}

TEST(ScreenKinds, AClassChainRegistersEachBase) {
    ScreenKindRegistry kinds;
    // One call covers the whole Qt inheritance chain, so the classes between QSortFilterProxyModel
    // and QObject can be queried without being registered by name.
    kinds.registerChain(QSortFilterProxyModel::staticMetaObject);
    EXPECT_TRUE(kinds.isKindOf("QSortFilterProxyModel", "QAbstractItemModel"));
    EXPECT_TRUE(kinds.isKindOf("QAbstractProxyModel", "QObject"));
    EXPECT_FALSE(kinds.isKindOf("QObject", "QAbstractProxyModel"));
}

struct AddCase {
    const char* name;
    QStringList before;
    QString added;
    QStringList after;
};

class HistoryAddTest : public KindsTest, public ::testing::WithParamInterface<AddCase> {};

// A kind is skipped when the history already holds it or a base of it; a derived entry does not
// block its base. An activity detail differs: it is skipped right after a point of sale or another
// activity detail, yet recorded again once another screen such as ZAgenda has come between.
TEST_P(HistoryAddTest, RecordsEachKindOnceAndOneActivityDetailPerVisit) {
    NavigationHistory history(screens(GetParam().before));
    const bool appended = history.add({GetParam().added, "K", {}}, kinds);
    EXPECT_EQ(kindsOf(history.entries()), GetParam().after);
    // The result must be true exactly when the list grew, so a skipped screen has to return false.
    EXPECT_EQ(appended, GetParam().after.size() > GetParam().before.size());
}

INSTANTIATE_TEST_SUITE_P(
    Navigation, HistoryAddTest,
    ::testing::Values(
        AddCase{"FirstEntry", {}, kNav, {kNav}},
        AddCase{"SameKindTwice", {kNav, "PVController", "PVGeneral"}, "PVGeneral", {kNav, "PVController", "PVGeneral"}},
        AddCase{"DerivedFromARecordedKind", {kNav, "ZPDVGeneric"}, "PVGeneral", {kNav, "ZPDVGeneric"}},
        AddCase{"BaseOfARecordedKind", {kNav, "PVGeneral"}, "ZPDVGeneric", {kNav, "PVGeneral", "ZPDVGeneric"}},
        AddCase{"SiblingKind", {kNav, "PVGeneral"}, "PVActivities", {kNav, "PVGeneral", "PVActivities"}},
        AddCase{"ActivityDetailAfterPointOfSale", {kNav, "PVController"}, "ZActivityDetail", {kNav, "PVController"}},
        AddCase{"ActivityDetailAfterDerivedPointOfSale",
                {kNav, "PVControllerDistributor"},
                "ZActivityDetail",
                {kNav, "PVControllerDistributor"}},
        AddCase{"ActivityDetailAfterActivityDetail",
                {kNav, "ZActivityDetailClosed"},
                "ZActivityDetail",
                {kNav, "ZActivityDetailClosed"}},
        AddCase{"ActivityDetailAgainAfterAnotherScreen",
                {kNav, "ZActivityDetail", "ZAgenda"},
                "ZActivityDetail",
                {kNav, "ZActivityDetail", "ZAgenda", "ZActivityDetail"}}),
    [](const auto& p) { return std::string(p.param.name); });

// The change is a callable, so one test body serves removeLast, removeTo and keepRoot.
struct RemoveCase {
    const char* name;
    QStringList before;
    std::function<void(NavigationHistory&, const ScreenKindRegistry&)> change;
    QStringList after;
};

class HistoryRemoveTest : public KindsTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(HistoryRemoveTest, DropsFromTheNewestEnd) {
    NavigationHistory history(screens(GetParam().before));
    GetParam().change(history, kinds);
    EXPECT_EQ(kindsOf(history.entries()), GetParam().after);
}

// removeTo keeps the entry it stops at, and an entry derived from the wanted kind also stops it:
// going to ZPDVGeneric keeps PVGeneral. With no match even the root goes, whereas removeLast
// leaves a lone root alone.
INSTANTIATE_TEST_SUITE_P(
    Navigation, HistoryRemoveTest,
    ::testing::Values(RemoveCase{"LastDropsTheNewest",
                                 {kNav, "PVController", "PVGeneral"},
                                 [](auto& h, auto& k) { h.removeLast(k); },
                                 {kNav, "PVController"}},
                      RemoveCase{"LastKeepsTheRoot", {kNav}, [](auto& h, auto& k) { h.removeLast(k); }, {kNav}},
                      RemoveCase{"LastOnEmpty", {}, [](auto& h, auto& k) { h.removeLast(k); }, {}},
                      RemoveCase{"ToAKind",
                                 {kNav, "PVController", "PVGeneral", "ZActivityDetail"},
                                 [](auto& h, auto& k) { h.removeTo("PVController", k); },
                                 {kNav, "PVController"}},
                      RemoveCase{"ToABaseKind",
                                 {kNav, "PVGeneral", "ZAgenda"},
                                 [](auto& h, auto& k) { h.removeTo("ZPDVGeneric", k); },
                                 {kNav, "PVGeneral"}},
                      RemoveCase{"ToAnUnknownKindEmptiesIt",
                                 {kNav, "PVController"},
                                 [](auto& h, auto& k) { h.removeTo("NoSuchScreen", k); },
                                 {}},
                      RemoveCase{"RootOnly", {kNav, "PVController", "PVGeneral"}, [](auto& h, auto&) { h.keepRoot(); }, {kNav}},
                      RemoveCase{"RootOnlyOnEmpty", {}, [](auto& h, auto&) { h.keepRoot(); }, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// --- The stored history ----------------------------------------------------------------------------------

TEST_F(SettingsTest, TheStoredHistoryKeepsDescriptorsAndTheNavigationMode) {
    Z::removeAllObjects();
    EXPECT_TRUE(Z::navViewControllers().isEmpty());
    Z::addController({kNav, {}, {}});
    Z::addController({"PVController", "0000012345", {"navPushed"}});
    // Same kind with another key: it is not recorded, and the entry made before keeps its own key
    // and options.
    Z::addController({"PVController", "0000099999", {}});
    const auto entries = Z::navViewControllers();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1], (ScreenDescriptor{"PVController", "0000012345", {"navPushed"}}));
    Z::removeNoRootControllers();
    EXPECT_EQ(kindsOf(Z::navViewControllers()), QStringList{kNav});

    EXPECT_EQ(Z::statusNav(), std::nullopt);
    Z::changeStatusNav(Z::kNavModal);
    // Compared with the literal text and not with kNavModal, so a change of the stored word fails
    // here.
    EXPECT_EQ(Z::statusNav(), QString("mando"));
}

TEST_F(SettingsTest, ADamagedHistoryReadsEmptyAndIsReplacedByTheNextChange) {
    // Three kinds of damage: a value that is no list, a list whose map lacks a kind, and a list
    // whose element is no map.
    for (const QVariant& damaged :
         {QVariant("not a list"), QVariant(QVariantList{QVariantMap{{"key", "no kind"}}}), QVariant(QVariantList{7})}) {
        set("bread", damaged);
        EXPECT_TRUE(Z::navViewControllers().isEmpty());
        Z::addController({kNav, {}, {}});
        // Exactly one entry shows that nothing of the damaged value was carried over into the new
        // list.
        EXPECT_EQ(kindsOf(Z::navViewControllers()), QStringList{kNav});
    }
}

// Screens record themselves from several threads at once (the start-up, callbacks): no change may be lost.
TEST_F(SettingsTest, ConcurrentChangesOfTheHistoryAreNotLost) {
    Z::removeAllObjects();
    Z::addController({kNav, {}, {}});
    constexpr int kThreads = 6;
    constexpr int kEach = 15;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            // Each thread and step makes its own kind, such as Screen2_7. A repeated kind would be
            // skipped and lower the count without any change being lost.
            for (int i = 0; i < kEach; ++i) Z::addController({QStringLiteral("Screen%1_%2").arg(t).arg(i), {}, {}});
        });
    for (auto& thread : threads) thread.join();
    // The root plus 6 times 15 screens gives 91. Two threads that read the same list and each
    // wrote back their own copy would leave fewer.
    EXPECT_EQ(Z::navViewControllers().size(), 1 + kThreads * kEach);
}

}  // namespace
