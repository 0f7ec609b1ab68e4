#pragma once
// Fresh package databases per test (bound to the test's thread), rows delivered as a download would
// deliver them, and screenshots of widgets for review.
#include "SUP_MIRVOMIRVODB.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/DeliveredRows.h"
#include "support/TempDir.h"

#include <QDir>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace commontest {

class PackageDatabases : public ::testing::Test {
protected:
    void SetUp() override {
        mirvo = SUP_MIRVOMIRVODB::newInstance(tmp.path());
        mirvo->createDatabase();
        mirvoScope = std::make_unique<mobile::DatabaseScope>(mirvo);
    }
    void TearDown() override {
        mirvoScope.reset();
        mirvo.reset();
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
