// A screen's model: read off the main thread, the latest read wins, a failure is told and keeps what was shown,
// nothing reaches a screen that went, and a synchronization of a package the screen reads reads it again.
#include "CommonTestSupport.h"
#include "app/common/AppNotifications.h"
#include "app/common/ScreenModel.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "kit/KitInput.h"
#include "support/Gate.h"

#include <optional>
#include <stdexcept>

namespace {

using testsupport::Gate;

struct Rows {
    std::vector<std::string> names;
    bool onMain = true;
};

class ScreenModelTest : public commontest::WorkerPackageDatabases {
protected:
    static ScreenModel<Rows>::Read reading(std::vector<std::string> names, Gate* gate = nullptr) {
        return [names, gate] {
            if (gate) gate->wait();
            return Rows{names, foundation::isMainThread()};
        };
    }
};

TEST_F(ScreenModelTest, TheLatestReadAskedForWinsWhateverAnswersFirst) {
    QObject owner;
    ScreenModel<Rows> model(&owner, "de la prueba");
    std::vector<std::vector<std::string>> shown;
    model.onShown([&](const Rows& rows) { shown.push_back(rows.names); });
    Gate late;
    model.load(reading({"antigua"}, &late));
    model.load(reading({"nueva"}));
    EXPECT_TRUE(model.loading());
    ASSERT_TRUE(kittest::waitFor([&] { return !shown.empty(); }));
    late.open();
    settle();
    EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{{"nueva"}})) << "the earlier read answering late is dropped";
    EXPECT_EQ(model.model().names, (std::vector<std::string>{"nueva"}));
    EXPECT_FALSE(model.model().onMain) << "read off the main thread";
    EXPECT_TRUE(model.shown());
}

TEST_F(ScreenModelTest, AFailedReadIsToldAndKeepsWhatWasShown) {
    QObject owner;
    ScreenModel<Rows> model(&owner, "de la prueba");
    int failures = 0;
    model.onFailed([&] { ++failures; });
    model.load(reading({"uno"}));
    settle();
    model.load([]() -> Rows { throw std::runtime_error("sin datos"); });
    settle();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(model.state(), ScreenModel<Rows>::State::Failed);
    EXPECT_EQ(model.model().names, (std::vector<std::string>{"uno"}));
}

// A read dropped while it runs is never shown; the model stops loading and keeps what it held, or holds nothing
// when nothing was shown before.
TEST_F(ScreenModelTest, ADroppedReadIsNeverShownAndTheModelKeepsWhatItHeld) {
    const struct {
        const char* what;
        std::optional<std::string> shownBefore;
        ScreenModel<Rows>::State after;
    } cases[] = {{"over a read shown", std::string("uno"), ScreenModel<Rows>::State::Shown},
                 {"before any read", std::nullopt, ScreenModel<Rows>::State::Unread}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QObject owner;
        ScreenModel<Rows> model(&owner, "de la prueba");
        std::vector<std::vector<std::string>> shown;
        std::vector<bool> loading;
        model.onShown([&](const Rows& rows) { shown.push_back(rows.names); });
        model.onLoading([&](bool on) { loading.push_back(on); });
        if (c.shownBefore) {
            model.load(reading({*c.shownBefore}));
            settle();
        }
        Gate late;
        model.load(reading({"tarde"}, &late));
        loading.clear();
        model.drop();
        EXPECT_EQ(model.state(), c.after);
        EXPECT_EQ(loading, std::vector<bool>{false}) << "an overlay that follows the model goes";
        late.open();
        settle();
        const auto before =
            c.shownBefore ? std::vector<std::vector<std::string>>{{*c.shownBefore}} : std::vector<std::vector<std::string>>{};
        EXPECT_EQ(shown, before) << "the dropped read answered";
        EXPECT_EQ(model.held(), c.shownBefore.has_value());
        EXPECT_EQ(model.model().names, c.shownBefore ? std::vector<std::string>{*c.shownBefore} : std::vector<std::string>{});
    }
}

TEST_F(ScreenModelTest, AScreenThatWentHearsNothing) {
    auto owner = std::make_unique<QObject>();
    auto model = std::make_unique<ScreenModel<Rows>>(owner.get(), "de la prueba");
    bool shown = false;
    model->onShown([&](const Rows&) { shown = true; });
    Gate gate;
    model->load(reading({"uno"}, &gate));
    model.reset();
    owner.reset();
    gate.open();
    settle();
    EXPECT_FALSE(shown);
}

