// A screen's model: read off the main thread, the latest read wins, a failure is told and keeps what was shown,
// nothing reaches a screen that went, and a synchronization of a package the screen reads reads it again.
#include "CommonTestSupport.h"
#include "app/common/AppNotifications.h"
#include "app/common/ScreenModel.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "kit/KitInput.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "kit/table/TableViewController.h"

#include <QLabel>
#include "support/Gate.h"

#include <atomic>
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
    ScreenModel<Rows> model(&owner, "de la prueba", ReadFailure::shown());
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
    ScreenModel<Rows> model(&owner, "de la prueba", ReadFailure::shown());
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
        ScreenModel<Rows> model(&owner, "de la prueba", ReadFailure::shown());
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
    auto model = std::make_unique<ScreenModel<Rows>>(owner.get(), "de la prueba", ReadFailure::shown());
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
        ScreenModel<Rows> model(&owner, "de la prueba", ReadFailure::shown());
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
    ScreenModel<ComparedNames> model(&owner, "de la prueba", ReadFailure::shown());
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
    ScreenModel<ComparedNames> model(&owner, "de la prueba", ReadFailure::shown());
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

namespace {

struct Names {
    std::vector<std::string> names;
};

ScreenModel<Names>::Read failing() {
    return []() -> Names { throw std::runtime_error("sin tabla"); };
}

ScreenModel<Names>::Read naming(std::string name) {
    return [name] { return Names{{name}}; };
}

// The notice a failed read left on `screen`'s view, if one shows.
QLabel* failureNotice(kit::ViewController& screen) {
    for (auto* label : screen.view()->findChildren<QLabel*>(ReadFailure::kNoticeName))
        if (label->isVisibleTo(screen.view())) return label;
    return nullptr;
}

// Every handler given is told, in the order given: a second one (an overlay tied to the screen) replaces none.
TEST_F(ScreenModelTest, EachHandlerGivenIsToldInTheOrderGiven) {
    QObject owner;
    ScreenModel<Names> model(&owner, "de la prueba", ReadFailure::toldByScreen());
    std::vector<std::string> told;
    for (const char* who : {"pantalla", "capa"}) {
        model.onLoading([&told, who](bool on) { told.push_back(std::string(who) + (on ? " carga" : " cargada")); });
        model.onShown([&told, who](const Names& n) { told.push_back(std::string(who) + " muestra " + n.names.front()); });
        model.onFailed([&told, who] { told.push_back(std::string(who) + " falla"); });
    }
    model.load(naming("uno"));
    settle();
    model.load(failing());
    settle();
    EXPECT_EQ(told, (std::vector<std::string>{"pantalla carga", "capa carga", "pantalla cargada", "capa cargada",
                                              "pantalla muestra uno", "capa muestra uno", "pantalla carga", "capa carga",
                                              "pantalla cargada", "capa cargada", "pantalla falla", "capa falla"}));
}

// What a failed read shows where the rows would be, by the policy the model was made with, and that the next read
// shown takes it away.
TEST_F(ScreenModelTest, AFailedReadShowsWhatItsPolicySaysUntilAReadIsShown) {
    const struct {
        const char* what;
        std::function<ReadFailure()> policy;
        bool screenHandles;
        std::optional<QString> notice;
        int toldToScreen;
    } cases[] = {
        {"the shared default", [] { return ReadFailure::shown(); }, false, ReadFailure::kErrorDeLectura, 0},
        {"the default beside a handler that only logs", [] { return ReadFailure::shown(); }, true, ReadFailure::kErrorDeLectura,
         1},
        {"the screen's own text", [] { return ReadFailure::shown(QStringLiteral("Sin conexión con los datos")); }, false,
         QStringLiteral("Sin conexión con los datos"), 0},
        {"a screen that tells the user itself", [] { return ReadFailure::toldByScreen(); }, true, std::nullopt, 1},
        {"a screen that says it tells but gave no handler", [] { return ReadFailure::toldByScreen(); }, false,
         ReadFailure::kErrorDeLectura, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kit::TableViewController screen(kit::TableViewStyle::Plain);
        screen.view()->resize(600, 400);
        screen.view()->show();
        ScreenModel<Names> model(&screen, "de la prueba", c.policy());
        int told = 0;
        if (c.screenHandles) model.onFailed([&told] { ++told; });
        model.load(failing());
        settle();
        EXPECT_EQ(told, c.toldToScreen);
        QLabel* notice = failureNotice(screen);
        ASSERT_EQ(notice != nullptr, c.notice.has_value()) << "not an empty list";
        if (notice) {
            EXPECT_EQ(notice->text(), *c.notice);
            EXPECT_EQ(notice->parentWidget(), screen.tableView()) << "where the rows would be";
            EXPECT_EQ(notice->width(), screen.tableView()->viewport()->width());
        }
        model.load(failing());
        settle();
        EXPECT_EQ(screen.view()->findChildren<QLabel*>(ReadFailure::kNoticeName).size(), c.notice ? 1 : 0)
            << "a second failure shows one notice";
        model.load(naming("uno"));
        settle();
        EXPECT_EQ(failureNotice(screen), nullptr) << "a read shown takes the notice away";
    }
}

// A screen whose rows are not in its first table names where the notice goes.
TEST_F(ScreenModelTest, AScreenMayNameTheViewItsFailureShowsOver) {
    kit::TableViewController screen(kit::TableViewStyle::Plain);
    screen.view()->resize(600, 400);
    auto* panel = new QWidget(screen.view());
    panel->setGeometry(0, 200, 600, 200);
    screen.view()->show();
    ScreenModel<Names> model(&screen, "de la prueba", ReadFailure::shownOver([panel] { return panel; }));
    model.load(failing());
    settle();
    QLabel* notice = failureNotice(screen);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->parentWidget(), panel);
    EXPECT_EQ(notice->text(), ReadFailure::kErrorDeLectura);
}

}  // namespace

