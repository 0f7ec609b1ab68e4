#pragma once
// The database class of package CMKT: the process-wide facade over the package's database (the
// current instance of the calling thread), with its identity, life cycle, pending operations and
// log records. Every class operation forwards to the instance.
#include "SUP_CMKTLogRecordImpl.h"
#include "SUP_CMKTPackage.h"
#include "mobile/db/PackageDatabaseClass.h"

class SUP_CMKTCMKTDB : public mobile::PackageDatabaseClass<SUP_CMKTCMKTDB> {
public:
    using LogRecord = SUP_CMKTLogRecordImpl;
    static const mobile::PackageMetaData& metaData() { return SUP_CMKTPackage::metaData(); }
};
