#pragma once
// Helpers shared by the foundation tests.
#include "support/EventLoopWait.h"
#include "support/TempDir.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimeZone>

#include <functional>

namespace testsupport {

// Runs the main thread's event loop until the condition holds; false after a generous bound, so that a broken
// test fails instead of hanging.
inline bool spinUntil(const std::function<bool()>& done, int boundMs = 10000) { return turnEventLoopUntil(done, boundMs); }

inline void drainEvents() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

inline QString folderOf(const TempDir& dir) { return QString::fromStdString(dir.path().string()); }

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}

inline const QString kMadrid = QStringLiteral("Europe/Madrid");

}  // namespace testsupport
