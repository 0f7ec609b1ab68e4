// The point-of-sale list as a user sees it, over package databases filled as a synchronization delivers them:
// sections, rows and badges, the name search, the filter's query over both packages, selection, the
// synchronizing row and the notifications that reload it.
#include "CustomerRows.h"
#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_JOQ00PDV_JOQ_REL.h"
#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"
#include "SUP_MIRVOHORECA_CHANNEL_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "app/pdv/PVRootView.h"
#include "app/pdv/PdvScreens.h"
#include "app/pdvfilters/PVFilterForm.h"
#include "app/pdvfilters/PVFilterValues.h"
#include "app/pdvfilters/PVHorecaFilter.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/PVDetailMenu.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellTestSupport.h"
#include "app/startup/CallbackTestSupport.h"
#include "app/support/DeduplicacionOp.h"
#include "app/sync/CallBackNotifications.h"
#include "foundation/Notification.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/TextField.h"
#include "kit/controls/Toolbar.h"
#include "kit/gesture/GestureRecognizer.h"
#include "kit/gesture/LongPressGestureRecognizer.h"
#include "kit/table/TableViewCell.h"
#include "mobile/entity/DeliveredRows.h"
#include "support/HeldRead.h"
#include "support/PackageDb.h"
#include "support/StatementCount.h"

#include <gtest/gtest.h>
#include <QImage>

#include <functional>
#include <map>
#include <thread>

namespace {

// Each step waits for the list's reads too: they run off the main thread.
using shelltest::saveScreenshot;
using shelltest::settle;

// The point-of-sale menu as far as the list sees it.
class MenuStandIn : public kit::ViewController, public PVDetailMenu {
public:
    void addDataToDetail(const QString& key, bool ext) override {
        calls << QStringLiteral("%1 %2").arg(key).arg(ext);
        shown = key;
    }
    void resetView() override {
        ++resets;
        shown.reset();
    }
    std::optional<QString> shownPdvKey() const override { return shown; }
    QStringList calls;
    int resets = 0;
    std::optional<QString> shown;
};

// Services that say the device is connected, installed while it lives.
struct ConnectedServices {
    ConnectedServices() {
        auto services = std::make_shared<shelltest::FakeServices>();
        services->status = AppServices::kStatusConnected;
        AppServices::install(services);
    }
    ~ConnectedServices() { AppServices::install(nullptr); }
    ConnectedServices(const ConnectedServices&) = delete;
    ConnectedServices& operator=(const ConnectedServices&) = delete;
};

class PVRootViewTest : public apptest::SettingsTest {
protected:
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        kit::AlertTestHook::reset();
        instant_ = std::make_unique<kit::Animation::Instant>();
        mirvo_ = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path());
        joq_ = testsupport::OpenDb::fresh<SUP_JOQ00JOQ00DB>(dir_.path());
        front(1, "FA", "Fidelizado Alto");
        front(2, "RF", "Frente Reparto Fidelizado Especial");
        head(10, "P000000001", "Bar Sol", "Madrid", "FA", "B1");
        head(11, "P000000002", "bodega", "Vigo", "RF");
        head(12, "P000000003", "Café", "Sevilla", "XX");
        head(13, "P000000004", "", "León", "FA");
        head(14, "P000000005", "Ábaco", "Cádiz", "RF");
        head(15, "P000000006", "Abeto", "Lugo", "FA");
        // Bar Sol: wine FA and coffee RF; bodega: coffee FA and indirect RP through two customers.
        customer(20, "P000000001", "C1");
        segment(30, "C1", "V", "FA");
        segment(31, "C1", "C", "RF");
        customer(21, "P000000002", "C2A");
        customer(22, "P000000002", "C2B");
        segment(32, "C2A", "C", "FA");
        segment(33, "C2B", "I", "RP");
    }
    void TearDown() override {
        screen_.reset();
        settle();
        joq_.close();
        mirvo_.close();
        kit::AlertTestHook::reset();
        apptest::SettingsTest::TearDown();
    }

    void front(std::int64_t k, const char* code, const char* text) {
        testsupport::deliverRow<SUP_MIRVOFRENTE_VENTAS_CUST>(mirvo_.db, k, [&](SUP_MIRVOFRENTE_VENTAS_CUST& f) {
            f.setFRENTE_COD(code);
            f.setFRENTE_DESC(std::string(text));
        });
    }
    void head(std::int64_t k, const char* key, const char* name, const char* city, const char* frente,
              std::optional<std::string> clasific = std::nullopt) {
        testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(mirvo_.db, k, [&](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY(key);
            h.setNAME(std::string(name));
            h.setCITY(std::string(city));
            h.setFRENTE_COD(std::string(frente));
            h.setSTREET("Calle Mayor, 1");
            h.setFLAG_WF("");
            h.setHORECA_TXT("");
            h.setFRENTE_TXT("");
            h.setCLASIFIC_COD(clasific);
        });
    }
    void customer(std::int64_t k, const char* pdv, const char* code) { pdvtest::deliverCustomer(joq_.db, k, pdv, code); }
    void segment(std::int64_t k, const char* code, const char* kind, const char* frente) {
        pdvtest::deliverSegment(joq_.db, k, code, kind, frente);
    }

    PVRootView& open(PointOfSaleListOptions options = {}, std::string_view appGes = "GC") {
        screen_ = std::make_unique<PVRootView>(options, appGes);
        screen_->view()->resize(320, 748);
        screen_->loadViewIfNeeded();
        screen_->viewWillAppear(false);
        screen_->tableView()->resize(320, 748 - 110);
        screen_->tableView()->reloadData();
        screen_->view()->show();
        settle();
        return *screen_;
    }

    // The list beside a detail column that shows a point-of-sale menu.
    PVRootView& openBesideMenu(kit::NavigationController& detail, MenuStandIn*& menu) {
        menu = new MenuStandIn;
        detail.pushViewController(menu, false);
        PointOfSaleListOptions options;
        options.detailNavigation = &detail;
        return open(options);
    }

    // What the search bar does as a key is typed.
    static void type(PVRootView& s, const QString& text) {
        s.searchBar()->setText(text);
        s.textDidChange(s.searchBar(), text);
    }

    static QStringList names(PVRootView& s) {
        QStringList out;
        kit::TableView* t = s.tableView();
        for (int sec = 0; sec < t->numberOfSections(); ++sec)
            for (int r = 0; r < t->numberOfRowsInSection(sec); ++r)
                if (auto row = s.rowObject(kit::IndexPath::forRow(r, sec)))
                    out << QString::fromStdString(row->NAME().value_or("?"));
        return out;
    }

    std::unique_ptr<kit::Animation::Instant> instant_;
    testsupport::OpenDb mirvo_, joq_;
    std::unique_ptr<PVRootView> screen_;
};

TEST_F(PVRootViewTest, ListsEveryRowInLetterSectionsWithItsFrontLineAndBadges) {
    PVRootView& s = open();
    kit::TableView* t = s.tableView();
    // Literal order: "" < "Abeto" < "Bar Sol" < "Café" < "bodega" < "Ábaco".
    ASSERT_EQ(t->numberOfSections(), 5);
    QStringList titles;
    for (int i = 0; i < 5; ++i) titles << s.titleForHeaderInSection(t, i);
    EXPECT_EQ(titles, (QStringList{" ", "A", "B", "C", "Á"}));
    EXPECT_EQ(names(s), (QStringList{"", "Abeto", "Bar Sol", "bodega", "Café", "Ábaco"}));
    EXPECT_EQ(s.filterButtonTitle(), " Filtros: 6 PdVs");

    // Bar Sol's row: code, town, front line with the bottle mark when B1 is a bottle-development code, badges.
    std::unique_ptr<kit::TableViewCell> cell(s.cellForRowAtIndexPath(t, kit::IndexPath::forRow(0, 2)));
    auto badgesAt = [](kit::TableViewCell& c) {
        std::map<int, QString> byX;
        for (auto* label : c.contentView()->findChildren<kit::Label*>(Qt::FindDirectChildrenOnly))
            if (label->y() == 70) byX[label->x()] = label->text();
        return byX;
    };
    QStringList texts;
    for (auto* label : cell->contentView()->findChildren<kit::Label*>(Qt::FindDirectChildrenOnly)) texts << label->text();
    ASSERT_GE(texts.size(), 6);
    EXPECT_EQ(texts.mid(0, 3), (QStringList{"Bar Sol", "Id P000000001", "Localidad Madrid"}));
    EXPECT_TRUE(texts[3].startsWith("Frente Fidelizado Alto")) << texts[3].toStdString();
    EXPECT_EQ(badgesAt(*cell), (std::map<int, QString>{{290, "VA"}, {260, "CF"}}));
    // bodega: a front description that already starts with "Frente"; two customers, two badges.
    cell.reset(s.cellForRowAtIndexPath(t, kit::IndexPath::forRow(1, 2)));
    texts.clear();
    for (auto* label : cell->contentView()->findChildren<kit::Label*>(Qt::FindDirectChildrenOnly)) texts << label->text();
    EXPECT_EQ(texts.mid(0, 4), (QStringList{"bodega", "Id P000000002", "Localidad Vigo", "Frente Reparto Fidelizado Especial"}));
    EXPECT_EQ(badgesAt(*cell), (std::map<int, QString>{{260, "CA"}, {230, ""}}));
    // Café: no front row.
    cell.reset(s.cellForRowAtIndexPath(t, kit::IndexPath::forRow(0, 3)));
    EXPECT_EQ(cell->contentView()->findChildren<kit::Label*>(Qt::FindDirectChildrenOnly).at(3)->text(), "Frente");
    saveScreenshot(*s.view(), "pdv_list");
}

