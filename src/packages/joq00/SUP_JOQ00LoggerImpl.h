#pragma once
// The logger of package JOQ00: log records prefilled with code 9999 and component "JOQ00DB".
#include "SUP_JOQ00JOQ00DB.h"

class SUP_JOQ00LoggerImpl {
public:
    // A new, unsaved, prefilled record of the current database.
    static std::shared_ptr<SUP_JOQ00LogRecordImpl> createRealLogRecord() { return SUP_JOQ00LogRecordImpl::createRealLogRecord(); }
    // The logger of the current database.
    static mobile::PackageLogger& logger() { return SUP_JOQ00JOQ00DB::getLogger(); }
};
