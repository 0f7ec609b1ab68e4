#pragma once
// The database class of package JOQ00: the process-wide facade over the package's database (the
// current instance of the calling thread), with its identity, life cycle, pending operations and
// log records, and its connection and synchronization: profiles, application, subscription,
// synchronization of the package or of groups, server-initiated settings. Every class operation
// forwards to the instance or to its synchronization client.
#include "SUP_JOQ00LogRecordImpl.h"
#include "SUP_JOQ00Package.h"
#include "mobile/sync/SynchronizedDatabaseClass.h"

class SUP_JOQ00JOQ00DB : public mobile::sync::SynchronizedDatabaseClass<SUP_JOQ00JOQ00DB> {
public:
    using LogRecord = SUP_JOQ00LogRecordImpl;
    static const mobile::PackageMetaData& metaData() { return SUP_JOQ00Package::metaData(); }
};
