#pragma once
// Error reports as log records of the marketing package, uploaded by the package's next synchronization.
#include "app/sync/ErrorReportStore.h"

class CMKTErrorReportStore : public ErrorReportStore {
public:
    void saveLogRecord(const ErrorReport& report) override;
    void submitLogRecords() override;
    void synchronize(const QString& group) override;
};