// Every row's texts end before its first badge (the disclosure indicator moves the badges in): a badge drawn over
// the end of the front's line hides it.
TEST_F(PVRootViewTest, EveryRowsTextEndsBeforeItsFirstBadge) {
    PVRootView& s = open();
    kit::TableView* t = s.tableView();
    int badged = 0;
    for (int sec = 0; sec < t->numberOfSections(); ++sec)
        for (int r = 0; r < t->numberOfRowsInSection(sec); ++r) {
            std::unique_ptr<kit::TableViewCell> cell(s.cellForRowAtIndexPath(t, kit::IndexPath::forRow(r, sec)));
            int firstBadge = cell->contentView()->width();
            QList<kit::Label*> texts;
            for (auto* label : cell->contentView()->findChildren<kit::Label*>(Qt::FindDirectChildrenOnly)) {
                if (label->y() == 70)
                    firstBadge = std::min(firstBadge, label->x());
                else
                    texts << label;
            }
            if (firstBadge == cell->contentView()->width()) continue;
            ++badged;
            for (kit::Label* text : texts) {
                if (text->geometry().bottom() < 70) continue;
                EXPECT_LT(text->x() + text->textRect().toAlignedRect().right(), firstBadge) << text->text().toStdString();
            }
        }
    EXPECT_GT(badged, 0) << "no row with badges to look at";
}

TEST_F(PVRootViewTest, ARowDrawnAnewShowsWhatChangedSinceItWasLastDrawn) {
    PVRootView& s = open();
    kit::TableView* t = s.tableView();
    const auto cafe = kit::IndexPath::forRow(0, 3);
    auto shown = [&] {
        std::unique_ptr<kit::TableViewCell> cell(s.cellForRowAtIndexPath(t, cafe));
        std::map<int, QString> badges;
        for (auto* label : cell->contentView()->findChildren<kit::Label*>(Qt::FindDirectChildrenOnly))
            if (label->y() == 70) badges[label->x()] = label->text();
        return std::make_pair(cell->accessoryType() == kit::TableViewCellAccessoryType::DisclosureIndicator, badges);
    };
    ASSERT_EQ(s.rowObject(cafe)->PDV_KEY(), "P000000003");
    EXPECT_EQ(shown(), std::make_pair(false, std::map<int, QString>{}));
    // Café comes onto the device with a customer and its wine front; the table is drawn again.
    testsupport::deliverRow<SUP_MIRVOPDV>(mirvo_.db, 40, [](SUP_MIRVOPDV& p) { p.setPDV_KEY("P000000003"); });
    customer(23, "P000000003", "C3");
    segment(34, "C3", "V", "FA");
    s.reloadTableView();
    settle();
    // The wine badge, moved in by the disclosure indicator.
    EXPECT_EQ(shown(), std::make_pair(true, std::map<int, QString>{{260, "VA"}}));
}

TEST_F(PVRootViewTest, NameSearchShowsOneUntitledSectionAndCountsTheMatches) {
    PVRootView& s = open();
    s.searchBar()->setText("b");
    s.textDidChange(s.searchBar(), "b");
    settle();
    EXPECT_TRUE(s.isSearchOn());
    EXPECT_EQ(s.tableView()->numberOfSections(), 1);
    EXPECT_EQ(names(s), (QStringList{"Abeto", "Bar Sol", "bodega", "Ábaco"}));
    EXPECT_EQ(s.titleForHeaderInSection(s.tableView(), 0), QString());
    EXPECT_EQ(s.filterButton()->title(), " Filtros: 4 PdVs");
    saveScreenshot(*s.view(), "pdv_search");
    const auto notice = [&s]() -> kit::Label* {
        QWidget* empty = s.tableView()->backgroundView();
        return empty ? empty->findChild<kit::Label*>(QStringLiteral("sinResultados")) : nullptr;
    };
    EXPECT_EQ(notice(), nullptr) << "a list with rows says nothing of an empty one";
    // A name nobody has: the list says it found none, and says nothing once rows are back.
    s.searchBar()->setText("zzz");
    s.textDidChange(s.searchBar(), "zzz");
    EXPECT_EQ(notice(), nullptr) << "a name still being counted has not found nothing";
    settle();
    EXPECT_EQ(s.tableView()->numberOfRowsInSection(0), 0);
    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(notice()->isVisibleTo(s.view()));
    EXPECT_EQ(notice()->text(), PVRootView::kSinResultados);
    saveScreenshot(*s.view(), "pdv_search_none");
    s.searchBar()->setText("");
    s.textDidChange(s.searchBar(), "");
    EXPECT_EQ(s.tableView()->numberOfSections(), 5);
    EXPECT_EQ(s.filterButton()->title(), " Filtros: 6 PdVs");
    EXPECT_EQ(notice(), nullptr);
}

// The search bar beside the filter button covers no part of its count, however many digits it has.
TEST_F(PVRootViewTest, TheSearchBarLeavesTheFilterCountWhole) {
    PVRootView& s = open();
    for (const char* title : {" Filtros: 6 PdVs", " Filtros: 3000 PdVs", " Filtros: 120000 PdVs", " Filtros: 6 PdVs"}) {
        s.filterButton()->setTitle(QString::fromUtf8(title));
        QWidget* button = nullptr;
        for (auto* toolbar : s.view()->findChildren<kit::Toolbar*>())
            if (QWidget* v = toolbar->viewForItem(s.filterButton())) button = v;
        ASSERT_NE(button, nullptr);
        const QRect bar = s.searchBar()->geometry();
        EXPECT_GT(bar.left(), button->geometry().right()) << title;
        EXPECT_GE(bar.left(), 150) << title;
        EXPECT_EQ(bar.right(), 319) << title;
    }
}

struct RootFilterCase {
    const char* label;
    QVariantMap filter;
    QStringList expected;
};

class PVRootViewFilterTest : public PVRootViewTest, public ::testing::WithParamInterface<RootFilterCase> {};

TEST_P(PVRootViewFilterTest, QueriesBothPackages) {
    PVRootView& s = open();
    s.startSearch(GetParam().filter);
    settle();
    EXPECT_EQ(names(s), GetParam().expected);
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
    // A filter that finds nothing says so rather than showing a bare list.
    QWidget* empty = s.tableView()->backgroundView();
    auto* notice = empty ? empty->findChild<kit::Label*>(QStringLiteral("sinResultados")) : nullptr;
    EXPECT_EQ(notice != nullptr && notice->isVisibleTo(s.view()), GetParam().expected.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PVRootViewFilterTest,
    ::testing::Values(RootFilterCase{"nothing", {}, {"", "Abeto", "Bar Sol", "bodega", "Café", "Ábaco"}},
                      RootFilterCase{"name ignores case and accents", {{PVFilterValues::kNombre, "CAFE"}}, {"Café"}},
                      RootFilterCase{"beer front", {{PVFilterValues::kCodFrente, "RF"}}, {"bodega", "Ábaco"}},
                      RootFilterCase{"coffee front", {{PVFilterValues::kCodFrenteCafe, "FA"}}, {"bodega"}},
                      RootFilterCase{"wine and coffee fronts together",
                                     {{PVFilterValues::kCodFrenteVino, "FA"}, {PVFilterValues::kCodFrenteCafe, "RF"}},
                                     {"Bar Sol"}},
                      RootFilterCase{"fronts on two customers of one point of sale",
                                     {{PVFilterValues::kCodFrenteCafe, "FA"}, {PVFilterValues::kCodFrenteIndirecto, "RP"}},
                                     {"bodega"}},
                      RootFilterCase{"fronts no point of sale carries together",
                                     {{PVFilterValues::kCodFrenteVino, "FA"}, {PVFilterValues::kCodFrenteCafe, "FA"}},
                                     {}},
                      RootFilterCase{"a typed quote is a value", {{PVFilterValues::kNombre, "x' OR '1'='1"}}, {}},
                      RootFilterCase{"a bottle code", {{PVFilterValues::kBotella, QStringList{"B1"}}}, {"Bar Sol"}}),
    [](const ::testing::TestParamInfo<RootFilterCase>& p) {
        std::string n = p.param.label;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(PVRootViewTest, AFailedFrontQueryIsReportedNotShownAsNoMatches) {
    PVRootView& s = open();
    joq_.db->deleteDatabase();  // the back-end client package is gone
    s.startSearch({{PVFilterValues::kCodFrenteCafe, "FA"}});
    settle();
    const auto shown = kit::AlertTestHook::visibleAlerts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title(), "Error");
    EXPECT_EQ(shown[0].message(), "No se ha podido realizar la búsqueda");
    EXPECT_EQ(s.dataSource().size(), 6u);
    kit::AlertTestHook::tap(shown[0], 0);
}

TEST_F(PVRootViewTest, ResetShowsTheWholeListAgain) {
    PVRootView& s = open();
    s.startSearch({{PVFilterValues::kNombre, "bar"}});
    settle();
    EXPECT_EQ(s.dataSource().size(), 1u);
    s.resetFilters();
    settle();
    EXPECT_EQ(s.dataSource().size(), 6u);
    EXPECT_FALSE(s.isSearchOn());
    EXPECT_EQ(s.filterButton()->title(), " Filtros: 6 PdVs");
}

TEST_F(PVRootViewTest, SelectingARowHandsItsKeyToTheMenu) {
    kit::NavigationController detail;
    MenuStandIn* menu = nullptr;
    PVRootView& s = openBesideMenu(detail, menu);
    s.tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 2));
    settle();
    EXPECT_EQ(s.pdvSelected(), QString("P000000001"));
    EXPECT_EQ(menu->calls, QStringList{"P000000001 0"});
}

