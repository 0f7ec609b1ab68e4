// The tap check: a statement a tap starts on the main thread, read or write, is reported with the screen and what was
// tapped, for every kind of tap the kit hands on; a tap that runs nothing, typing, a read outside a tap and a write
// another thread makes are not; a tap handed on inside another is one tap; the lists of exceptions name a screen
// and, where they say so, one tap, one list for reads and one for writes.
#include "support/MainThreadWrites.h"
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
#include <thread>
#include <vector>

namespace {
namespace FILE_LOCAL {

// What a tap's handler does: a real read of the package, or nothing.
using Handler = std::function<void()>;

void readATask() { (void)SUP_MIRVOTASK::findByTaskId("T1"); }

// A task loaded from the back end: a row and its replay written on the calling thread.
void writeATask() {
    static int written = 0;
    auto task = SUP_MIRVOTASK::getInstance();
    task->setTASK_ID("W" + std::to_string(++written));
    task->LOAD_TASK_GENDATA();
}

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
    std::vector<testsupport::ReportedTap> reported;
    testsupport::TapCheck check{[this](const testsupport::ReportedTap& tap) { reported.push_back(tap); }};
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

TEST_F(TapCheckTest, ATapThatReadsOrWritesIsReportedWithItsScreenAndWhatWasTapped) {
    const testsupport::InstalledTapCheck installed(check);
    const struct {
        const char* what;
        Handler handler;
        bool reads;
        bool writes;
    } handlers[] = {
        {"a read", readATask, true, false},
        {"a write", writeATask, false, true},
        {"nothing", [] {}, false, false},
    };
    for (const TapKind& kind : kTapKinds)
        for (const auto& h : handlers) {
            SCOPED_TRACE(std::string(kind.name) + ", " + h.what);
            reported.clear();
            kind.tap(screen, h.handler);
            if (!h.reads && !h.writes) {
                EXPECT_TRUE(reported.empty()) << "a tap that ran nothing was reported";
                continue;
            }
            ASSERT_EQ(reported.size(), 1u);
            const testsupport::ReportedTap& tap = reported.front();
            EXPECT_EQ(tap.screen, kind.screen);
            EXPECT_EQ(tap.tapped, kind.tapped);
            EXPECT_EQ(tap.reads.statements, h.reads ? 1 : 0);
            if (h.reads) {
                EXPECT_NE(tap.reads.first.find("mirvo_1_0_task"), std::string::npos) << tap.reads.first;
            }
            EXPECT_EQ(tap.writes.statements > 0, h.writes);
        }
}

// A tap is let off what a list names for it: its reads by the list of reads, its writes by the list of writes.
TEST_F(TapCheckTest, EachListLetsOffOnlyWhatItNames) {
    const std::vector<testsupport::ListedTap> none;
    const std::vector<testsupport::ListedTap> thisScreen = {{"ViewController", nullptr, "listed"}};
    const auto readAndWrite = [] {
        readATask();
        writeATask();
    };
    const auto writeOnAnotherThread = [db = mirvo.db] {
        std::thread([db] {
            const mobile::DatabaseScope bound(db);
            writeATask();
        }).join();
    };
    const struct {
        const char* what;
        Handler handler;
        const std::vector<testsupport::ListedTap>& reading;
        const std::vector<testsupport::ListedTap>& writing;
        bool reported;
    } cases[] = {
        {"a write, nothing listed", writeATask, none, none, true},
        {"a write, listed as reading", writeATask, thisScreen, none, true},
        {"a write, listed as writing", writeATask, none, thisScreen, false},
        {"a read, listed as writing", readATask, none, thisScreen, true},
        {"a read and a write, listed as writing", readAndWrite, none, thisScreen, true},
        {"a read and a write, listed as reading", readAndWrite, thisScreen, none, true},
        {"a read and a write, listed as both", readAndWrite, thisScreen, thisScreen, false},
        {"a write another thread makes", writeOnAnotherThread, none, none, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reported.clear();
        testsupport::TapCheck listing([this](const testsupport::ReportedTap& tap) { reported.push_back(tap); }, c.reading,
                                      c.writing);
        const testsupport::InstalledTapCheck installed(listing);
        kTapKinds[0].tap(screen, c.handler);
        EXPECT_EQ(reported.size(), c.reported ? 1u : 0u);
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
            writeATask();
        },
        kit::ControlEvent::TouchUpInside);
    writeATask();  // the first write of a connection prepares what later ones reuse
    std::int64_t writesOfOneTask = 0;
    {
        testsupport::MainThreadWrites one(std::vector<mobile::Database*>{mirvo.db.get()});
        writeATask();
        writesOfOneTask = one.count();
    }
    ASSERT_GT(writesOfOneTask, 0);
    {
        // Counts around the tap, as the walk's opening check and a screen test keep them, still see the tap's reads
        // and writes and those after.
        testsupport::StatementCount around({mirvo.db.get()});
        testsupport::MainThreadWrites aroundWrites(std::vector<mobile::Database*>{mirvo.db.get()});
        button->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
        readATask();
        writeATask();
        EXPECT_EQ(around.count(), 3);
        EXPECT_EQ(aroundWrites.count(), 2 * writesOfOneTask);
    }
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.front().tapped, "Button \"Guardar\"");
    EXPECT_EQ(reported.front().reads.statements, 2);
    EXPECT_EQ(reported.front().writes.statements, writesOfOneTask);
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
    const std::vector<testsupport::ListedTap> list = {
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
        EXPECT_EQ(testsupport::listedTap(list, c.screen, c.tapped) != nullptr, c.listed) << c.screen << " " << c.tapped;
}

}  // namespace FILE_LOCAL
}  // namespace
