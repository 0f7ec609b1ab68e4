#pragma once
// The connection profile of a package database and its synchronization profile: named settings the start-up
// writes (user, password, server, port, asynchronous replay, ...) and the synchronization reads. Shared, live
// objects: a change made through the database class takes effect at the next synchronization. Thread-safe.
//
// The password is held as a Secret and never printed. The network protocol and stream settings are kept as
// given, but the client always talks TLS with certificate checking (plain HTTP only between loopback ends),
// whatever they say.
#include "mobile/log/Secret.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace mobile::sync {

class SynchronizationProfile {
public:
    // Generic settings by key, as the preset writes them ("domainName", "mlHost", "mlPort", ...).
    void setString(const std::string& key, const std::string& value);
    void setInt(const std::string& key, std::int64_t value);
    void remove(const std::string& key);
    std::optional<std::string> getString(const std::string& key) const;
    std::optional<std::int64_t> getInt(const std::string& key) const;
    bool has(const std::string& key) const;

    // Named settings.
    std::string domainName() const { return getString("domainName").value_or(""); }
    void setDomainName(const std::string& v) { setString("domainName", v); }
    std::string serverName() const { return getString("mlHost").value_or(""); }
    void setServerName(const std::string& v) { setString("mlHost", v); }
    int portNumber() const { return static_cast<int>(getInt("mlPort").value_or(0)); }
    void setPortNumber(int v) { setInt("mlPort", v); }
    std::string networkProtocol() const { return getString("mlStreamType").value_or(""); }
    void setNetworkProtocol(const std::string& v) { setString("mlStreamType", v); }
    std::string networkStreamParams() const { return getString("mlStreamParams").value_or(""); }
    // "url_suffix=<path>" also sets the relay URL suffix.
    void setNetworkStreamParams(const std::string& v);
    std::string userName() const { return getString("user").value_or(""); }
    void setUserName(const std::string& v) { setString("user", v); }
    Secret password() const;
    void setPassword(const Secret& v);
    bool asyncReplay() const { return getString("asyncReplay").value_or("false") == "true"; }
    void setAsyncReplay(bool on) { setString("asyncReplay", on ? "true" : "false"); }
    bool changeLogEnabled() const { return getString("changeLogEnabled").value_or("false") == "true"; }
    bool traceEnabled() const { return getString("traceEnabled").value_or("false") == "true"; }
    void setTraceEnabled(bool on) { setString("traceEnabled", on ? "true" : "false"); }
    void setTracePayload(bool on) { setString("tracePayload", on ? "true" : "false"); }

    // The memory a download may take while it is applied, in KiB ("groupCacheKiB"), whether it brings one group or
    // several: the writer's page cache and the rows held back to be written in key order, given back when it ends.
    int groupCacheKiB() const;
    void setGroupCacheKiB(int kib) { setInt("groupCacheKiB", kib); }
    // Rows of a table filled from empty from which its indexes wait for the rest of the download
    // ("deferIndexesFromRows").
    std::size_t deferIndexesFromRows() const;
    void setDeferIndexesFromRows(std::size_t rows) { setInt("deferIndexesFromRows", static_cast<std::int64_t>(rows)); }

    // Every setting but the password, for logs and tests.
    std::map<std::string, std::string> settings() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> values_;
    Secret password_;
};

class ConnectionProfile {
public:
    std::string databaseName() const;
    void setDatabaseName(const std::string& name);
    int pageSize() const;
    void setPageSize(int bytes);
    void setTraceEnabled(bool on);
    void setTracePayload(bool on);
    bool traceEnabled() const;
    SynchronizationProfile& getSyncProfile() { return sync_; }
    const SynchronizationProfile& getSyncProfile() const { return sync_; }

private:
    mutable std::mutex mutex_;
    std::string databaseName_;
    int pageSize_ = 0;
    bool trace_ = false;
    bool tracePayload_ = false;
    SynchronizationProfile sync_;
};

}  // namespace mobile::sync