namespace {

// A screen that draws its model's rows, and draws them again in place when a synchronization reads them again.
class NamesScreen : public kit::TableViewController {
public:
    NamesScreen() : kit::TableViewController(kit::TableViewStyle::Plain), model(this, "de la prueba", ReadFailure::shown()) {
        model.onShown([this](const Names&) {
            if (model.refreshing())
                tableView()->reloadDataInPlace();
            else
                tableView()->reloadData();
        });
        model.followSynchronizations({"MIRVO"});
    }
    int numberOfRowsInSection(kit::TableView*, int) override { return static_cast<int>(model.model().names.size()); }
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) override {
        auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("fila"));
        cell->textLabel()->setText(QString::fromStdString(model.model().names.at(static_cast<std::size_t>(indexPath.row))));
        return cell;
    }
    ScreenModel<Names> model;
};

// A synchronization whose read fails while the user is down the list with a row marked: the notice says so and
// leaves the rows, the place and the mark where they were; the next synchronization that reads takes the notice away.
TEST_F(ScreenModelTest, AFailedRefreshSaysSoAndLeavesTheUsersPlace) {
    std::atomic<bool> failing{false};
    NamesScreen screen;
    screen.view()->resize(600, 400);
    screen.view()->show();
    screen.model.load([&failing] {
        if (failing) throw std::runtime_error("sin tabla");
        Names names;
        for (int i = 0; i < 60; ++i) names.names.push_back("fila " + std::to_string(i));
        return names;
    });
    settle();
    kit::TableView* table = screen.tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 60);
    table->setContentOffset(QPoint(0, 600));
    const auto marked = kit::IndexPath::forRow(20, 0);
    table->selectRowAtIndexPath(marked, false, kit::TableViewScrollPosition::None);
    const QPoint place = table->contentOffset();
    ASSERT_GT(place.y(), 0);

    failing = true;
    endScreenModelSynchronizationOf(QStringLiteral("MIRVO:1.0"));
    settle();
    QLabel* notice = failureNotice(screen);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), ReadFailure::kErrorDeLectura);
    EXPECT_EQ(table->numberOfRowsInSection(0), 60) << "the rows read before stay";
    EXPECT_EQ(table->contentOffset(), place);
    EXPECT_EQ(table->indexPathForSelectedRow(), marked);

    failing = false;
    endScreenModelSynchronizationOf(QStringLiteral("MIRVO:1.0"));
    settle();
    EXPECT_EQ(failureNotice(screen), nullptr);
    EXPECT_EQ(table->contentOffset(), place);
}

}  // namespace