// The list marks one row, the one of the point of sale the detail column shows, however the menu came to show it
// and whatever reloaded the list since; none while the menu is empty.
TEST_F(PVRootViewTest, MarksOnlyTheRowOfThePointOfSaleShown) {
    const auto marked = [](PVRootView& s) {
        QStringList keys;
        for (const auto& ip : s.tableView()->indexPathsForSelectedRows())
            if (auto row = s.rowObject(ip)) keys << QString::fromStdString(row->PDV_KEY());
        for (auto* cell : s.tableView()->visibleCells())
            if (cell->isSelected() && !s.tableView()->indexPathForCell(cell)) keys << "a cell marked outside the table";
        return keys;
    };
    const auto tapKey = [](PVRootView& s, const char* key) {
        kit::TableView* t = s.tableView();
        for (int sec = 0; sec < t->numberOfSections(); ++sec)
            for (int r = 0; r < t->numberOfRowsInSection(sec); ++r)
                if (auto row = s.rowObject(kit::IndexPath::forRow(r, sec)); row && row->PDV_KEY() == key) {
                    t->scrollToRowAtIndexPath(kit::IndexPath::forRow(r, sec), kit::TableViewScrollPosition::Middle, false);
                    t->tapRowAtIndexPath(kit::IndexPath::forRow(r, sec));
                    settle();
                    return;
                }
        ADD_FAILURE() << key << " not listed";
    };
    struct Case {
        const char* what;
        std::optional<QString> shownAtOpening;  // the menu already shows it, as after "Ver PdV" from an alert
        std::function<void(PVRootView&, MenuStandIn&)> act;
        QStringList marked;
    };
    const Case cases[] = {
        {"opened on a point of sale", QString("P000000003"), [](PVRootView&, MenuStandIn&) {}, {"P000000003"}},
        {"opened on it, then the list reloads",
         QString("P000000003"),
         [](PVRootView& s, MenuStandIn&) { s.hideLoadingView(); },
         {"P000000003"}},
        {"opened on one, another tapped",
         QString("P000000003"),
         [&](PVRootView& s, MenuStandIn&) { tapKey(s, "P000000001"); },
         {"P000000001"}},
        {"two taps",
         std::nullopt,
         [&](PVRootView& s, MenuStandIn&) {
             tapKey(s, "P000000006");
             tapKey(s, "P000000002");
         },
         {"P000000002"}},
        {"the row shown tapped again",
         QString("P000000003"),
         [&](PVRootView& s, MenuStandIn&) { tapKey(s, "P000000003"); },
         {"P000000003"}},
        {"the menu emptied by a reload",
         QString("P000000003"),
         [](PVRootView& s, MenuStandIn&) { s.completeReloadTableView(); },
         {}},
        {"the menu shows another one",
         QString("P000000003"),
         [](PVRootView& s, MenuStandIn& menu) {
             menu.addDataToDetail("P000000005", false);
             s.hideLoadingView();
         },
         {"P000000005"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kit::NavigationController detail;
        auto* menu = new MenuStandIn;
        menu->shown = c.shownAtOpening;
        detail.pushViewController(menu, false);
        PointOfSaleListOptions options;
        options.detailNavigation = &detail;
        PVRootView& s = open(options);
        c.act(s, *menu);
        settle();
        EXPECT_EQ(marked(s), c.marked);
        screen_.reset();
    }
}

// After a filter the menu is empty and no row is marked; the row then picked is the one marked and shown, and a
// downloaded point of sale's green frame beside it cannot be taken for a second mark.
TEST_F(PVRootViewTest, AfterAFilterOnlyThePickedRowIsMarkedAndADownloadedOneIsFramedApart) {
    testsupport::deliverRow<SUP_MIRVOPDV>(mirvo_.db, 80, [](SUP_MIRVOPDV& p) { p.setPDV_KEY("P000000005"); });
    kit::NavigationController detail;
    MenuStandIn* menu = nullptr;
    PVRootView& s = openBesideMenu(detail, menu);
    kit::TableView* t = s.tableView();
    t->tapRowAtIndexPath(kit::IndexPath::forRow(0, 1));  // a point of sale before the filter
    settle();
    ASSERT_TRUE(menu->shown);
    s.startSearch({{PVFilterValues::kCodFrente, "RF"}});
    settle();
    ASSERT_EQ(names(s), (QStringList{"bodega", "Ábaco"}));
    EXPECT_FALSE(menu->shown) << "the menu still shows a point of sale of the list before the filter";
    EXPECT_TRUE(t->indexPathsForSelectedRows().isEmpty());

    const kit::IndexPath picked = kit::IndexPath::forRow(0, 0), downloaded = kit::IndexPath::forRow(0, 1);
    ASSERT_EQ(s.rowObject(downloaded)->PDV_KEY(), "P000000005");
    t->tapRowAtIndexPath(picked);
    settle();
    EXPECT_EQ(menu->shown, QStringLiteral("P000000002"));
    EXPECT_EQ(t->indexPathsForSelectedRows(), QList<kit::IndexPath>{picked});
    kit::TableViewCell* pickedCell = t->cellForRowAtIndexPath(picked);
    kit::TableViewCell* downloadedCell = t->cellForRowAtIndexPath(downloaded);
    ASSERT_TRUE(pickedCell && downloadedCell);
    const QImage p = pickedCell->grab().toImage(), d = downloadedCell->grab().toImage();
    const QPoint edge(0, p.height() / 2), inside(2, p.height() / 2);
    const QColor green(90, 187, 0);
    EXPECT_EQ(d.pixelColor(edge), green) << "the downloaded point of sale has no frame";
    EXPECT_NE(p.pixelColor(edge), green) << "the picked row is framed as a downloaded one";
    EXPECT_NE(p.pixelColor(inside), d.pixelColor(inside)) << "the picked row looks as the downloaded one";
}

// The list keeps the user's place where the user expects it: each new search text reads its list from the top,
// and the reload at the end of a point of sale's load or of a synchronization keeps the row the menu shows in
// view.
TEST_F(PVRootViewTest, ANewSearchStartsAtTheTopAndAReloadKeepsThePointOfSaleShownInView) {
    for (int i = 1; i <= 24; ++i)
        head(100 + i, QStringLiteral("P1%1").arg(i, 8, 10, QLatin1Char('0')).toUtf8().constData(),
             QStringLiteral("Zona %1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(), "Soria", "FA");
    kit::NavigationController detail;
    MenuStandIn* menu = nullptr;
    PVRootView& s = openBesideMenu(detail, menu);
    kit::TableView* t = s.tableView();
    const auto bottom = [t] { t->setContentOffset(QPoint(0, 1 << 20)); };

    for (const char* typed : {"Zona", "Zona 1", "a"}) {
        SCOPED_TRACE(typed);
        bottom();
        ASSERT_GT(t->contentOffset().y(), 0);
        s.searchBar()->setText(QString::fromUtf8(typed));
        s.textDidChange(s.searchBar(), QString::fromUtf8(typed));
        settle();
        EXPECT_EQ(t->contentOffset().y(), 0);
    }
    s.searchBar()->setText(QString());
    s.textDidChange(s.searchBar(), QString());
    settle();

    const std::pair<const char*, std::function<void()>> reloads[] = {
        {"a point of sale's load", [&s] { s.receiveOnSyncOnChargeCDB(foundation::Notification{}); }},
        {"a synchronization", [&s] { s.receiveOnSyncSuccess(QStringLiteral("SyncGrpPdvData")); }},
        {"the end of a synchronization or a download", [] { shelltest::post(CallBackNotifications::kFinSincronizacion); }},
    };
    for (const auto& [what, reload] : reloads) {
        SCOPED_TRACE(what);
        bottom();
        settle();
        const auto visible = t->indexPathsForVisibleRows();
        ASSERT_FALSE(visible.isEmpty());
        const kit::IndexPath last = visible.back();
        const QString key = QString::fromStdString(s.rowObject(last)->PDV_KEY());
        menu->addDataToDetail(key, false);
        reload();
        settle();
        bool inView = false;
        for (const auto& ip : t->indexPathsForVisibleRows())
            inView = inView || QString::fromStdString(s.rowObject(ip)->PDV_KEY()) == key;
        EXPECT_TRUE(inView) << key.toStdString();
    }
}

// The end of a download or of a point of sale's load fills the menu again with the point of sale it shows, not
// with the row last tapped in the list (the menu may have been sent elsewhere since, as "Ver PdV" does).
TEST_F(PVRootViewTest, TheEndOfALoadRefillsTheMenuWithThePointOfSaleItShows) {
    const std::pair<const char*, std::function<void(PVRootView&)>> ends[] = {
        {"a download shown", [](PVRootView& s) { s.mostrarDatosDetalle(); }},
        {"an on-demand load", [](PVRootView& s) { s.receiveOnSyncOnDemandFinish(foundation::Notification{}); }},
        {"a point of sale's load", [](PVRootView& s) { s.receiveOnSyncOnChargeCDB(foundation::Notification{}); }},
    };
    for (const auto& [what, end] : ends) {
        SCOPED_TRACE(what);
        kit::NavigationController detail;
        detail.pushViewController(new kit::ViewController, false);
        auto* menu = new MenuStandIn;
        detail.pushViewController(menu, false);
        PointOfSaleListOptions options;
        options.detailNavigation = &detail;
        PVRootView& s = open(options);
        s.tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 2));
        settle();
        ASSERT_EQ(s.pdvSelected(), QString("P000000001"));
        menu->addDataToDetail("P000000003", false);
        end(s);
        settle();
        ASSERT_FALSE(menu->calls.isEmpty());
        EXPECT_EQ(menu->calls.back(), "P000000003 0");
        screen_.reset();
    }
}

TEST_F(PVRootViewTest, WithoutAMenuASelectionOnlyRecordsTheKey) {
    PVRootView& s = open();
    s.tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 1));
    settle();
    EXPECT_EQ(s.pdvSelected(), QString("P000000006"));
}

TEST_F(PVRootViewTest, SynchronizingEmptyListShowsOneRowThatDoesNothing) {
    mirvo_.close();
    mirvo_ = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path() / "empty");
    PointOfSaleListOptions options;
    options.syncStart = true;
    PVRootView& s = open(options);
    ASSERT_EQ(s.tableView()->numberOfSections(), 1);
    ASSERT_EQ(s.tableView()->numberOfRowsInSection(0), 1);
    std::unique_ptr<kit::TableViewCell> cell(s.cellForRowAtIndexPath(s.tableView(), kit::IndexPath::forRow(0, 0)));
    EXPECT_EQ(cell->textLabel()->text(), "Sincronizando ...");
    s.tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    EXPECT_FALSE(s.pdvSelected());
    saveScreenshot(*s.view(), "pdv_synchronizing");
}

TEST_F(PVRootViewTest, ReloadsOnTheEndOfASynchronizationEveryTimeItIsOnScreen) {
    PVRootView& s = open();
    s.viewWillDisappear(false);
    s.viewDidDisappear(false);
    s.viewWillAppear(false);  // on screen again
    head(16, "P000000007", "Zeta", "Vigo", "FA");
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    settle();
    EXPECT_EQ(s.dataSource().size(), 7u);
    s.viewWillDisappear(false);
    s.viewDidDisappear(false);
    head(17, "P000000008", "Yema", "Vigo", "FA");
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    settle();
    EXPECT_EQ(s.dataSource().size(), 7u) << "off screen it does not listen";
}

