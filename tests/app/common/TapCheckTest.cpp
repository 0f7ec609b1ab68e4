// The tap check: a statement a tap starts on the main thread is reported with the screen and what was tapped, for
// every kind of tap the kit hands on; a tap that reads nothing, typing, and a read outside a tap are not; a tap
// handed on inside another is one tap; the list of exceptions names a screen and, where it says so, one tap.
#include "support/PackageDb.h"
#include "support/TapCheck.h"
#include "support/TempDir.h"

#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOTASK.h"
#include "kit/Window.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/ViewController.h"
#include "kit/controls/Button.h"
#include "kit/gesture/TapGestureRecognizer.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
namespace FILE_LOCAL {

// What a tap's handler does: a real read of the package, or nothing.
using Handler = std::function<void()>;

void readATask() { (void)SUP_MIRVOTASK::findByTaskId("T1"); }

// A screen whose one table's rows run the handler when tapped: the table's delegate is what a tap is charged to.
class RowsThatRun : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit RowsThatRun(Handler handler) : handler_(std::move(handler)) {}
    int numberOfRowsInSection(kit::TableView*, int) override { return 1; }
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) override { return new kit::TableViewCell; }
    void didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath&) override { handler_(); }

private:
    Handler handler_;
};

class AnswersThatRun : public kit::AlertViewDelegate {
public:
    explicit AnswersThatRun(Handler handler) : handler_(std::move(handler)) {}
    void clickedButtonAtIndex(kit::AlertView&, int) override { handler_(); }

private:
    Handler handler_;
};

class TapCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        mirvo = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp.path());
        window.setRootViewController(screen = new kit::ViewController);
        window.show();
    }
    void TearDown() override {
        kit::AlertTestHook::reset();
        mirvo.close();
    }

    testsupport::TempDir tmp;
    testsupport::OpenDb mirvo;
    kit::Window window;
    kit::ViewController* screen = nullptr;
    std::vector<testsupport::ReadingTap> reported;
    testsupport::TapCheck check{[this](const testsupport::ReadingTap& tap) { reported.push_back(tap); }};
};

// Each kind of tap the kit hands on: how to make it run the handler, the class it is charged to and what was tapped.
struct TapKind {
    const char* name;
    std::function<void(kit::ViewController* screen, Handler handler)> tap;
    std::string screen;
    std::string tapped;
};

const TapKind kTapKinds[] = {
    {"a button's touch",
     [](kit::ViewController* screen, Handler handler) {
         auto* button = new kit::Button(kit::Button::Type::Custom, screen->view());
         button->setTitle(QStringLiteral("Realizada"));
         button->addTarget([handler](kit::Control*) { handler(); }, kit::ControlEvent::TouchUpInside);
         button->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
     },
     "ViewController", "Button \"Realizada\""},
    {"a bar item",
     [](kit::ViewController* screen, Handler handler) {
         auto* item = new kit::BarButtonItem(QStringLiteral("Finalizar"), kit::BarButtonItem::Style::Plain, handler, screen);
         item->trigger();
     },
     "ViewController", "BarButtonItem \"Finalizar\""},
    {"a table's row",
     [](kit::ViewController* screen, Handler handler) {
         auto rows = std::make_shared<RowsThatRun>(handler);
         auto* table = new kit::TableView(kit::TableViewStyle::Plain, screen->view());
         table->setDataSource(rows.get());
         table->setDelegate(rows.get());
         table->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
         delete table;
     },
     "RowsThatRun", "TableView \"0/0\""},
    {"an alert's button",
     [](kit::ViewController*, Handler handler) {
         AnswersThatRun answers(handler);
         kit::AlertView alert(QStringLiteral("Mensaje"), QStringLiteral("¿Seguro?"), &answers, QStringLiteral("Cancelar"),
                              {QStringLiteral("Aceptar")});
         alert.show();
         kit::AlertTestHook::tap(alert, 1);
     },
     "AnswersThatRun", "AlertCenter \"Aceptar\""},
    {"a tap gesture",
     [](kit::ViewController* screen, Handler handler) {
         auto* gesture = new kit::TapGestureRecognizer([handler](kit::TapGestureRecognizer*) { handler(); });
         kit::addGestureRecognizer(screen->view(), gesture);
         gesture->simulateTap();
     },
     "ViewController", "TapGestureRecognizer"},
};