// The end of a synchronization reads again what the screen asked for last, when the run touched its packages.
TEST_F(ScreenModelTest, ASynchronizationOfItsPackagesReadsItAgain) {
    const struct {
        const char* what;
        std::optional<QString> package;
        bool readsAgain;
    } cases[] = {{"its package", QStringLiteral("MIRVO:1.0"), true},
                 {"another package", QStringLiteral("CMKT:1.0"), false},
                 {"a run that does not say", std::nullopt, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QObject owner;
        ScreenModel<Rows> model(&owner, "de la prueba");
        model.followSynchronizations({"MIRVO", "JOQ00"});
        int reads = 0;
        model.onShown([&](const Rows&) { ++reads; });
        model.load(reading({"uno"}));
        settle();
        QVariantMap info;
        if (c.package) info.insert(AppNotifications::kSyncPackage, *c.package);
        foundation::NotificationCenter::defaultCenter().post(AppNotifications::kFinSincronizacion, nullptr, info);
        settle();
        EXPECT_EQ(reads, c.readsAgain ? 2 : 1);
    }
}

}  // namespace

namespace {

struct ComparedNames {
    std::vector<std::string> names;
    bool operator==(const ComparedNames&) const = default;
};

void endScreenModelSynchronizationOf(const QString& package) {
    QVariantMap info;
    info.insert(AppNotifications::kSyncPackage, package);
    foundation::NotificationCenter::defaultCenter().post(AppNotifications::kFinSincronizacion, nullptr, info);
}

// A screen tells its own reads from a synchronization's refresh, which it applies in place; a refresh that reads what
// is shown is not handed over at all, but the screen's own read always is.
TEST_F(ScreenModelTest, ARefreshIsToldApartAndOneThatChangedNothingIsNotHandedOver) {
    QObject owner;
    ScreenModel<ComparedNames> model(&owner, "de la prueba");
    model.followSynchronizations({"MIRVO"});
    std::vector<std::string> handed;  // "read" or "refresh", with the first name
    std::vector<bool> loading;
    model.onLoading([&](bool on) { loading.push_back(on); });
    model.onShown(
        [&](const ComparedNames& n) { handed.push_back((model.refreshing() ? "refresh " : "read ") + n.names.front()); });
    std::string stored = "uno";
    const auto read = [&stored] { return ComparedNames{{stored}}; };
    model.load(read);
    settle();
    endScreenModelSynchronizationOf(QStringLiteral("MIRVO:1.0"));  // nothing changed
    settle();
    stored = "dos";
    endScreenModelSynchronizationOf(QStringLiteral("MIRVO:1.0"));
    settle();
    model.reload();  // the screen's own read of the same rows
    settle();
    EXPECT_EQ(handed, (std::vector<std::string>{"read uno", "refresh dos", "read dos"}));
    EXPECT_FALSE(model.refreshing()) << "outside a hand-over";
    EXPECT_EQ(loading, (std::vector<bool>{true, false, true, false, true, false, true, false}))
        << "the unchanged refresh ends its loading too";
    EXPECT_EQ(model.state(), ScreenModel<ComparedNames>::State::Shown);
}

// A synchronization that ends while the screen's own read (a new search) still runs does not turn it into a refresh:
// the screen starts that read afresh.
TEST_F(ScreenModelTest, ARefreshOvertakingTheScreensOwnReadIsHandedOverAsThatRead) {
    QObject owner;
    ScreenModel<ComparedNames> model(&owner, "de la prueba");
    model.followSynchronizations({"MIRVO"});
    std::vector<bool> refreshing;
    model.onShown([&](const ComparedNames&) { refreshing.push_back(model.refreshing()); });
    Gate held;
    model.load([&held] {
        held.wait();
        return ComparedNames{{"busqueda"}};
    });
    endScreenModelSynchronizationOf(QStringLiteral("MIRVO:1.0"));
    held.open();
    settle();
    EXPECT_EQ(refreshing, (std::vector<bool>{false}));
}

}  // namespace
