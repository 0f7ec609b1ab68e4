#pragma once
// The logger of package MIRVO: log records prefilled with code 9999 and component "MIRVODB".
#include "SUP_MIRVOMIRVODB.h"

class SUP_MIRVOLoggerImpl {
public:
    // A new, unsaved, prefilled record of the current database.
    static std::shared_ptr<SUP_MIRVOLogRecordImpl> createRealLogRecord() { return SUP_MIRVOLogRecordImpl::createRealLogRecord(); }
    // The logger of the current database.
    static mobile::PackageLogger& logger() { return SUP_MIRVOMIRVODB::getLogger(); }
};
