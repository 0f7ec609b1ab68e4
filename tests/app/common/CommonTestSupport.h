#pragma once
// Fresh package databases per test (bound to the test's thread), rows delivered as a download would
// deliver them, and screenshots of widgets for review.
#include "SUP_JOQ00JOQ00DB.h"
#include "app/AppTestSupport.h"
#include "SUP_MIRVOMIRVODB.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/DeliveredRows.h"
#include "support/TempDir.h"

#include <QDir>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace commontest {

class PackageDatabases : public ::testing::Test {
protected:
    void SetUp() override {
        mirvo = SUP_MIRVOMIRVODB::newInstance(tmp.path());
        mirvo->createDatabase();
        mirvoScope = std::make_unique<mobile::DatabaseScope>(mirvo);
        joq = SUP_JOQ00JOQ00DB::newInstance(tmp.path());
        joq->createDatabase();
        joqScope = std::make_unique<mobile::DatabaseScope>(joq);
        giveServerIds(*joq, "joq00_1_0_keygenerator");
    }
    void TearDown() override {
        joqScope.reset();
        joq.reset();
        mirvoScope.reset();
        mirvo.reset();
    }

    // A server id range, as a synchronization would deliver it, so that the device can create rows.
    static void giveServerIds(mobile::Database& db, const std::string& table) {
        std::lock_guard lock(db.dblock());
        auto s = db.writer().prepare("INSERT INTO " + table +
                                     " (first_id,last_id,next_id,remote_id,batch_id) VALUES (1000,999999,1000,'device',1)");
        s.run();
    }

    // A row as the back end delivers it (not pending).
    template <class T, class Fill>
    void deliver(const std::shared_ptr<mobile::Database>& db, std::int64_t key, Fill fill) {
        auto o = T::getInstance();
        o->setSurrogateKey(key);
        fill(*o);
        mobile::DeliveredRows rows(db, T::metaData());
        rows.upsert(*o);
        rows.commit();
    }

    testsupport::TempDir tmp;
    std::shared_ptr<mobile::Database> mirvo;
    std::unique_ptr<mobile::DatabaseScope> mirvoScope;
    std::shared_ptr<mobile::Database> joq;
    std::unique_ptr<mobile::DatabaseScope> joqScope;
};

// Saves the widget as <name>.png into $MIRVODA_SCREENSHOTS; returns the path (empty when not asked for).
inline QString saveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("MIRVODA_SCREENSHOTS");
    if (folder.isEmpty()) return {};
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    widget.grab().save(path);
    return path;
}

}  // namespace commontest
