#pragma once
// The database class of package MIRVO: the process-wide facade over the package's database (the
// current instance of the calling thread), with its identity, life cycle, pending operations and
// log records. Every class operation forwards to the instance.
#include "SUP_MIRVOLogRecordImpl.h"
#include "SUP_MIRVOPackage.h"
#include "mobile/db/PackageDatabaseClass.h"

class SUP_MIRVOMIRVODB : public mobile::PackageDatabaseClass<SUP_MIRVOMIRVODB> {
public:
    using LogRecord = SUP_MIRVOLogRecordImpl;
    static const mobile::PackageMetaData& metaData() { return SUP_MIRVOPackage::metaData(); }
};
