#pragma once
// Where error reports go: a log record of the marketing package that the next synchronization uploads. The
// start-up installs the package's implementation once the package database exists.
#include <QString>

// The fields of one stored error report.
struct ErrorReport {
    int level = 0;
    double timestamp = 0;  // seconds since 1970
    QString operation;
    QString component;
    QString eisCode;
    int code = 0;
    QString message;
};

class ErrorReportStore {
public:
    virtual ~ErrorReportStore() = default;
    // Creates and saves a log record with the report's fields.
    virtual void saveLogRecord(const ErrorReport& report) = 0;
    // Queues the package's log records for upload.
    virtual void submitLogRecords() = 0;
    // Synchronizes one group of the package; blocks until it ends, raises on failure.
    virtual void synchronize(const QString& group) = 0;
};
