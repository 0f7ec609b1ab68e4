#pragma once
// The database class of package MIRVO: the process-wide facade over the package's database (the
// current instance of the calling thread), with its identity, life cycle, pending operations and
// log records, and its connection and synchronization: profiles, application, subscription,
// synchronization of the package or of groups, server-initiated settings. Every class operation
// forwards to the instance or to its synchronization client.
#include "SUP_MIRVOLogRecordImpl.h"
#include "SUP_MIRVOPackage.h"
#include "mobile/sync/SynchronizedDatabaseClass.h"

class SUP_MIRVOMIRVODB : public mobile::sync::SynchronizedDatabaseClass<SUP_MIRVOMIRVODB> {
public:
    using LogRecord = SUP_MIRVOLogRecordImpl;
    static const mobile::PackageMetaData& metaData() { return SUP_MIRVOPackage::metaData(); }
};
