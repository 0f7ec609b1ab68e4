#pragma once
// The database class of the companion test package, shaped like the three real ones.
#include "SUP_QRYLogRecordImpl.h"
#include "SUP_QRYPackage.h"
#include "mobile/db/PackageDatabaseClass.h"

class SUP_QRYQRYDB : public mobile::PackageDatabaseClass<SUP_QRYQRYDB> {
public:
    using LogRecord = SUP_QRYLogRecordImpl;
    static const mobile::PackageMetaData& metaData() { return SUP_QRYPackage::metaData(); }
};