TEST_F(TapCheckTest, ATapThatReadsIsReportedWithItsScreenAndWhatWasTapped) {
    const testsupport::InstalledTapCheck installed(check);
    for (const TapKind& kind : kTapKinds) {
        SCOPED_TRACE(kind.name);
        reported.clear();
        kind.tap(screen, readATask);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported.front().screen, kind.screen);
        EXPECT_EQ(reported.front().tapped, kind.tapped);
        EXPECT_EQ(reported.front().reads.statements, 1);
        EXPECT_NE(reported.front().reads.first.find("mirvo_1_0_task"), std::string::npos) << reported.front().reads.first;

        reported.clear();
        kind.tap(screen, [] {});
        EXPECT_TRUE(reported.empty()) << "a tap that read nothing was reported";
    }
}

TEST_F(TapCheckTest, ReadsOutsideATapTypingAndAnotherTapInsideAreNotTapsOfTheirOwn) {
    const testsupport::InstalledTapCheck installed(check);
    readATask();
    auto* field = new kit::Button(kit::Button::Type::Custom, screen->view());
    field->addTarget([](kit::Control*) { readATask(); }, kit::ControlEvent::EditingChanged);
    field->sendActionsForControlEvents(kit::ControlEvent::EditingChanged);
    EXPECT_TRUE(reported.empty()) << "a read outside a tap, or while typing, was reported";

    // A button whose action triggers a bar item that reads: one tap, the button's.
    auto* item = new kit::BarButtonItem(QStringLiteral("Grabar"), kit::BarButtonItem::Style::Plain, readATask, screen);
    auto* button = new kit::Button(kit::Button::Type::Custom, screen->view());
    button->setTitle(QStringLiteral("Guardar"));
    button->addTarget(
        [item](kit::Control*) {
            item->trigger();
            readATask();
        },
        kit::ControlEvent::TouchUpInside);
    {
        // A count around the tap, as the walk's opening check keeps one, still sees the tap's reads and those after.
        testsupport::StatementCount around({mirvo.db.get()});
        button->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
        readATask();
        EXPECT_EQ(around.count(), 3);
    }
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.front().tapped, "Button \"Guardar\"");
    EXPECT_EQ(reported.front().reads.statements, 2);
}

// A tap that wipes the data closes the connections it was watching: the check lets them go.
TEST_F(TapCheckTest, ATapThatClosesTheDatabaseEndsWithoutAReport) {
    const testsupport::InstalledTapCheck installed(check);
    auto* button = new kit::Button(kit::Button::Type::Custom, screen->view());
    button->addTarget([this](kit::Control*) { mirvo.db->deleteDatabase(); }, kit::ControlEvent::TouchUpInside);
    button->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    EXPECT_TRUE(reported.empty());
}

TEST(ReadsWhileTappingTest, AnEntryNamesItsScreenAndWhereItSaysSoOneTap) {
    // A list of its own, so the cases outlive the entries the real list drops: one entry narrowed to a tap, one for
    // every tap of its screen.
    const std::vector<testsupport::ReadsWhileTapping> list = {
        {"ZTareaDetail", "BarItemButton \"Ver PdV\"", "narrowed"},
        {"ZActivityForm", nullptr, "every tap"},
    };
    const struct {
        const char* screen;
        const char* tapped;
        bool listed;
    } cases[] = {
        {"ZTareaDetail", "BarItemButton \"Ver PdV\"", true},        {"ZTareaDetail", "BarItemButton \"Ver PdV", false},
        {"ZTareaDetail", "BarItemButton \"Ver Actividad\"", false}, {"ZTareaDetail", "ZUIButton \"Realizada\"", false},
        {"ZActivityForm", "ZUIButton \"Aceptar\"", true},           {"ZActivityForm", "TableView \"0/0\"", true},
        {"ZAlertDetail", "ZUIButton \"Finalizar\"", false},         {"ZTareaDetai", "BarItemButton \"Ver PdV\"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(testsupport::readsWhileTapping(list, c.screen, c.tapped) != nullptr, c.listed) << c.screen << " " << c.tapped;
}

}  // namespace FILE_LOCAL
}  // namespace