// A synchronization's end reads the list again under the user scrolled deep into it: the rows in view come drawn with
// their names at once, never drawn empty first and filled when their page lands.
TEST_F(PVRootViewTest, TheListReadAgainUnderTheUserNeverDrawsTheRowsInViewEmpty) {
    const int many = PVListRows::kPageRows * 4;
    for (int i = 0; i < many; ++i) {
        const std::string key = QStringLiteral("Q%1").arg(i, 9, 10, QLatin1Char('0')).toStdString();
        const std::string name = QStringLiteral("Zona %1").arg(i, 3, 10, QLatin1Char('0')).toStdString();
        head(1000 + i, key.c_str(), name.c_str(), "Soria", "FA");
    }
    PVRootView& s = open();
    settle();
    kit::TableView* t = s.tableView();
    t->scrollToRowAtIndexPath(kit::IndexPath::forRow(PVListRows::kPageRows * 3 - 5, t->numberOfSections() - 1),
                              kit::TableViewScrollPosition::Middle, false);
    settle();
    const int shown = int(t->indexPathsForVisibleRows().size());
    ASSERT_GT(shown, 0);
    const int before = t->createdCellCount();
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    settle();
    EXPECT_EQ(t->createdCellCount() - before, shown) << "rows in view were drawn empty, then again when their page landed";
    for (const kit::IndexPath& ip : t->indexPathsForVisibleRows()) {
        const auto labels = t->cellForRowAtIndexPath(ip)->contentView()->findChildren<kit::Label*>(Qt::FindDirectChildrenOnly);
        ASSERT_FALSE(labels.isEmpty()) << ip.section << " " << ip.row;
    }
}

// Every list the screen shows is read off the main thread: asking for it and drawing the rows it opens on start no
// statement there, and what it shows once read is that list; of two lists asked for at once, the one asked for last is shown.
TEST_F(PVRootViewTest, EveryListIsReadOffTheMainThreadAndTheLastAskedForIsShown) {
    testsupport::deliverRow<SUP_MIRVOPDV_HEAD_EXT>(mirvo_.db, 90, [](SUP_MIRVOPDV_HEAD_EXT& h) {
        h.setPDV_KEY("E000000001");
        h.setNAME(std::string("Mesón"));
    });
    const QStringList whole{"", "Abeto", "Bar Sol", "bodega", "Café", "Ábaco"};
    const struct {
        const char* asked;
        std::function<void(PVRootView&)> ask;
        QStringList shown;
    } cases[] = {
        {"the first list", [this](PVRootView&) { screen_ = std::make_unique<PVRootView>(); }, whole},
        {"a filter",
         [](PVRootView& s) {
             s.startSearch({{PVFilterValues::kCodFrente, "RF"}});
         },
         {"bodega", "Ábaco"}},
        {"a filter's reset", [](PVRootView& s) { s.resetFilters(); }, whole},
        {"a filter then its reset at once",
         [](PVRootView& s) {
             s.startSearch({{PVFilterValues::kCodFrente, "RF"}});
             s.resetFilters();
         },
         whole},
        {"the server search's result",
         [](PVRootView& s) {
             s.extSearchTest();
             s.finishSearchTest();
         },
         {"Mesón"}},
        {"the own list again", [](PVRootView& s) { s.changetoMyPDV(); }, whole},
        {"the end of a synchronization", [](PVRootView& s) { s.updateListView(); }, whole},
    };
    const ConnectedServices connected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        PVRootView& s = open();
        PVRootView* shown = nullptr;
        {
            // From the ask until the rows it opens on are drawn with their facts, the main thread reads nothing.
            testsupport::StatementCount count({mirvo_.db.get(), joq_.db.get()});
            c.ask(s);
            EXPECT_EQ(count.count(), 0) << "asked on the main thread: " << count.first();
            shown = screen_.get();
            if (!shown->isViewLoaded()) {
                shown->view()->resize(320, 748);
                shown->loadViewIfNeeded();
            }
            settle();
            kit::TableView* t = shown->tableView();
            for (int sec = 0; sec < t->numberOfSections(); ++sec)
                for (int r = 0; r < t->numberOfRowsInSection(sec); ++r)
                    std::unique_ptr<kit::TableViewCell>(shown->cellForRowAtIndexPath(t, kit::IndexPath::forRow(r, sec)));
            EXPECT_EQ(count.count(), 0) << "read on the main thread: " << count.first();
        }
        EXPECT_EQ(names(*shown), c.shown);
        screen_.reset();
    }
}

