/*
 * Turns an error report into a log record of the package's database; saving, submitting and
 * synchronizing are separate steps that do not call each other, so the caller runs them in that
 * order.
 */
#include "app/sync/CMKTErrorReportStore.h"

#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLogRecordImpl.h"
#include "mobile/core/Clock.h"
#include "mobile/values/DateTime.h"

void CMKTErrorReportStore::saveLogRecord(const ErrorReport& report) {
    auto record = SUP_CMKTLogRecordImpl::createRealLogRecord();
    record->setLevel(report.level);
    // The report's time is in seconds since the epoch and passes through a system time.
    record->setTimestamp(mobile::DateTime::fromSystemTime(mobile::fromSecondsSinceEpoch(report.timestamp)));
    record->setOperation(report.operation.toStdString());
    record->setComponent(report.component.toStdString());
    record->setEisCode(report.eisCode.toStdString());
    record->setCode(report.code);
    record->setMessage(report.message.toStdString());
    record->save();
}

void CMKTErrorReportStore::submitLogRecords() { SUP_CMKTCMKTDB::submitLogRecords(); }

void CMKTErrorReportStore::synchronize(const QString& group) { SUP_CMKTCMKTDB::synchronize(group.toStdString()); }
