#pragma once
// The logger of package CMKT: log records prefilled with code 9999 and component "CMKTDB".
#include "SUP_CMKTCMKTDB.h"

class SUP_CMKTLoggerImpl {
public:
    // A new, unsaved, prefilled record of the current database.
    static std::shared_ptr<SUP_CMKTLogRecordImpl> createRealLogRecord() { return SUP_CMKTLogRecordImpl::createRealLogRecord(); }
    // The logger of the current database.
    static mobile::PackageLogger& logger() { return SUP_CMKTCMKTDB::getLogger(); }
};