// Scrolled from its first row to its last, a list of many pages reads each page off the main thread and draws every
// row with its name once its page lands; the own list and a filter's result alike.
TEST_F(PVRootViewTest, ScrollingAListOfManyPagesReadsNothingOnTheMainThreadAndDrawsEveryRow) {
    const int many = PVListRows::kPageRows * 5 + 17;
    for (int i = 0; i < many; ++i) {
        const std::string key = QStringLiteral("Q%1").arg(i, 9, 10, QLatin1Char('0')).toStdString();
        const std::string name = QStringLiteral("Zona %1").arg(i, 3, 10, QLatin1Char('0')).toStdString();
        head(1000 + i, key.c_str(), name.c_str(), "Soria", i % 2 ? "FA" : "RF");
    }
    const struct {
        const char* list;
        std::function<void(PVRootView&)> ask;
        int rows;
    } cases[] = {
        {"the own list", [](PVRootView&) {}, many + 6},
        {"a filter's result",
         [](PVRootView& s) {
             s.startSearch({{PVFilterValues::kCodFrente, "RF"}});
         },
         (many + 1) / 2 + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        PVRootView& s = open();
        c.ask(s);
        settle();
        kit::TableView* t = s.tableView();
        QStringList drawn;
        {
            testsupport::StatementCount count({mirvo_.db.get(), joq_.db.get()});
            for (int sec = 0; sec < t->numberOfSections(); ++sec)
                for (int r = 0; r < t->numberOfRowsInSection(sec); ++r) {
                    const auto at = kit::IndexPath::forRow(r, sec);
                    // Drawn as it comes into view: its page was read while the rows above it were drawn.
                    t->scrollToRowAtIndexPath(at, kit::TableViewScrollPosition::Bottom, false);
                    kit::TableViewCell* cell = t->cellForRowAtIndexPath(at);
                    ASSERT_NE(cell, nullptr) << sec << " " << r;
                    const auto labels = cell->contentView()->findChildren<kit::Label*>(Qt::FindDirectChildrenOnly);
                    drawn << (labels.isEmpty() ? QStringLiteral("(empty)") : labels.front()->text());
                    settle();
                }
            // The rows in view drawn anew: empty until their page lands again, then drawn.
            s.reloadTableView();
            settle();
            for (const kit::IndexPath& ip : t->indexPathsForVisibleRows()) {
                const auto labels =
                    t->cellForRowAtIndexPath(ip)->contentView()->findChildren<kit::Label*>(Qt::FindDirectChildrenOnly);
                ASSERT_FALSE(labels.isEmpty()) << ip.section << " " << ip.row;
                EXPECT_EQ(labels.front()->text(), QString::fromStdString(s.rowObject(ip)->NAME().value_or("?")));
            }
            EXPECT_EQ(count.count(), 0) << "read on the main thread: " << count.first();
        }
        EXPECT_EQ(drawn, names(s));
        EXPECT_EQ(drawn.size(), c.rows);
        EXPECT_FALSE(drawn.contains(QStringLiteral("(empty)")));
        screen_.reset();
    }
}

// Typing a name, key by key, over each kind of list reads nothing on the main thread: the rows that hold it are
// counted and read off it, and drawing them reads nothing either.
TEST_F(PVRootViewTest, TypingANameReadsNothingOnTheMainThread) {
    testsupport::deliverRow<SUP_MIRVOPDV_HEAD_EXT>(mirvo_.db, 90, [](SUP_MIRVOPDV_HEAD_EXT& h) {
        h.setPDV_KEY("E000000001");
        h.setNAME(std::string("Bodegón"));
    });
    const ConnectedServices connected;
    const struct {
        const char* list;
        std::function<void(PVRootView&)> show;
        QStringList shown;  // once "bod" is typed
    } cases[] = {
        {"the own list", [](PVRootView&) {}, {"bodega"}},
        {"a filter's result",
         [](PVRootView& s) {
             s.startSearch({{PVFilterValues::kCodFrente, "RF"}});
         },
         {"bodega"}},
        {"the server search's result",
         [](PVRootView& s) {
             s.extSearchTest();
             s.finishSearchTest();
         },
         {"Bodegón"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        PVRootView& s = open();
        c.show(s);
        settle();
        {
            testsupport::StatementCount count({mirvo_.db.get(), joq_.db.get()});
            for (const char* typed : {"b", "bo", "bod"}) type(s, QString::fromUtf8(typed));
            settle();
            kit::TableView* t = s.tableView();
            for (int r = 0; r < t->numberOfRowsInSection(0); ++r)
                std::unique_ptr<kit::TableViewCell>(s.cellForRowAtIndexPath(t, kit::IndexPath::forRow(r, 0)));
            EXPECT_EQ(count.count(), 0) << "read on the main thread: " << count.first();
        }
        EXPECT_EQ(names(s), c.shown);
        EXPECT_EQ(s.filterButton()->title(), QStringLiteral(" Filtros: %1 PdVs").arg(c.shown.size()));
        screen_.reset();
    }
}

// A text typed over another shows the rows of the newer text only, even when the older text's rows answer last;
// emptied meanwhile, the search bar gives the whole list back and the late rows do not narrow it again.
TEST_F(PVRootViewTest, ANameTypedOverAnOlderOneShowsOnlyTheNewerRows) {
    testsupport::HeldRead held;  // before the list's reads open their connections
    const struct {
        const char* what;
        const char* newer;
        QStringList shown;
    } cases[] = {
        {"a longer text", "bod", {"bodega"}},
        {"the text emptied", "", {"", "Abeto", "Bar Sol", "bodega", "Café", "Ábaco"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PVRootView& s = open();
        held.holdNext("pdv_head");  // the count of the name's rows
        type(s, "b");
        ASSERT_TRUE(held.waitUntilHeld()) << "the older text's read did not start";
        type(s, QString::fromUtf8(c.newer));
        // The older read is held, so the wait cannot settle the workers: it runs the events until the newer lands.
        ASSERT_TRUE(shelltest::waitUntil([&s] { return !s.nameSearchLoading(); }, 30000));
        EXPECT_EQ(names(s), c.shown);
        held.release();
        settle();
        EXPECT_EQ(names(s), c.shown) << "the older text's rows, answering last, were shown";
        EXPECT_EQ(s.filterButton()->title(), QStringLiteral(" Filtros: %1 PdVs").arg(c.shown.size()));
        screen_.reset();
    }
}

// The end of a synchronization and a replayed front change, posted by the callback handler from a client thread as
// the application posts them, read again the rows the list shows in the mode it is in.
TEST_F(PVRootViewTest, TheEndOfASynchronizationRefreshesTheRowsOfTheModeShown) {
    const auto ext = [&](std::int64_t k, const char* key, const char* name) {
        return testsupport::deliverRow<SUP_MIRVOPDV_HEAD_EXT>(mirvo_.db, k, [&](SUP_MIRVOPDV_HEAD_EXT& h) {
            h.setPDV_KEY(key);
            h.setNAME(std::string(name));
        });
    };
    const ConnectedServices connected;
    struct ModeCase {
        const char* mode;
        std::function<void(PVRootView&)> enter;
        std::function<void(const char* name)> rename;  // the shown row the back end changes
        QStringList before;
        bool serverSearchRows;
    };
    const ModeCase cases[] = {
        {"a filter",
         [](PVRootView& s) {
             s.startSearch({{PVFilterValues::kCodFrente, "RF"}});
         },
         [&](const char* n) { head(11, "P000000002", n, "Vigo", "RF"); },
         {"bodega", "Ábaco"},
         false},
        {"a name search",
         [](PVRootView& s) {
             s.searchBar()->setText("b");
             s.textDidChange(s.searchBar(), "b");
         },
         [&](const char* n) { head(11, "P000000002", n, "Vigo", "RF"); },
         {"Abeto", "Bar Sol", "bodega", "Ábaco"},
         false},
        {"the server search",
         [&](PVRootView& s) {
             ext(40, "E000000001", "bodega");
             ext(41, "E000000002", "Mesón");
             s.extSearchTest();
             s.finishSearchTest();
         },
         [&](const char* n) { ext(40, "E000000001", n); },
         {"Mesón", "bodega"},
         true},
    };
    const auto replayedHead = SUP_MIRVOPDV_HEAD::findByPrimaryKey("P000000001");
    ASSERT_TRUE(replayedHead);
    callbacktest::FakeDelegate delegate;
    CallBackHandler::Services handlerServices;  // the default centre, which the list hears
    handlerServices.saveRunningGroups = [](const std::vector<mobile::sync::SyncGroup>&, const std::string&) {};
    handlerServices.forgetRunningGroups = [](const std::string&) {};
    const auto handler = CallBackHandler::create(&delegate, handlerServices);
    const std::pair<const char*, std::function<void()>> posts[] = {
        {"end of a synchronization",
         [&] {
             mobile::sync::SyncContext context;
             context.status = 4;
             context.package = "MIRVO:1.0";
             handler->onSynchronize({{"SyncGrpPdvData"}}, context);
         }},
        {"a front change replayed", [&] { handler->onReplaySuccess(replayedHead); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        PVRootView& s = open();
        c.enter(s);
        settle();
        ASSERT_EQ(names(s), c.before);
        const QString countTitle = s.filterButton()->title();
        const char* renamed[] = {"bodegas", "bodegón"};
        for (std::size_t i = 0; i < std::size(posts); ++i) {
            SCOPED_TRACE(posts[i].first);
            c.rename(renamed[i]);
            std::thread(posts[i].second).join();
            settle();
            QStringList expected = c.before;
            expected.replace(expected.indexOf("bodega"), renamed[i]);
            EXPECT_EQ(names(s), expected);
            EXPECT_EQ(s.filterButton()->title(), countTitle);
            EXPECT_EQ(s.extended(), c.serverSearchRows);
            for (int r = 0; r < s.tableView()->numberOfRowsInSection(0); ++r)
                if (auto row = s.rowObject(kit::IndexPath::forRow(r, 0))) {
                    EXPECT_EQ(row->isServerSearchRow(), c.serverSearchRows);
                }
        }
        head(11, "P000000002", "bodega", "Vigo", "RF");
        screen_.reset();
    }
}

// The end of a point of sale's load reads again the list of the mode shown: over the server's list it does not put the
// own rows, which the list would then show and open as server-search rows.
TEST_F(PVRootViewTest, APointOfSalesLoadOverTheServersListKeepsItAServerList) {
    testsupport::deliverRow<SUP_MIRVOPDV_HEAD_EXT>(mirvo_.db, 90, [](SUP_MIRVOPDV_HEAD_EXT& h) {
        h.setPDV_KEY("E000000001");
        h.setNAME(std::string("Mesón"));
    });
    const ConnectedServices connected;
    PVRootView& s = open();
    s.extSearchTest();
    s.finishSearchTest();
    settle();
    ASSERT_EQ(names(s), QStringList{"Mesón"});
    s.receiveOnSyncOnChargeCDB(foundation::Notification{});
    settle();
    EXPECT_TRUE(s.extended());
    EXPECT_EQ(names(s), QStringList{"Mesón"});
}

TEST_F(PVRootViewTest, TheShellOpensTheListFromItsRegistry) {
    ShellScreens::shared().reset();
    EXPECT_FALSE(ShellScreens::shared().pointOfSaleList);
    PdvScreens::install();
    ASSERT_TRUE(ShellScreens::shared().pointOfSaleList);
    std::unique_ptr<kit::ViewController> list(ShellScreens::shared().pointOfSaleList(PointOfSaleListOptions{}));
    auto* pv = qobject_cast<PVRootView*>(list.get());
    ASSERT_NE(pv, nullptr);
    settle();
    EXPECT_EQ(pv->dataSource().size(), 6u);
    ShellScreens::shared().reset();
}

// Other manager types list only the points of sale of sales front "FA" and offer neither the server search nor the
// deduplication press; "GA" narrows a search by the manager names of each point of sale's root.
TEST_F(PVRootViewTest, OtherManagerTypesListTheFrontFARowsOnly) {
    for (const char* appGes : {"GA", "FA"}) {
        screen_ = std::make_unique<PVRootView>(PointOfSaleListOptions{}, appGes);
        screen_->loadViewIfNeeded();
        settle();
        QStringList listed;
        const PVListRows& rows = screen_->dataSource();
        for (std::size_t i = 0; i < rows.size(); ++i) listed << QString::fromStdString(rows.at(i)->NAME().value_or("?"));
        EXPECT_EQ(listed, (QStringList{"", "Abeto", "Bar Sol"})) << appGes;
        EXPECT_EQ(screen_->rightButton(), nullptr) << appGes;
        EXPECT_TRUE(kit::gestureRecognizers(screen_->tableView()).isEmpty()) << appGes;
    }
    for (const auto& [k, key, first] :
         std::vector<std::tuple<int, const char*, const char*>>{{70, "P000000001", "Mariana"}, {71, "P000000006", "Luis"}}) {
        testsupport::deliverRow<SUP_MIRVOPDV>(mirvo_.db, k, [&](SUP_MIRVOPDV& p) {
            p.setPDV_KEY(key);
            p.setGC_FNAME(std::string(first));
        });
    }
    PVRootView& ga = open({}, "GA");
    ga.startSearch({{PVFilterValues::kNomGC, "ana"}});
    settle();
    EXPECT_EQ(names(ga), QStringList{"Bar Sol"});
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
    PVRootView gc(PointOfSaleListOptions{}, "GC");
    gc.startSearch({{PVFilterValues::kNomGC, "ana"}});
    settle();
    EXPECT_EQ(gc.dataSource().size(), 6u) << "the manager names narrow only with GA";
}

TEST(PVFilterContentSizeTest, AClosedPickerSizesTheFormByManagerType) {
    using R = PVFilterContent::Row;
    for (const auto& [appGes, row, height] : std::vector<std::tuple<const char*, int, int>>{{"GC", R::Frente, 524},
                                                                                            {"GC", R::FrenteVino, 524},
                                                                                            {"GA", R::Frente, 440},
                                                                                            {"GA", R::FrenteVino, 440},
                                                                                            {"GA", R::FrenteCafe, 524},
                                                                                            {"GA", R::Canal, 524},
                                                                                            {"FA", R::Frente, 524}})
        EXPECT_EQ(PVFilterContent::closedPickerSize(appGes, row), QSize(450, height)) << appGes << " " << row;
}

// The list as the shell shows it: menu column and detail column in the 1024 x 768 window.
class PVRootViewWindowTest : public PVRootViewTest {
protected:
    void SetUp() override {
        PVRootViewTest::SetUp();
        for (const auto& [k, code, text] : std::vector<std::tuple<int, const char*, const char*>>{
                 {40, "06", "Cafetería"}, {41, "01", "Bar  Popular"}, {42, "02", "Bar Convencional"}}) {
            testsupport::deliverRow<SUP_MIRVOHORECA_CHANNEL_CUST>(mirvo_.db, k, [&](SUP_MIRVOHORECA_CHANNEL_CUST& c) {
                c.setHORECA_COD(code);
                c.setHORECA_DESC(text);
            });
        }
        window_ = std::make_unique<kit::Window>();
        window_->resize(1024, 768);
        split_ = new kit::SplitViewController;
        list_ = new PVRootView(PointOfSaleListOptions{});
        master_ = new kit::NavigationController(list_);
        detail_ = new kit::NavigationController(new kit::ViewController);
        split_->setViewControllers({master_, detail_});
        window_->setRootViewController(split_);
        window_->show();
        settle();
    }
    void TearDown() override {
        window_.reset();
        settle();
        PVRootViewTest::TearDown();
    }
    PVFilterContent* openFilter() {
        list_->filterButton()->trigger();
        settle();
        if (!list_->popOver() || !list_->popOver()->isPopoverVisible()) return nullptr;
        auto* form = dynamic_cast<PVFilterContent*>(list_->popOver()->contentViewController());
        if (!form || !shelltest::settleUntil([form] { return form->loaded(); })) return nullptr;
        form->tableView()->reloadData();
        settle();
        return form;
    }
    // The filter's channel list, opened from its row "Canal", drawn.
    PVHorecaFilter* openChannels(PVFilterContent& form) {
        form.tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(PVFilterContent::Canal, 0));
        settle();
        PVHorecaFilter* channels = form.horecaList();
        if (!channels) return nullptr;
        channels->loadViewIfNeeded();
        channels->tableView()->reloadData();
        settle();
        return channels;
    }

    std::unique_ptr<kit::Window> window_;
    kit::SplitViewController* split_ = nullptr;
    kit::NavigationController* master_ = nullptr;
    kit::NavigationController* detail_ = nullptr;
    PVRootView* list_ = nullptr;
};

// The menu column's "Atrás" takes the point-of-sale menu out of the detail column with the list; the history list's
// jump to its first entry returns both columns to their roots; the list answers the menu about its place.
TEST_F(PVRootViewWindowTest, LeavingTheListTakesTheMenuOutOfTheDetailColumn) {
    auto* menu = new MenuStandIn;
    detail_->pushViewController(menu, false);
    auto* list = new PVRootView(PointOfSaleListOptions{detail_, true, false, true});
    master_->pushViewController(list, false);
    settle();
    EXPECT_TRUE(list->lastNavigationObject());
    EXPECT_EQ(list->getRoot(), list);
    EXPECT_TRUE(list->needToCatchNav());
    master_->popViewController(false);
    settle();
    EXPECT_EQ(detail_->viewControllers().size(), 1) << "the menu left with the list";

    detail_->pushViewController(new MenuStandIn, false);
    list = new PVRootView(PointOfSaleListOptions{detail_});
    master_->pushViewController(list, false);
    settle();
    // The menu opens a panel: the list pushes the menu's copy over itself and the detail column stays.
    QStringList asked;
    PVRootView::menuCopyFactory() = [&](kit::ViewController* panel, const kit::IndexPath& ip, const QString& key,
                                        kit::NavigationController* detail) -> kit::ViewController* {
        asked << QStringLiteral("%1 %2 %3 %4").arg(panel != nullptr).arg(ip.row).arg(key).arg(detail == detail_);
        return new kit::ViewController;
    };
    kit::ViewController panel;
    list->willNavigateWithDetailController(&panel, kit::IndexPath::forRow(3, 0), QStringLiteral("P000000001"));
    PVRootView::menuCopyFactory() = nullptr;
    settle();
    EXPECT_EQ(asked, QStringList{"1 3 P000000001 1"});
    EXPECT_EQ(master_->viewControllers().size(), 3);
    EXPECT_EQ(detail_->viewControllers().size(), 2);
    EXPECT_FALSE(list->lastNavigationObject());
    EXPECT_EQ(list->getRoot(), nullptr);
    list->navigateToIndex(0);
    settle();
    EXPECT_EQ(master_->viewControllers().size(), 1);
    EXPECT_EQ(detail_->viewControllers().size(), 1);
}

TEST_F(PVRootViewWindowTest, APoppedListThatComesBackLeavesAgainAndThePopoverListIsMarked) {
    auto* list = new PVRootView(PointOfSaleListOptions{detail_});
    master_->pushViewController(list, false);
    settle();
    std::unique_ptr<kit::ViewController> popover(list->getViewForPopOver(detail_));
    auto* inPopover = qobject_cast<PVRootView*>(popover.get());
    ASSERT_NE(inPopover, nullptr);
    EXPECT_TRUE(inPopover->inPopController());
    EXPECT_TRUE(inPopover->fromRoot());
    EXPECT_TRUE(list->inPopController());
    list->viewEnd();
    EXPECT_TRUE(list->poped());
    settle();  // the column releases the list it popped
    EXPECT_EQ(master_->topViewController(), list_);
}

TEST_F(PVRootViewWindowTest, TheFilterFormSearchesAndResets) {
    saveScreenshot(*window_, "pdv_window_list");
    PVFilterContent* form = openFilter();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->aHoreca().front().description, "Bar  Popular");
    EXPECT_EQ(form->aHoreca().back().description, "Cafetería");
    auto* name = qobject_cast<kit::TextField*>(kit::viewWithTag(form->tableView(), 100));
    ASSERT_NE(name, nullptr);
    name->insertText("sol");
    EXPECT_EQ(form->form().nombre, "sol");
    form->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(PVFilterContent::Frente, 0));  // the beer front picker
    settle();
    EXPECT_TRUE(form->opened());
    EXPECT_EQ(form->form().frente.code, QString("FA"));
    saveScreenshot(*window_, "pdv_filter");
    form->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(PVFilterContent::Buscar, 0));
    settle();
    EXPECT_EQ(names(*list_), QStringList{"Bar Sol"});
    EXPECT_FALSE(list_->popOver()->isPopoverVisible());
    EXPECT_EQ(list_->filterButton()->title(), " Filtros: 1 PdVs");

    // Opened again, the form shows the filter the list is narrowed by, and searching it again changes nothing.
    form = openFilter();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->form().nombre, "sol");
    EXPECT_EQ(form->form().frente.code, QString("FA"));
    EXPECT_EQ(form->form().frente.description, "Fidelizado Alto");
    name = qobject_cast<kit::TextField*>(kit::viewWithTag(form->tableView(), 100));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "sol");
    form->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(PVFilterContent::Buscar, 0));
    settle();
    EXPECT_EQ(names(*list_), QStringList{"Bar Sol"});

    form = openFilter();
    ASSERT_NE(form, nullptr);
    form->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(PVFilterContent::Limpiar, 0));
    settle();
    EXPECT_EQ(list_->dataSource().size(), 6u);
    EXPECT_EQ(list_->filterButton()->title(), " Filtros: 6 PdVs");
    form = openFilter();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->form().nombre, "") << "no filter in force after a reset";
    EXPECT_FALSE(form->form().frente.code);
}

