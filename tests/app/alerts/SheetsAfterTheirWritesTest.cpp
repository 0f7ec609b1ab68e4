// A sheet opened again right after a tap queued its write on the sheet's lane shows what the write stored: its read
// waits for the writes given to the lane before it, whatever the sheet (task, alert, notice).
#include "../shell/ShellTestSupport.h"
#include "../tasks/TaskData.h"
#include "support/Gate.h"

#include "SUP_MIRVOALERT_ACTIVE.h"
#include "SUP_MIRVONOTIFICATION.h"
#include "app/alerts/AlertSheetWrites.h"
#include "app/alerts/ZAlertDetail.h"
#include "app/alerts/ZAvisoDetail.h"
#include "app/alerts/ZHResultContainer.h"
#include "app/common/PackageDataWorker.h"
#include "app/shell/ShellConstants.h"
#include "app/tasks/TareaEscrituras.h"
#include "app/tasks/ZTareaDetail.h"
#include "kit/controls/TextView.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

class SheetsAfterTheirWritesTest : public shelltest::ShellFixture {
public:
    void SetUp() override {
        shelltest::ShellFixture::SetUp();
        data = std::make_unique<tasktest::TaskData>(dir_.path());
        data->pointOfSale(1, "P1", "BAR LA PLAZA");
        data->tarea(10, {.id = "T1"});
        data->alert(20, "A1", "1", "E0001", "2027-05-01", "Grifo sin servicio");
        data->notice(30, "N1", "E0001", "2026-03-02", "09:15:00", "Nueva tarifa de grifo en vigor");
    }
    void TearDown() override {
        shelltest::ShellFixture::TearDown();
        data.reset();
    }
    std::unique_ptr<tasktest::TaskData> data;
};

TEST_F(SheetsAfterTheirWritesTest, ASheetOpenedWhileItsWriteWaitsShowsWhatTheWriteStored) {
    struct Case {
        const char* name;
        std::string lane;
        // Queues the sheet's write through its writer, as a tap of an earlier sheet does.
        std::function<void()> write;
        std::function<kit::ViewController*()> open;
        std::function<bool(kit::ViewController*)> loaded;
        std::function<std::string(kit::ViewController*)> shown;
        std::string written;
        int writesOfTheOpening = 0;  // queued on the lane by the sheet itself as it opens
    };
    const Case cases[] = {
        {"task comment", TareaEscrituras::carril(),
         [] { TareaEscrituras::comentario(nullptr, "T1", "Escrito en el carril", {}, [](bool) {}); },
         [] { return new ZTareaDetail(QRect(), SUP_MIRVOTASK::findByTaskId("T1")); },
         [](kit::ViewController* s) { return static_cast<ZTareaDetail*>(s)->loaded(); },
         [](kit::ViewController* s) { return static_cast<ZTareaDetail*>(s)->comentario()->text().toStdString(); },
         "Escrito en el carril"},
        {"alert result", AlertSheetWrites::lane(),
         [] {
             AlertSheetWrites::addResult(nullptr, "A1", "G1", "R01",
                                         [](std::shared_ptr<SUP_MIRVOA_ALERT_RESULTS>, std::optional<QString>) {});
         },
         [] { return new ZAlertDetail("A1", ZAlertDetail::kAALERT); },
         [](kit::ViewController* s) { return static_cast<ZAlertDetail*>(s)->loaded(); },
         [](kit::ViewController* s) {
             return std::to_string(static_cast<ZAlertDetail*>(s)->resultContainer()->results().size());
         },
         "1"},
        {"notice read mark", AlertSheetWrites::lane(),
         // Opening an unread notice marks it read on the lane; the sheet goes before the mark lands.
         [] { delete new ZAvisoDetail(SUP_MIRVONOTIFICATION::findByNotifId("N1")); },
         [] { return new ZAvisoDetail(SUP_MIRVONOTIFICATION::findByNotifId("N1")); },
         [](kit::ViewController* s) { return static_cast<ZAvisoDetail*>(s)->loaded(); },
         [](kit::ViewController* s) { return static_cast<ZAvisoDetail*>(s)->aviso()->STATUS(); }, kStatusFinal.toStdString(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::Gate gate;
        std::atomic<bool> holding = false;
        PackageDataWorker::inOrder(c.lane, "de la prueba", [&gate, &holding] {
            holding = true;
            gate.wait();
        });
        // Off the queue, so that what is queued after it counts from here.
        EXPECT_TRUE(shelltest::waitUntil([&] { return holding.load(); }));
        c.write();
        const int queued = PackageDataWorker::queuedOn(c.lane) + c.writesOfTheOpening;
        kit::ViewController* sheet = c.open();
        // The read either answers while the write still waits or waits behind it on the lane.
        EXPECT_TRUE(shelltest::waitUntil([&] { return c.loaded(sheet) || PackageDataWorker::queuedOn(c.lane) > queued; }));
        gate.open();
        shelltest::settle();
        ASSERT_TRUE(c.loaded(sheet));
        EXPECT_EQ(c.shown(sheet), c.written);
        delete sheet;
        shelltest::settle();
    }
}

}  // namespace
