/*
 * Captures a few stack symbols as text and, separately, turns an error text into a log record that
 * is saved, submitted and synchronized in that order. The target store sits in one process-wide
 * slot behind a mutex, so setReportStore has to run before guardarStackTrace can do more than log.
 */
#include "app/sync/ZCapturaErrores.h"

#include "mobile/core/Clock.h"
#include "mobile/log/Logger.h"

#include <execinfo.h>

#include <cstdlib>
#include <mutex>

namespace {
namespace FILE_LOCAL {

std::mutex& storeMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<ErrorReportStore>& storeSlot() {
    static std::shared_ptr<ErrorReportStore> store;
    return store;
}

}  // namespace FILE_LOCAL
}  // namespace

QStringList ZCapturaErrores::backtrace() {
    void* frames[128];
    const int depth = ::backtrace(frames, 128);
    QStringList symbols;
    char** names = ::backtrace_symbols(frames, depth);
    if (!names) return symbols;
    // Takes at most five symbols and skips frames 0 to 3; a depth of 6 yields frames 4 and 5, a
    // depth of 4 or less an empty list.
    for (int i = 4; i < depth && i <= 8; ++i) symbols << QString::fromLocal8Bit(names[i]);
    // backtrace_symbols allocates the array and its strings as one block, so only the array is
    // freed, after the strings were copied.
    std::free(names);
    return symbols;
}

void ZCapturaErrores::setReportStore(std::shared_ptr<ErrorReportStore> store) {
    std::lock_guard lock(FILE_LOCAL::storeMutex());
    FILE_LOCAL::storeSlot() = std::move(store);
}

std::shared_ptr<ErrorReportStore> ZCapturaErrores::reportStore() {
    std::lock_guard lock(FILE_LOCAL::storeMutex());
    return FILE_LOCAL::storeSlot();
}

void ZCapturaErrores::guardarStackTrace(const QString& report) {
    if (report.contains(QLatin1String("Does Not Exist"))) return;
    // Holding its own shared_ptr keeps this store alive for the whole report, even if
    // setReportStore replaces it meanwhile, and without keeping the mutex locked during the
    // synchronization.
    const auto store = reportStore();
    if (!store) {
        MLOG_ERROR("Informe de error sin almacen de registros: %@", report.toStdString());
        return;
    }
    ErrorReport record;
    record.level = kErrorLevel;
    record.timestamp = mobile::secondsSinceEpoch(mobile::Clock::current().now());
    record.operation = kOperation;
    record.component = kComponent;
    record.eisCode = kEisCode;
    record.code = kCode;
    record.message = report;
    try {
        store->saveLogRecord(record);
    } catch (const std::exception& e) {
        // Reporting an error must not raise one of its own: the report stays in the log.
        MLOG_ERROR("Informe de error no guardado (%@): %@", e.what(), report.toStdString());
        return;
    }
    store->submitLogRecords();
    try {
        store->synchronize(kSystemGroup);
    } catch (const std::exception& e) {
        MLOG_ERROR("Excepcion %@", e.what());
    } catch (...) {
        MLOG_ERROR("Excepcion %@", "desconocida");
    }
}