// The form's value lists follow a synchronization while it is open: a renamed front keeps the user's choice under its
// new name in the open picker, a channel and a front the run took away are no longer chosen.
TEST_F(PVRootViewWindowTest, TheFilterFormsListsFollowASynchronizationAndTheChoicesFollowTheirValues) {
    PVFilterContent* form = openFilter();
    ASSERT_NE(form, nullptr);
    form->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(PVFilterContent::Frente, 0));
    shelltest::pump();
    ASSERT_TRUE(form->openPicker());
    ASSERT_EQ(form->form().frente.code, QString("FA"));
    form->addHoreca({"01", "Bar  Popular"});
    form->addHoreca({"06", "Cafetería"});

    front(1, "FA", "Fidelizado Máximo");
    front(3, "FB", "Fidelizado Bajo");
    {
        mobile::DeliveredRows rows(mirvo_.db, SUP_MIRVOHORECA_CHANNEL_CUST::metaData());
        rows.remove({mobile::Value(std::int64_t{40})});  // "06" Cafetería
        rows.commit();
    }
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    ASSERT_TRUE(shelltest::settleUntil([form] { return form->frontList(PVFilterContent::Frente).size() == 3; }));
    EXPECT_EQ(form->form().frente.description, "Fidelizado Máximo");
    ASSERT_TRUE(form->openPicker());
    EXPECT_EQ(form->openPicker()->numberOfRowsInComponent(0), 3);
    EXPECT_EQ(form->titleForRow(form->openPicker(), form->openPicker()->selectedRowInComponent(0), 0), "Fidelizado Máximo");
    EXPECT_EQ(form->aHoreca().size(), 2u);
    ASSERT_TRUE(form->form().horecaSelected);
    EXPECT_EQ(*form->form().horecaSelected, (std::vector<PVFilterForm::Channel>{{"01", "Bar  Popular"}}));

    {
        mobile::DeliveredRows rows(mirvo_.db, SUP_MIRVOFRENTE_VENTAS_CUST::metaData());
        rows.remove({mobile::Value(std::int64_t{1})});  // "FA"
        rows.commit();
    }
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    ASSERT_TRUE(shelltest::settleUntil([form] { return form->frontList(PVFilterContent::Frente).size() == 2; }));
    EXPECT_FALSE(form->form().frente.code) << "a search would ask for a front that is gone";
    EXPECT_FALSE(form->form().dictionary().contains(PVFilterValues::kCodFrente));
}

