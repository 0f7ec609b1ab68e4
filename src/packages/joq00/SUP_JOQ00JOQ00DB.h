#pragma once
// The database class of package JOQ00: the process-wide facade over the package's database (the
// current instance of the calling thread), with its identity, life cycle, pending operations and
// log records. Every class operation forwards to the instance.
#include "SUP_JOQ00LogRecordImpl.h"
#include "SUP_JOQ00Package.h"
#include "mobile/db/PackageDatabaseClass.h"

class SUP_JOQ00JOQ00DB : public mobile::PackageDatabaseClass<SUP_JOQ00JOQ00DB> {
public:
    using LogRecord = SUP_JOQ00LogRecordImpl;
    static const mobile::PackageMetaData& metaData() { return SUP_JOQ00Package::metaData(); }
};
