#pragma once
// The database class of the selection lists' test package.
#include "SUP_TSTCPackage.h"
#include "mobile/db/PackageDatabaseClass.h"

class SUP_TSTCTSTCDB : public mobile::PackageDatabaseClass<SUP_TSTCTSTCDB> {
public:
    static const mobile::PackageMetaData& metaData() { return SUP_TSTCPackage::metaData(); }
};