// After a filter the list is read from its top: its first row lies below its letter's header, and no row stays
// marked for a point of sale the emptied menu no longer shows.
TEST_F(PVRootViewWindowTest, AFilteredListStartsBelowItsFirstHeaderWithNoRowMarked) {
    for (int i = 1; i <= 24; ++i)
        head(100 + i, QStringLiteral("P1%1").arg(i, 8, 10, QLatin1Char('0')).toUtf8().constData(),
             QStringLiteral("Zona %1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(), "Soria", "FA");
    list_->resetFilters();
    settle();
    kit::TableView* t = list_->tableView();
    t->setContentOffset(QPoint(0, 1 << 20));
    settle();
    ASSERT_FALSE(t->indexPathsForVisibleRows().isEmpty());
    t->tapRowAtIndexPath(t->indexPathsForVisibleRows().back());
    settle();
    PVFilterContent* form = openFilter();
    ASSERT_NE(form, nullptr);
    auto* name = qobject_cast<kit::TextField*>(kit::viewWithTag(form->tableView(), 100));
    ASSERT_NE(name, nullptr);
    name->insertText("zona");
    form->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(PVFilterContent::Buscar, 0));
    settle();
    ASSERT_EQ(list_->dataSource().size(), 24u);
    const kit::IndexPath first = kit::IndexPath::forRow(0, 0);
    const int headerBottom = t->rectForHeaderInSection(0).height();
    EXPECT_GE(t->rectForRowAtIndexPath(first).top() - t->contentOffset().y(), headerBottom)
        << "the first row's name lies under the section's header";
    int marked = 0;
    for (const kit::TableViewCell* cell : t->visibleCells()) marked += cell->isSelected() || cell->isHighlighted();
    EXPECT_LE(marked, 1) << "rows framed at once";
    EXPECT_TRUE(t->indexPathsForSelectedRows().isEmpty()) << "a row marked while the menu shows nothing";
}

// Channels and the bottle switch of the filter in force come back into the form by their codes.
TEST(PVFilterFormTest, TheFilterInForceFillsTheFormAgain) {
    const std::vector<PVFilterForm::Channel> channels{{"01", "Bar  Popular"}, {"06", "Cafetería"}};
    PVFilterForm searched;
    searched.nombre = "sol";
    searched.cp = "28001";
    searched.frenteCafe = {"Reparto", QString("RF")};
    searched.botella = {"B1", "B2"};
    searched.addHoreca(channels[1]);
    const PVFilterForm again = PVFilterForm::fromValues(PVFilterValues::fromDictionary(searched.dictionary()), channels);
    EXPECT_EQ(again.dictionary(), searched.dictionary());
    EXPECT_EQ(again.horecaSelected, searched.horecaSelected);
    EXPECT_EQ(again.canalesSeleccionados(), QString("1"));
    EXPECT_FALSE(PVFilterForm::fromValues(PVFilterValues{}, channels).horecaSelected) << "no channel ticked";
}

// A name typed in the list narrows whatever the list comes to hold: a filter's result, a server search's result.
// When it hides every row the filter found, the user is told so instead of seeing an empty list.
TEST_F(PVRootViewTest, TheTypedNameNarrowsEachNewResultAndSaysWhenItHidesAll) {
    const ConnectedServices connected;
    const auto ext = [&](std::int64_t k, const char* key, const char* name) {
        testsupport::deliverRow<SUP_MIRVOPDV_HEAD_EXT>(mirvo_.db, k, [&](SUP_MIRVOPDV_HEAD_EXT& h) {
            h.setPDV_KEY(key);
            h.setNAME(std::string(name));
        });
    };
    struct Case {
        const char* mode;
        const char* typed;
        std::function<void(PVRootView&)> beforeTyping;
        std::function<void(PVRootView&)> result;
        QStringList shown;
        std::size_t hiddenFound;  // rows found and all hidden: the message names their count
    };
    const Case cases[] = {
        {"a filter",
         "b",
         [](PVRootView&) {},
         [](PVRootView& s) {
             s.startSearch({{PVFilterValues::kCodFrente, "RF"}});
         },
         {"bodega", "Ábaco"},
         0},
        {"a filter hidden by the name",
         "zz",
         [](PVRootView&) {},
         [](PVRootView& s) {
             s.startSearch({{PVFilterValues::kCodFrente, "RF"}});
         },
         {},
         2},
        {"the server search",
         "b",
         [](PVRootView& s) { s.extSearchTest(); },
         [&](PVRootView& s) {
             ext(40, "E000000001", "bodega");
             ext(41, "E000000002", "Mesón");
             s.finishSearchTest();
         },
         {"bodega"},
         0},
    };
    for (const auto& c : cases) {
        // A space left before or after the name (an autocompleted word) counts for nothing.
        for (const QString& typed : {QString::fromUtf8(c.typed), QStringLiteral("  %1 ").arg(QString::fromUtf8(c.typed))}) {
            SCOPED_TRACE(std::string(c.mode) + ": \"" + typed.toStdString() + "\"");
            kit::AlertTestHook::reset();
            PVRootView& s = open();
            c.beforeTyping(s);
            s.searchBar()->setText(typed);
            s.textDidChange(s.searchBar(), typed);
            c.result(s);
            settle();
            EXPECT_EQ(names(s), c.shown);
            EXPECT_EQ(s.filterButton()->title(), QStringLiteral(" Filtros: %1 PdVs").arg(c.shown.size()));
            const auto shown = kit::AlertTestHook::visibleAlerts();
            if (c.hiddenFound == 0) {
                EXPECT_TRUE(shown.isEmpty());
            } else if (shown.size() != 1) {
                ADD_FAILURE() << "one message expected, " << shown.size() << " shown";
            } else {
                EXPECT_EQ(shown[0].title(), "Información");
                EXPECT_EQ(shown[0].message(), PVRootView::nombreSinCoincidencias(c.hiddenFound, typed));
                kit::AlertTestHook::tap(shown[0], 0);
            }
            screen_.reset();
        }
    }
}

// The list's bar spans the sheet it stands in, at the point-of-sale form's width and at the narrower one of the
// actions filter.
TEST_F(PVRootViewWindowTest, TheChannelListsBarSpansItsSheet) {
    for (const int width : {450, 320}) {
        SCOPED_TRACE(width);
        PVHorecaFilter channels(std::nullopt, std::nullopt);
        channels.view()->setParent(window_.get());
        channels.view()->setGeometry(0, 0, width, 500);
        channels.view()->show();
        channels.tableView()->reloadData();
        settle();
        const auto bars = channels.view()->findChildren<kit::NavigationBar*>();
        ASSERT_EQ(bars.size(), 1);
        const QRect bar(bars.front()->mapTo(channels.view(), QPoint()), bars.front()->size());
        EXPECT_TRUE(channels.view()->rect().contains(bar)) << bar.x() << "," << bar.y() << " " << bar.width();
        EXPECT_GE(bar.width(), width - 2);
    }
}

TEST_F(PVRootViewWindowTest, TheChannelListReportsEveryTapAndItsMarksFollowThem) {
    PVFilterContent* form = openFilter();
    ASSERT_NE(form, nullptr);
    QPointer<PVHorecaFilter> channels = openChannels(*form);
    ASSERT_TRUE(channels);
    kit::TableView* t = channels->tableView();
    t->tapRowAtIndexPath(kit::IndexPath::forRow(2, 0));  // Cafetería
    t->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));  // Bar  Popular
    t->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));  // and off again
    settle();
    EXPECT_TRUE(channels->isSelected({"06", "Cafetería"}));
    EXPECT_FALSE(channels->isSelected({"01", "Bar  Popular"}));
    t->reloadData();  // rebuilt rows show the marks as tapped
    EXPECT_EQ(t->indexPathsForSelectedRows(), QList<kit::IndexPath>{kit::IndexPath::forRow(2, 0)});
    saveScreenshot(*window_, "pdv_channels");
    channels->backAction();
    settle();
    EXPECT_EQ(form->form().canalesSeleccionados(), QString("1"));
    EXPECT_EQ(form->form().dictionary().value("horeca").toStringList(), QStringList{"06"});
}

// Two channels marked in the open list, one taken away by a synchronization: the list shows the other still marked, and
// "Aceptar" hands over only that one, so the channel that went no longer narrows the search.
TEST_F(PVRootViewWindowTest, AMarkedChannelASynchronizationTakesAwayIsNotHandedOver) {
    PVFilterContent* form = openFilter();
    ASSERT_NE(form, nullptr);
    QPointer<PVHorecaFilter> channels = openChannels(*form);
    ASSERT_TRUE(channels);
    kit::TableView* t = channels->tableView();
    for (const char* code : {"06", "02"}) {
        const auto row = t->indexPathForKey(QString::fromLatin1(code));
        ASSERT_TRUE(row) << code;
        t->tapRowAtIndexPath(*row);
    }
    {
        mobile::DeliveredRows rows(mirvo_.db, SUP_MIRVOHORECA_CHANNEL_CUST::metaData());
        rows.remove({mobile::Value(std::int64_t{40})});  // "06" Cafetería
        rows.commit();
    }
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    ASSERT_TRUE(shelltest::settleUntil([t] { return t->numberOfRowsInSection(0) == 2; }));
    const auto left = t->indexPathForKey(QStringLiteral("02"));
    ASSERT_TRUE(left);
    EXPECT_EQ(t->indexPathsForSelectedRows(), QList<kit::IndexPath>{*left});
    channels->backAction();
    settle();
    EXPECT_EQ(form->form().canalesSeleccionados(), QString("1"));
    EXPECT_EQ(form->form().dictionary().value("horeca").toStringList(), QStringList{"02"});
}

// A team leader's multi-selection for deduplication.
class PVMultiSelectTest : public PVRootViewWindowTest {
protected:
    void SetUp() override {
        PVRootViewWindowTest::SetUp();
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        relation(50, "P000000001", "ZPDVJE");  // Bar Sol: team leader
        relation(51, "P000000002", "ZPDVE1");  // bodega: specialist only
        detail_->pushViewController(menu_ = new MenuStandIn, false);
        delete list_;
        list_ = new PVRootView(PointOfSaleListOptions{detail_});
        master_->setViewControllers({list_}, false);
        settle();
        list_->tableView()->reloadData();
        starts_ = 0;
        PVControllerMultiSelect::requestStarter() = [this](const QStringList& keys) {
            ++starts_;
            sent_ = keys;
        };
    }
    void TearDown() override {
        PVControllerMultiSelect::requestStarter() = nullptr;
        PVRootViewWindowTest::TearDown();
    }
    void relation(std::int64_t k, const char* pdv, const char* type) {
        testsupport::deliverRow<SUP_JOQ00PDV_JOQ_REL>(joq_.db, k, [&](SUP_JOQ00PDV_JOQ_REL& r) {
            r.setPDV(pdv);
            r.setUSERID("REP01");
            r.setRELTYP(type);
        });
    }
    kit::IndexPath at(const std::string& key) {
        kit::TableView* t = list_->tableView();
        for (int sec = 0; sec < t->numberOfSections(); ++sec)
            for (int r = 0; r < t->numberOfRowsInSection(sec); ++r)
                if (auto row = list_->rowObject(kit::IndexPath::forRow(r, sec)); row && row->PDV_KEY() == key) return {sec, r};
        ADD_FAILURE() << key;
        return {};
    }
    QStringList alertsShown() {
        QStringList out;
        for (const auto& a : kit::AlertTestHook::visibleAlerts()) {
            out << a.title() + " / " + a.message();
            kit::AlertTestHook::tap(a, 0);
        }
        settle();
        return out;
    }
    PVControllerMultiSelect* selection() { return qobject_cast<PVControllerMultiSelect*>(detail_->topViewController()); }

