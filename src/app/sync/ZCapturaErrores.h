#pragma once
// Error reports: a short call stack, and a report stored as a log record that the next synchronization takes
// to the server.
#include "app/sync/ErrorReportStore.h"

#include <QStringList>

#include <memory>

class ZCapturaErrores {
public:
    ZCapturaErrores() = delete;

    static inline const QString kOperation = QStringLiteral("Mirvoda_APP_IOS");
    static inline const QString kComponent = QStringLiteral("Mirvoda");
    static inline const QString kEisCode = QStringLiteral("0");
    static constexpr int kCode = 500;
    // The error grade of the package loggers (trace 1 ... error 5, fatal 6).
    static constexpr int kErrorLevel = 5;
    static inline const QString kSystemGroup = QStringLiteral("system");

    // Symbols of frames 4 to 8 of the calling thread's stack (fewer when it is shallower).
    static QStringList backtrace();

    // Stores the report and synchronizes the package's "system" group; a text naming a missing object ("Does
    // Not Exist") is not reported. A failed synchronization is logged, not raised; without a store installed
    // the report is only logged.
    static void guardarStackTrace(const QString& report);

    static void setReportStore(std::shared_ptr<ErrorReportStore> store);
    static std::shared_ptr<ErrorReportStore> reportStore();
};
