#pragma once
// The database class of the test package, shaped like the three real ones.
#include "SUP_TSTLogRecordImpl.h"
#include "SUP_TSTPackage.h"
#include "mobile/db/PackageDatabaseClass.h"

class SUP_TSTTSTDB : public mobile::PackageDatabaseClass<SUP_TSTTSTDB> {
public:
    using LogRecord = SUP_TSTLogRecordImpl;
    static const mobile::PackageMetaData& metaData() { return SUP_TSTPackage::metaData(); }
};
