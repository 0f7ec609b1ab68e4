#pragma once
// The database class of package CMKT: the process-wide facade over the package's database (the
// current instance of the calling thread), with its identity, life cycle, pending operations and
// log records, and its connection and synchronization: profiles, application, subscription,
// synchronization of the package or of groups, server-initiated settings. Every class operation
// forwards to the instance or to its synchronization client.
#include "SUP_CMKTLogRecordImpl.h"
#include "SUP_CMKTPackage.h"
#include "mobile/sync/SynchronizedDatabaseClass.h"

class SUP_CMKTCMKTDB : public mobile::sync::SynchronizedDatabaseClass<SUP_CMKTCMKTDB> {
public:
    using LogRecord = SUP_CMKTLogRecordImpl;
    static const mobile::PackageMetaData& metaData() { return SUP_CMKTPackage::metaData(); }
};
