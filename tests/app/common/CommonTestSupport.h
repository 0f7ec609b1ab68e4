#pragma once
// Fresh package databases per test (bound to the test's thread), rows delivered as a download would
// deliver them, and screenshots of widgets for review.
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/AppTestSupport.h"
#include "foundation/Dispatch.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/DeliveredRows.h"
#include "support/PackageDb.h"
#include "support/Screenshots.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QString>
#include <QWidget>

#include <chrono>
#include <memory>

namespace commontest {

class PackageDatabases : public ::testing::Test {
protected:
    void SetUp() override {
        auto m = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp.path(), false);
        mirvo = std::move(m.db);
        mirvoScope = std::move(m.scope);
        auto j = testsupport::OpenDb::fresh<SUP_JOQ00JOQ00DB>(tmp.path());
        joq = std::move(j.db);
        joqScope = std::move(j.scope);
    }
    void TearDown() override {
        joqScope.reset();
        joq.reset();
        mirvoScope.reset();
        mirvo.reset();
    }

    // A row as the back end delivers it (not pending).
    template <class T, class Fill>
    void deliver(const std::shared_ptr<mobile::Database>& db, std::int64_t key, Fill fill) {
        testsupport::deliverRow<T>(db, key, fill);
    }

    testsupport::TempDir tmp;
    std::shared_ptr<mobile::Database> mirvo;
    std::unique_ptr<mobile::DatabaseScope> mirvoScope;
    std::shared_ptr<mobile::Database> joq;
    std::unique_ptr<mobile::DatabaseScope> joqScope;
};

// The same, for tests that start work off the main thread: each ends only once every worker has ended and what it
// queued for the main thread has run.
class WorkerPackageDatabases : public PackageDatabases {
protected:
    void TearDown() override {
        settle();
        PackageDatabases::TearDown();
    }
    static void settle() {
        ASSERT_TRUE(foundation::waitForBackgroundThreads(std::chrono::seconds(10)));
        apptest::drainEvents();
    }
};

// Saves the widget as <name>.png into $MIRVODA_SCREENSHOTS; returns the path (empty when not asked for).
inline QString saveScreenshot(QWidget& widget, const QString& name) {
    return testsupport::saveScreenshot(widget, name + QStringLiteral(".png"));
}

}  // namespace commontest
