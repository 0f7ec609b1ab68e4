#pragma once
// Messages of a synchronization: the request (uploads, then what to download), the replay records that go
// up and come back completed, the server's log records, key ranges, server-initiated subscription rows,
// pull queries, and the frames of the streamed answer (header, row chunks, end). See docs/protocol.md.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mobile/sync/wire/AccountMessages.h"

namespace mobile::wire {

// A message of the back end about one business object (a refused operation, mostly).
struct LogRecord {
    std::int64_t messageId = 0;
    int level = 5;  // 1 trace ... 5 error, 6 fatal
    int code = 0;
    std::string eisCode;
    std::string message;
    std::string component;  // entity name, e.g. "PDV_HEAD"
    std::string entityKey;
    std::string operation;  // e.g. "PDV_HEAD_CHANGE_FRENTE"
    std::string requestId;  // the replay record's request id, as text
    std::string timestamp;  // "YYYY-MM-DD HH:MM:SS"
    nlohmann::json toJson() const;
    static LogRecord fromJson(const nlohmann::json& j);
};

struct ReplayException {
    int code = 0;
    std::string message;
    nlohmann::json toJson() const;
    static ReplayException fromJson(const nlohmann::json& j);
};

// One queued change of a business object. Goes up with completed false; comes back completed, with
// exception present exactly when the back end refused it and parameters.entity holding the object's data.
struct ReplayRecord {
    std::int64_t requestId = 0;  // unique per device and package; a retry carries the same id
    std::string remoteId = ".";
    std::string component;  // "MIRVO.PDV_HEAD_rs"; a batch record names the database ("MIRVODB")
    std::string entityKey;
    std::string operation;  // "create", "update", "delete" or a named back-end operation
    nlohmann::json attributes = nlohmann::json::object();
    nlohmann::json parameters = nlohmann::json::object();
    bool completed = false;
    std::string replayLog;
    std::optional<ReplayException> exception;
    std::vector<LogRecord> logRecords;

    // ("MIRVO", "PDV_HEAD") from "MIRVO.PDV_HEAD_rs"; nothing for any other form.
    std::optional<std::pair<std::string, std::string>> componentParts() const;

    nlohmann::json toJson() const;
    static ReplayRecord fromJson(const nlohmann::json& j);
    // The same, taking the object's data over instead of copying it.
    static ReplayRecord fromJson(nlohmann::json&& j);
};

// An unfilled range of the device's global key generator; the server fills it.
struct KeyRequest {
    std::int64_t batchId = 0;
    nlohmann::json toJson() const;
    static KeyRequest fromJson(const nlohmann::json& j);
};

struct KeyRange {
    std::string remoteId;
    std::int64_t batchId = 0;
    std::int64_t firstId = 0;
    std::int64_t lastId = 0;
    std::int64_t nextId = 0;
    nlohmann::json toJson() const;
    static KeyRange fromJson(const nlohmann::json& j);
};

// Server-initiated synchronization of one group: on or off, with its interval.
struct SisSubscription {
    std::string group;
    bool enable = false;
    int interval = 0;
    std::string appName;
    std::string address;
    nlohmann::json toJson() const;
    static SisSubscription fromJson(const nlohmann::json& j);
};

// The synchronization parameters of one entity (the user-id filter and any other filter values).
struct PullQuery {
    std::string entity;
    std::map<std::string, std::string> parameters;
    nlohmann::json toJson() const;
    static PullQuery fromJson(const nlohmann::json& j);
};

struct SyncRequest {
    std::string package;
    std::vector<std::string> groups;                     // one or more group names, platform groups included
    std::optional<std::string> ack;                      // token of the last download the device applied
    bool reset = false;                                  // the device holds none of these groups' rows (a new database)
    std::map<std::string, std::string> personalization;  // "PK_USERID"; never the password
    std::vector<PullQuery> syncParameters;
    std::vector<KeyRequest> keyRequests;
    std::vector<SisSubscription> sisSubscriptions;
    std::vector<ReplayRecord> replay;
    nlohmann::json toJson() const;
    static SyncRequest fromJson(const nlohmann::json& j);
    // The same, taking the uploads' data over instead of copying it (the server's every request).
    static SyncRequest fromJson(nlohmann::json&& j);
};

// First frame of a synchronization answer.
struct SyncHeader {
    int protocol = kProtocolVersion;
    std::string package;
    std::string token;  // acknowledge it once the download is applied
    std::vector<std::string> groups;
    std::vector<ReplayRecord> replay;  // the uploaded records, completed
    std::vector<KeyRange> keyRanges;
    Settings settings;
    std::vector<PullQuery> pullQueries;
    std::string serverTime;
    nlohmann::json toJson() const;
    static SyncHeader fromJson(const nlohmann::json& j);
};

// Rows of one entity: changed or newly visible rows in full, and the keys of rows that left the device's data.
struct RowChunk {
    std::string entity;
    std::string table;
    std::string group;
    // The columns that identify a row to the back end: the device finds its own row by them (many device
    // tables are keyed by a surrogate key of the device's own).
    std::vector<std::string> key;
    std::vector<nlohmann::json> upserts;  // objects: column name -> wire value
    std::vector<nlohmann::json> deletes;  // objects: key column name -> wire value
    nlohmann::json toJson() const;
    static RowChunk fromJson(const nlohmann::json& j);
    // The same, taking the rows over instead of copying them (large downloads).
    static RowChunk fromJson(nlohmann::json&& j);
};

// Last frame; the counts cover every chunk, so a cut stream is noticed.
struct SyncEnd {
    std::string token;
    std::int64_t upserts = 0;
    std::int64_t deletes = 0;
    nlohmann::json toJson() const;
    static SyncEnd fromJson(const nlohmann::json& j);
};

}  // namespace mobile::wire