    testsupport::HeldRead held_;  // before the list's reads open their connections
    MenuStandIn* menu_ = nullptr;
    int starts_ = 0;
    QStringList sent_;
};

TEST_F(PVMultiSelectTest, OnlyATeamLeaderStartsTheSelectionWithATwoSecondPress) {
    kit::TableView* t = list_->tableView();
    auto recognizers = kit::gestureRecognizers(t);
    ASSERT_EQ(recognizers.size(), 1);
    auto* press = qobject_cast<kit::LongPressGestureRecognizer*>(recognizers[0]);
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->minimumPressDuration(), 2.0);

    press->simulateLongPress(QPointF(t->rectForRowAtIndexPath(at("P000000002")).center()));
    settle();
    EXPECT_EQ(alertsShown(), QStringList{"Advertencia / No se le permite deduplicar este PdV, no es jefe de equipo"});
    EXPECT_FALSE(list_->isInEditingMode());

    press->simulateLongPress(QPointF(t->rectForRowAtIndexPath(at("P000000001")).center()));
    settle();
    EXPECT_TRUE(list_->isInEditingMode());
    ASSERT_NE(selection(), nullptr);
    EXPECT_EQ(selection()->keys(), QStringList{"P000000001"});
    saveScreenshot(*window_, "pdv_selection");
}

TEST_F(PVMultiSelectTest, ChoosesUpToFiveSendsThemInOrderAndLeaves) {
    list_->accionMantenerPulsado(at("P000000001"));
    settle();
    ASSERT_NE(selection(), nullptr);
    kit::TableView* t = list_->tableView();
    // One is not enough.
    selection()->btnDeduplicarPressed();
    EXPECT_EQ(alertsShown(), QStringList{"Error / Debe tener seleccionado al menos dos puntos de venta para deduplicar"});
    // Every chosen point of sale needs the team leader: bodega is refused until the user leads it.
    t->tapRowAtIndexPath(at("P000000002"));
    settle();
    EXPECT_EQ(alertsShown(), QStringList{"Advertencia / No se le permite deduplicar este PdV, no es jefe de equipo"});
    EXPECT_EQ(selection()->keys().size(), 1);
    for (int k = 2; k <= 6; ++k) relation(60 + k, ("P00000000" + std::to_string(k)).c_str(), "ZPDVJE");
    for (const char* key : {"P000000002", "P000000003", "P000000004", "P000000005"}) t->tapRowAtIndexPath(at(key));
    settle();
    EXPECT_EQ(selection()->keys().size(), 5);
    t->tapRowAtIndexPath(at("P000000006"));  // a sixth
    settle();
    EXPECT_EQ(alertsShown(), QStringList{"Error / No puede seleccionar más de 5 PdVs"});
    EXPECT_FALSE(t->indexPathsForSelectedRows().contains(at("P000000006")));
    t->tapRowAtIndexPath(at("P000000003"));  // deselected: its card goes
    settle();
    EXPECT_EQ(selection()->keys(), (QStringList{"P000000001", "P000000002", "P000000004", "P000000005"}));
    selection()->btnDeduplicarPressed();
    EXPECT_EQ(starts_, 1);
    EXPECT_EQ(sent_, (QStringList{"P000000001", "P000000002", "P000000004", "P000000005"}));
    // The waiting overlay covers both columns until the answer.
    QWidget* overlay = kit::viewWithTag(split_->view(), PVControllerMultiSelect::kOverlayTag);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->findChild<kit::Label*>()->text(), " Deduplicando ...");
    saveScreenshot(*window_, "pdv_deduplicating");
    // The request's answer: the list leaves multi-selection and the menu is reset.
    shelltest::post(DeduplicacionOp::kNotificacionError,
                    {{DeduplicacionOp::kClaveTexto, "No se ha realizado la deduplicación."}});
    settle();
    EXPECT_EQ(alertsShown(), QStringList{"Error / No se ha realizado la deduplicación."});
    EXPECT_EQ(kit::viewWithTag(split_->view(), PVControllerMultiSelect::kOverlayTag), nullptr);
    EXPECT_FALSE(list_->isInEditingMode());
    EXPECT_EQ(selection(), nullptr);
    EXPECT_GE(menu_->resets, 1);
}

// A chosen row's roles are read on the worker: what the user did with the selection meanwhile holds.
TEST_F(PVMultiSelectTest, ARowLetGoOrASelectionLeftBeforeItsRolesLandAddsNothing) {
    relation(52, "P000000003", "ZPDVJE");
    struct Case {
        const char* label;
        const char* key;
        std::function<void()> meanwhile;
        QStringList keys;  // the selection's cards; none when it was left
    };
    const std::vector<Case> cases = {
        {"let go again", "P000000003", [this] { list_->tableView()->tapRowAtIndexPath(at("P000000003")); }, {"P000000001"}},
        {"left by Volver, a leader's row", "P000000003", [this] { selection()->btnVolverPressed(); }, {}},
        {"left by Volver, a row not led", "P000000002", [this] { selection()->btnVolverPressed(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        list_->accionMantenerPulsado(at("P000000001"));
        settle();
        ASSERT_NE(selection(), nullptr);
        list_->tableView()->tapRowAtIndexPath(at(c.key));
        c.meanwhile();
        settle();
        EXPECT_EQ(alertsShown(), QStringList{});
        EXPECT_EQ(selection() ? selection()->keys() : QStringList{}, c.keys);
        if (selection()) selection()->btnVolverPressed();
        settle();
    }
}

// The roles of the row pressed last decide, whichever press's read answers first.
TEST_F(PVMultiSelectTest, APressOnAnotherRowWinsOverTheOneStillRead) {
    held_.holdNext("pdv_joq_rel");
    list_->accionMantenerPulsado(at("P000000002"));  // bodega: specialist only
    ASSERT_TRUE(held_.waitUntilHeld()) << "the first press's read did not start";
    list_->accionMantenerPulsado(at("P000000001"));  // Bar Sol: team leader
    ASSERT_TRUE(shelltest::waitUntil([this] { return selection() != nullptr; }, 30000));
    held_.release();
    settle();
    EXPECT_EQ(alertsShown(), QStringList{});
    ASSERT_NE(selection(), nullptr);
    EXPECT_EQ(selection()->keys(), QStringList{"P000000001"});
}

// Rows chosen one after another join the selection in the order tapped, whichever read of their roles ends first.
TEST_F(PVMultiSelectTest, RowsChosenQuicklyJoinInTheOrderTapped) {
    relation(52, "P000000002", "ZPDVJE");
    relation(53, "P000000003", "ZPDVJE");
    list_->accionMantenerPulsado(at("P000000001"));
    settle();
    ASSERT_NE(selection(), nullptr);
    kit::TableView* t = list_->tableView();
    held_.holdNext("pdv_joq_rel");
    t->tapRowAtIndexPath(at("P000000002"));
    ASSERT_TRUE(held_.waitUntilHeld()) << "the first row's read did not start";
    t->tapRowAtIndexPath(at("P000000003"));
    // The first read is held, so the wait cannot settle the workers: it runs the events until the second answers.
    ASSERT_TRUE(shelltest::waitUntil([this] { return list_->chosenRowsBeingRead() == 1; }, 30000));
    EXPECT_EQ(selection()->keys(), QStringList{"P000000001"}) << "the later row joined ahead of the earlier";
    held_.release();
    settle();
    EXPECT_EQ(selection()->keys(), (QStringList{"P000000001", "P000000002", "P000000003"}));
}

// Roles that cannot be read are an error, not a user who is no team leader.
TEST_F(PVMultiSelectTest, RolesThatCannotBeReadAreToldAsAnError) {
    list_->accionMantenerPulsado(at("P000000001"));
    settle();
    ASSERT_NE(selection(), nullptr);
    joq_.db->deleteDatabase();
    list_->tableView()->tapRowAtIndexPath(at("P000000002"));
    settle();
    EXPECT_EQ(alertsShown(), QStringList{"Error / No se han podido leer los permisos del usuario en el PdV"});
    EXPECT_EQ(selection()->keys(), QStringList{"P000000001"});
    EXPECT_FALSE(list_->tableView()->indexPathsForSelectedRows().contains(at("P000000002")));
    selection()->btnVolverPressed();
    settle();

    list_->accionMantenerPulsado(at("P000000001"));
    settle();
    EXPECT_EQ(alertsShown(), QStringList{"Error / No se han podido leer los permisos del usuario en el PdV"});
    EXPECT_FALSE(list_->isInEditingMode());
    EXPECT_EQ(selection(), nullptr);
}

TEST_F(PVMultiSelectTest, AnAcceptedRequestRefreshesTheListAndShowsTheAnswer) {
    relation(52, "P000000003", "ZPDVJE");
    list_->accionMantenerPulsado(at("P000000001"));
    settle();
    list_->tableView()->tapRowAtIndexPath(at("P000000003"));
    settle();
    selection()->btnDeduplicarPressed();
    ASSERT_NE(kit::viewWithTag(split_->view(), PVControllerMultiSelect::kOverlayTag), nullptr);
    const int resetsBefore = menu_->resets;
    shelltest::post(DeduplicacionOp::kNotificacionOk, {{DeduplicacionOp::kClaveTexto, "Deduplicación solicitada."}});
    // At once, not on a later turn: the overlay is gone and the answer is up.
    EXPECT_EQ(kit::viewWithTag(split_->view(), PVControllerMultiSelect::kOverlayTag), nullptr);
    EXPECT_EQ(alertsShown(), QStringList{"Información / Deduplicación solicitada."});
    EXPECT_FALSE(list_->isInEditingMode());
    EXPECT_GT(menu_->resets, resetsBefore);
}

TEST_F(PVMultiSelectTest, VolverLeavesWithoutARequest) {
    list_->accionMantenerPulsado(at("P000000001"));
    settle();
    ASSERT_NE(selection(), nullptr);
    selection()->btnVolverPressed();
    settle();
    EXPECT_FALSE(list_->isInEditingMode());
    EXPECT_EQ(selection(), nullptr);
    EXPECT_EQ(starts_, 0);
}

}  // namespace
