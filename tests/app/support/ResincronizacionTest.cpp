// The full resynchronization's rules without its screen: which packages run and what the run's outcome is
// for every combination of failures, the daily reset requests, the time recorded only after a run that did
// not fail, and the byte totals the status listener keeps from the synchronization's threads.
#include "app/AppTestSupport.h"
#include "app/support/ResincronizacionPaquetes.h"
#include "app/support/ZSincContadores.h"
#include "app/support/ZSincListener.h"
#include "app/support/ZSoporteTextos.h"
#include "mobile/core/VirtualClock.h"
#include "mobile/db/DatabaseScope.h"

#include "SUP_CMKTACTION_LDCTRL.h"
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLEAD_LDCTRL.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD_LDCTRL.h"
#include "SUP_MIRVOPDV_LDCTRL.h"

#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The step at which a simulated package throws. The numeric values 0, 1 and 2 also make up the
// case names in the failure messages.
enum class Falla { No, Reset, Sync };

TEST(Resincronizacion, OutcomePerCombinationOfPackageFailures) {
    struct Case {
        // One failure per package, in the order in which the packages are handed to ejecutar().
        Falla cmkt, mirvo, joq;
        bool diaria;
        // The exact steps expected, in order. A step that throws is still listed, because it is
        // recorded before it throws.
        std::vector<std::string> pasos;
        bool fallo;
    };
    const Case cases[] = {
        {Falla::No,
         Falla::No,
         Falla::No,
         true,
         {"reset CMKT", "sync CMKT", "reset MIRVO", "sync MIRVO", "reset JOQ", "sync JOQ"},
         false},
        {Falla::No, Falla::No, Falla::No, false, {"sync CMKT", "sync MIRVO", "sync JOQ"}, false},
        // A failed CMKT synchronization skips MIRVO; JOQ00 still runs once; the run has failed.
        {Falla::Sync, Falla::No, Falla::No, false, {"sync CMKT", "sync JOQ"}, true},
        {Falla::No, Falla::Sync, Falla::No, false, {"sync CMKT", "sync MIRVO", "sync JOQ"}, true},
        {Falla::No, Falla::No, Falla::Sync, false, {"sync CMKT", "sync MIRVO", "sync JOQ"}, true},
        {Falla::Sync, Falla::Sync, Falla::Sync, false, {"sync CMKT", "sync JOQ"}, true},
        {Falla::No,
         Falla::Sync,
         Falla::Sync,
         true,
         {"reset CMKT", "sync CMKT", "reset MIRVO", "sync MIRVO", "reset JOQ", "sync JOQ"},
         true},
        // Queueing the resets is guarded with the synchronization: the package fails and is not synchronized.
        {Falla::Reset, Falla::No, Falla::No, true, {"reset CMKT", "reset JOQ", "sync JOQ"}, true},
        {Falla::No, Falla::Reset, Falla::No, true, {"reset CMKT", "sync CMKT", "reset MIRVO", "reset JOQ", "sync JOQ"}, true},
        // Without the daily flag the resets are not queued, so they cannot fail.
        {Falla::Reset, Falla::Reset, Falla::No, false, {"sync CMKT", "sync MIRVO", "sync JOQ"}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> pasos;
        // Builds a package from a name and a failure, with two callbacks: the first queues the
        // resets, the second synchronizes. They share the step list by reference but copy the name
        // and the failure, since those parameters are gone by the time ejecutar() runs the
        // callbacks.
        auto paquete = [&](const std::string& nombre, Falla falla) {
            return ResincronizacionPaquetes::Paquete{nombre,
                                                     [&pasos, nombre, falla] {
                                                         pasos.push_back("reset " + nombre);
                                                         // Nothing in the test catches this exception, so
                                                         // ejecutar() has to turn it into a failed package
                                                         // and go on. With CMKT failing here, the steps are
                                                         // "reset CMKT", "reset JOQ", "sync JOQ": MIRVO is
                                                         // skipped just as after a failed synchronization.
                                                         if (falla == Falla::Reset) throw std::runtime_error("cola");
                                                     },
                                                     [&pasos, nombre, falla] {
                                                         pasos.push_back("sync " + nombre);
                                                         if (falla == Falla::Sync) throw std::runtime_error("red");
                                                     }};
        };
        const auto r = ResincronizacionPaquetes::ejecutar(c.diaria, paquete("CMKT", c.cmkt), paquete("MIRVO", c.mirvo),
                                                          paquete("JOQ", c.joq));
        // Labels the case by its digits. Failures of No, Sync, Sync with the daily flag give "022
        // daily", and a lone CMKT synchronization failure gives "200".
        const std::string name = std::to_string(static_cast<int>(c.cmkt)) + std::to_string(static_cast<int>(c.mirvo)) +
                                 std::to_string(static_cast<int>(c.joq)) + (c.diaria ? " daily" : "");
        EXPECT_EQ(pasos, c.pasos) << name;
        // The result fails if any package that ran has failed. In the last case two packages are
        // set to fail on reset, but without the daily flag that callback is not called and the run
        // succeeds.
        EXPECT_EQ(r.fallo, c.fallo) << name;
    }
}

// Adds the clock to what the settings fixture restores, because the test below replaces the clock
// of the whole process.
class ResincronizacionRegistro : public apptest::SettingsTest {
protected:
    void TearDown() override {
        // Without this, tests that run later in the same process would inherit the stopped virtual
        // clock.
        mobile::Clock::setCurrent(nullptr);
        apptest::SettingsTest::TearDown();
    }
};

TEST_F(ResincronizacionRegistro, OnlyARunThatDidNotFailRecordsItsTime) {
    // 2026-03-10 10:00 UTC.
    auto clock = std::make_shared<mobile::VirtualClock>(mobile::fromSecondsSinceEpoch(1773136800));
    mobile::Clock::setCurrent(clock);
    // 86400 seconds are one day, so the stored run falls on 9 March at 10:00 UTC and the resets of
    // 10 March are still due.
    const double yesterday = 1773136800 - 86400;
    set(QStringLiteral("kLastAllSync"), yesterday);
    EXPECT_TRUE(ResincronizacionPaquetes::sincronizacionDiaria());

    // The result holds the failure flag and the names of the failed packages. With the flag set,
    // the stored time must stay at yesterday's value.
    ResincronizacionPaquetes::registrarResultado({true, {"MIRVO"}});
    EXPECT_EQ(stored(QStringLiteral("kLastAllSync")).toDouble(), yesterday);
    EXPECT_TRUE(ResincronizacionPaquetes::sincronizacionDiaria()) << "a failed run still leaves the day's resets due";

    // Moving the clock makes the new record distinguishable from the starting time: 5 minutes are
    // the 300 seconds added in the check below.
    clock->advance(5min);
    ResincronizacionPaquetes::registrarResultado({false, {}});
    EXPECT_EQ(stored(QStringLiteral("kLastAllSync")).toDouble(), 1773136800 + 300);
    // The last recorded run is now on the current day, so a second run today queues no resets.
    EXPECT_FALSE(ResincronizacionPaquetes::sincronizacionDiaria());
    // The text is in local time, not UTC: the run at 10:05 UTC reads 11:05, one hour ahead on that
    // March date.
    EXPECT_EQ(ResincronizacionPaquetes::fechaUltimaSincronizacion(), QStringLiteral("10/03/2026 11:05:00"));
}

TEST(ResincronizacionResets, DailyResetRequestsOfBothPackages) {
    testsupport::TempDir tmp;
    auto cmkt = SUP_CMKTCMKTDB::newInstance(tmp.path() / "cmkt");
    auto mirvo = SUP_MIRVOMIRVODB::newInstance(tmp.path() / "mirvo");
    // Both databases need the same preparation and differ only in the name of their key table.
    for (const auto& [db, table] : {std::pair{cmkt, "cmkt_1_0_keygenerator"}, std::pair{mirvo, "mirvo_1_0_keygenerator"}}) {
        db->createDatabase();
        // The write connection is used under the database's own lock, which is released at the end
        // of each pass.
        std::lock_guard lock(db->dblock());
        // Seeds the key generator with the range 1000 to 999999, starting at 1000, so that the
        // creates below have keys to draw from in a database that has never synchronized.
        db->writer().exec(std::string("INSERT INTO ") + table +
                          " (first_id,last_id,next_id,remote_id,batch_id) VALUES (1000,999999,1000,'device',1)");
    }
    {
        // The generated classes' static calls take no database argument. The scope selects the one
        // they work on, and its block must end before the other package's scope begins.
        mobile::DatabaseScope scope(cmkt);
        ResincronizacionPaquetes::operacionesResetCMKT(QStringLiteral("USR1"));
        auto actions = SUP_CMKTACTION_LDCTRL::getPendingObjects();
        auto leads = SUP_CMKTLEAD_LDCTRL::getPendingObjects();
        ASSERT_EQ(actions.size(), 1u);
        ASSERT_EQ(leads.size(), 1u);
        // Plain creates: no operation header names them.
        EXPECT_EQ(actions[0]->getLastOperation(), "create");
        EXPECT_EQ(leads[0]->getLastOperation(), "create");
        EXPECT_TRUE(actions[0]->isSubmitted() && leads[0]->isSubmitted());
        EXPECT_EQ(actions[0]->USERID(), "USR1");
        EXPECT_EQ(leads[0]->USERID(), "USR1");
        // The replay counter gives the order in which requests were queued, so the smaller number
        // is the earlier request.
        EXPECT_LT(actions[0]->replayCounter(), leads[0]->replayCounter()) << "the action's reset first";
    }
    {
        mobile::DatabaseScope scope(mirvo);
        ResincronizacionPaquetes::operacionesResetMIRVO(QStringLiteral("USR1"));
        auto heads = SUP_MIRVOPDV_HEAD_LDCTRL::getPendingObjects();
        auto pdvs = SUP_MIRVOPDV_LDCTRL::getPendingObjects();
        ASSERT_EQ(heads.size(), 1u);
        ASSERT_EQ(pdvs.size(), 1u);
        // Unlike the CMKT resets, these carry an operation header, so the last operation is the
        // reset's own name instead of "create".
        EXPECT_EQ(heads[0]->getLastOperation(), "PDV_HEAD_LDCTRL_RESET");
        EXPECT_EQ(pdvs[0]->getLastOperation(), "PDV_LDCTRL_RESET");
        EXPECT_EQ(heads[0]->PDV_NUMBER(), "");
        EXPECT_EQ(pdvs[0]->USERID(), "USR1");
        EXPECT_TRUE(heads[0]->isSubmitted() && pdvs[0]->isSubmitted());
        // The same ordering rule as for CMKT, here between the two MIRVO tables.
        EXPECT_LT(heads[0]->replayCounter(), pdvs[0]->replayCounter()) << "the head's reset first";
    }
}

TEST(ResincronizacionListener, ByteTotalsAddUpAcrossThreadsAndRuns) {
    auto contadores = std::make_shared<ZSincContadores>();
    // The observer runs on whichever thread reported the change, so the list of notices needs a
    // lock of its own.
    std::mutex mutex;
    std::vector<std::pair<ZSincContadores::Campo, QString>> avisos;
    contadores->setObservador([&](ZSincContadores::Campo campo, const QString& texto) {
        std::lock_guard lock(mutex);
        avisos.emplace_back(campo, texto);
    });
    // Three packages synchronizing on threads of their own, each with its own listener.
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([contadores] {
            // Each thread has its own listener, but all of them add to the same counters. The
            // lambda copies the shared pointer, which keeps the counters alive while the thread
            // runs.
            ZSincListener listener(contadores);
            for (int i = 0; i < 1000; ++i) {
                mobile::sync::SyncStatusInfo info;
                // Runs through the state values 0 to 13. The totals must add up whatever state a
                // report carries.
                info.state = i % 14;
                // 3 threads with 1000 reports of 3 bytes each give the 9000 received below, and 2
                // bytes each give the 6000 sent. A lost update between threads would leave a
                // smaller total.
                info.bytesReceived = 3;
                info.bytesSent = 2;
                listener.onGetSyncStatusChange(info);
            }
        });
    // All threads must have ended before the totals and the notices are read, since the test reads
    // the list without taking the lock.
    for (auto& t : threads) t.join();
    EXPECT_EQ(contadores->recibidos(), 9000);
    EXPECT_EQ(contadores->enviados(), 6000);
    // Each of the 3000 reports produces one notice for the bytes received and one for the bytes
    // sent.
    EXPECT_EQ(avisos.size(), 6000u) << "no business object named: no status-line change";
    // The final text is looked for anywhere in the list, because the order in which the threads'
    // notices arrive is not fixed.
    bool lastReceived = false;
    for (const auto& [campo, texto] : avisos)
        if (campo == ZSincContadores::Campo::Recibidos && texto == QStringLiteral("9.000 B")) lastReceived = true;
    EXPECT_TRUE(lastReceived);

    avisos.clear();
    // A new listener on the same counters stands for a later run: the totals go on from 9000
    // instead of starting again.
    ZSincListener listener(contadores);
    mobile::sync::SyncStatusInfo info;
    info.currentMBO = "ChangeLogImpl";
    listener.onGetSyncStatusChange(info);
    info.currentMBO = "PDV_HEAD";
    info.bytesReceived = 10;
    listener.onGetSyncStatusChange(info);
    // With a business object named, a report gives three notices: status line, received, sent. Two
    // reports make six, so positions 0 and 3 are the status lines and position 4 is the second
    // received total, 9000 + 10.
    ASSERT_EQ(avisos.size(), 6u);
    // The internal name ChangeLogImpl is not shown to the user; a general text replaces it, while
    // PDV_HEAD is shown as it is.
    EXPECT_EQ(avisos[0].second, QStringLiteral("Sincronizando ..."));
    EXPECT_EQ(avisos[3].second, QStringLiteral("PDV_HEAD"));
    EXPECT_EQ(avisos[4].second, QStringLiteral("9.010 B"));

    // A delegate that is gone is not called.
    contadores.reset();
    // The joined threads' copies are gone and the test has just given up its own reference. The
    // only expectation is that this call returns normally.
    listener.onGetSyncStatusChange(info);
}

TEST(Soporte, RestartIsOfferedOnlyWithTheCountOfWhatItDiscards) {
    // A negative count means that the pending operations are not yet known. The function then
    // returns no confirmation at all, so no dialog can be built from it.
    EXPECT_FALSE(ZSoporteTextos::confirmacionReinicio(-1)) << "still counting: no restart";
    const auto none = ZSoporteTextos::confirmacionReinicio(0);
    // An ASSERT, because the lines below dereference the optional. A count of zero does yield a
    // confirmation, with the base message and no sentence about losses.
    ASSERT_TRUE(none);
    EXPECT_EQ(none->titulo, QStringLiteral("Importante"));
    EXPECT_EQ(none->mensaje, ZSoporteTextos::kConfirmacionMensaje);
    EXPECT_EQ(none->cancelar, QStringLiteral("Cancelar"));
    EXPECT_EQ(none->aceptar, QStringLiteral("Aceptar"));
    // One operation takes the singular verb and noun; 37 below takes the plural of both.
    EXPECT_TRUE(
        ZSoporteTextos::confirmacionReinicio(1)->mensaje.endsWith(QStringLiteral("\n\nSe perderá 1 operación pendiente.")));
    EXPECT_TRUE(
        ZSoporteTextos::confirmacionReinicio(37)->mensaje.endsWith(QStringLiteral("\n\nSe perderán 37 operaciones pendientes.")));

    // The detail text uses the same convention as the confirmation: a negative count is shown as
    // still being calculated.
    EXPECT_EQ(ZSoporteTextos::detallePendientes(-1), QStringLiteral("Calculando ..."));
    EXPECT_EQ(ZSoporteTextos::detallePendientes(12), QStringLiteral("12"));
    // The setting arrives as the text "YES" or "NO", and "YES" adds a second row to the menu.
    EXPECT_EQ(ZSoporteTextos::filasMenu("NO"), 1);
    EXPECT_EQ(ZSoporteTextos::filasMenu("YES"), 2);
    EXPECT_TRUE(ZSoporteTextos::notaCIS(QStringLiteral("900 100 200")).endsWith(QStringLiteral("en el habitual 900 100 200.")));
}

}  // namespace
