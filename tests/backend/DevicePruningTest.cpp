// Each registration keeps its own copy of its user's rows: a device that never completed a first
// synchronization is pruned once it is old enough, with what was staged for it; a synchronized one stays.
#include "BackendFixture.h"
#include "DeviceStoreFiles.h"

#include "backend/Sqlite.h"
#include "mobile/core/SystemClock.h"
#include "mobile/core/VirtualClock.h"
#include "support/DeviceSync.h"

using namespace backendtest;

namespace {
namespace FILE_LOCAL {

TEST(DevicePruning, DevicesThatNeverSynchronizedGoInTimeWithTheirStagedRows) {
    auto clock = std::make_shared<mobile::VirtualClock>(mobile::SystemClock::settingNow());
    mobile::Clock::setCurrent(clock);
    testsupport::TempDir tmp;
    {
        Server server(false, tmp.path() / "server");
        server.loadTestData();
        FakeDevice synced(server, "REP01", "pw-01", "code-01");
        synced.sync({"SyncGrpPdvData"});
        synced.sync({"SyncGrpPdvData"});  // acknowledges the first download
        FakeDevice abandoned(server, "REP01", "pw-01", "code-01");
        abandoned.sync({"SyncGrpPdvData"});  // staged, never acknowledged
        // Subscribed to two packages, killed after the first one's download was in.
        FakeDevice halfway(server, "REP01", "pw-01", "code-01");
        halfway.client.subscribe("CMKT");
        halfway.sync({"SyncGrpPdvData"});
        halfway.sync({"SyncGrpPdvData"});

        const char* devices = "SELECT COUNT(*) FROM devices WHERE device_id = ?";
        auto store = deviceStoreOf(tmp.path() / "server", server.backend->synchronization().deviceStores(), abandoned.deviceId);
        backend::Database accounts(tmp.path() / "server" / "accounts.sqlite");
        auto count = [&](const char* sql, const std::string& device) {
            auto stmt = (sql == devices ? accounts : *store).prepareText(sql);
            stmt.bind(1, device);
            stmt.step();
            return stmt.integer(0);
        };
        const char* staged = "SELECT COUNT(*) FROM staged WHERE token IN (SELECT token FROM downloads WHERE device_id = ?)";
        const char* subscriptions = "SELECT COUNT(*) FROM subscriptions WHERE device_id = ?";
        ASSERT_GT(count(staged, abandoned.deviceId), 0);
        // Each device's replay high-water mark per package goes with it; another device's stays.
        for (const auto* d : {&synced, &abandoned})
            store->prepare("INSERT INTO counters (name, value) VALUES ('replayed/' || ? || '/MIRVO', 7)")
                .bind(1, d->deviceId)
                .run();
        const char* marks = "SELECT COUNT(*) FROM counters WHERE name = 'replayed/' || ? || '/MIRVO'";
        // So do the messages queued for it.
        for (const auto* d : {&synced, &abandoned}) server.backend->sendMessage(d->deviceId, "MIRVO", "PDV_HEAD", "hola");
        const char* messages = "SELECT COUNT(*) FROM device_messages WHERE device_id = ?";

        const auto lifetime = server.backend->config().unsyncedDeviceLifetime;
        clock->advance(lifetime - std::chrono::hours(1));
        EXPECT_EQ(server.backend->pruneUnsyncedDevices(), 0);
        clock->advance(std::chrono::hours(2));
        FakeDevice later(server, "REP02", "pw-02", "code-02");  // a registration prunes what is due

        for (const char* sql : {devices, staged, subscriptions, marks, messages})
            EXPECT_EQ(count(sql, abandoned.deviceId), 0) << sql;
        for (const char* sql : {devices, subscriptions}) EXPECT_EQ(count(sql, halfway.deviceId), 0) << sql;
        EXPECT_EQ(count(devices, synced.deviceId), 1);
        EXPECT_EQ(count(marks, synced.deviceId), 1);
        EXPECT_EQ(count(messages, synced.deviceId), 1);
        EXPECT_EQ(count(subscriptions, synced.deviceId), 1);
        EXPECT_EQ(count(devices, later.deviceId), 1);
    }
    mobile::Clock::setCurrent(nullptr);
}

// Only a download that went out whole completes a first synchronization: one cut off after its header and
// acknowledged all the same leaves the device to be pruned in time.
TEST(DevicePruning, ADownloadCutShortCompletesNoFirstSynchronization) {
    auto clock = std::make_shared<mobile::VirtualClock>(mobile::SystemClock::settingNow());
    mobile::Clock::setCurrent(clock);
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "whole" : "cut short");
        Server server(false);
        server.loadTestData();
        auto& backend = *server.backend;
        const auto caller = testsupport::connectDevice(backend, "REP01", "pw-01", "code-01", "MIRVO");
        wire::SyncRequest request;
        request.package = "MIRVO";
        request.groups = {"SyncGrpPdvData"};
        std::string token;
        {
            auto stream = backend.synchronize(caller, request);
            token = stream->token();
            for (std::string line; stream->next(line) && whole;) {
            }
        }
        backend.acknowledge(caller, {"MIRVO", token});
        clock->advance(backend.config().unsyncedDeviceLifetime + std::chrono::hours(1));
        EXPECT_EQ(backend.pruneUnsyncedDevices(), whole ? 0 : 1);
    }
    mobile::Clock::setCurrent(nullptr);
}

// One device cannot grow the store without end: its log records and replay outcomes are kept up to a bound,
// the oldest acknowledged ones dropped first.
TEST(DevicePruning, WhatADeviceKeepsIsBoundedAndTheOldestGoFirst) {
    Server server(false, {}, {}, [](backend::BackendConfig& c) { c.maxKeptRecordsPerDevice = 4; });
    server.loadTestData();
    FakeDevice device(server, "REP01", "pw-01", "code-01");
    FakeDevice other(server, "REP01", "pw-01", "code-01");
    other.sync({"SyncGrpPdvData"}, {record(1, "LogRecordImpl", "create", {{"messageId", 1}, {"message", "other"}})});
    std::vector<wire::ReplayRecord> uploads;
    for (int i = 1; i <= 6; ++i) {
        uploads.push_back(record(i, "LogRecordImpl", "create", {{"messageId", i}, {"message", "log " + std::to_string(i)}}));
        uploads.push_back(record(100 + i, "NOPE", "create", {{"X", i}}));  // refused, kept as an outcome
    }
    // Past the bound, what follows waits until the device has acknowledged what it got: each synchronization
    // acknowledges the last and sends again what came back not completed.
    std::map<std::int64_t, int> completed;
    for (int round = 0; round < 5 && !uploads.empty(); ++round) {
        std::vector<wire::ReplayRecord> again;
        for (const auto& r : device.sync({"SyncGrpPdvData"}, uploads).replay) {
            if (r.completed)
                ++completed[r.requestId];
            else
                again.push_back(r);
        }
        EXPECT_LT(again.size(), uploads.size()) << "each round takes some";
        uploads = std::move(again);
    }
    EXPECT_TRUE(uploads.empty());
    EXPECT_EQ(completed.size(), 12u);
    for (const auto& [id, times] : completed) EXPECT_EQ(times, 1) << id;
    std::vector<std::string> kept;
    for (const auto& l : server.backend->deviceLogs(device.deviceId)) kept.push_back(l.message);
    EXPECT_EQ(kept, (std::vector<std::string>{"log 3", "log 4", "log 5", "log 6"}));
    EXPECT_EQ(server.backend->deviceLogs(other.deviceId).size(), 1u);

    backend::Database store(server.backend->config().dataDir / "backend.sqlite");
    auto outcomes = store.prepare("SELECT MIN(request_id), COUNT(*) FROM replay_done WHERE device_id = ?");
    outcomes.bind(1, device.deviceId);
    ASSERT_TRUE(outcomes.step());
    EXPECT_EQ(outcomes.integer(0), 103);
    EXPECT_EQ(outcomes.integer(1), 4);
}

// A device whose answer was lost comes back after weeks away: the server started again meanwhile, and the outcomes
// the device never acknowledged are still there for the changes it sends again, however old; ones it acknowledged
// may go with age.
TEST(DevicePruning, AnUnacknowledgedOutcomeOutlivesAnyAbsence) {
    auto clock = std::make_shared<mobile::VirtualClock>(mobile::SystemClock::settingNow());
    mobile::Clock::setCurrent(clock);
    testsupport::TempDir dir;
    {
        std::vector<wire::ReplayRecord> uploads;
        for (int i = 1; i <= 3; ++i)
            uploads.push_back(record(i, "PDV_HEAD_LDCTRL", "create", {{"REQ_ID", i}, {"PATTERN", "p" + std::to_string(i)}}));
        const auto request = [](const std::vector<wire::ReplayRecord>& replay, std::optional<std::string> ack = {}) {
            wire::SyncRequest r;
            r.package = "MIRVO";
            r.groups = {"SyncGrpPdvLoadCtrl"};
            r.replay = replay;
            r.ack = std::move(ack);
            return r;
        };
        backend::Caller caller, other;
        {
            Server server(false, dir.path());
            server.loadTestData();
            // A device in use: its first download acknowledged.
            caller = testsupport::connectDevice(*server.backend, "REP01", "pw-01", "code-01", "MIRVO");
            const auto drain = [](std::unique_ptr<backend::DownloadStream> stream) {
                for (std::string line; stream->next(line);) {
                }
                return stream->token();
            };
            const auto token = drain(server.backend->synchronize(caller, request({})));
            // Applied; the answer never reaches the device.
            server.backend->synchronize(caller, request(uploads, token));
            // Another device gets its answer and acknowledges it.
            other = testsupport::connectDevice(*server.backend, "REP02", "pw-02", "code-02", "MIRVO");
            const auto answered = drain(server.backend->synchronize(
                other, request({record(1, "PDV_HEAD_LDCTRL", "create", {{"REQ_ID", 50}, {"PATTERN", "o"}})})));
            drain(server.backend->synchronize(other, request({}, answered)));
        }
        clock->advance(std::chrono::hours(24 * 45));
        Server server(false, dir.path());  // started again after the weeks away
        auto stream = server.backend->synchronize(caller, request(uploads));
        const auto header = testsupport::readSync(*stream);
        ASSERT_EQ(header.replay.size(), uploads.size());
        for (const auto& outcome : header.replay) {
            EXPECT_TRUE(outcome.completed) << outcome.requestId;
            EXPECT_FALSE(outcome.exception) << outcome.requestId << ": " << outcome.exception->message;
        }
        EXPECT_EQ(server.backend->rows("MIRVO", "PDV_HEAD_LDCTRL").size(), uploads.size() + 1);
        backend::Database store(dir.path() / "backend.sqlite");
        auto kept = store.prepare("SELECT COUNT(*) FROM replay_done WHERE device_id = ?");
        kept.bind(1, other.deviceId);
        ASSERT_TRUE(kept.step());
        EXPECT_EQ(kept.integer(0), 0) << "an acknowledged outcome goes with age";
    }
    mobile::Clock::setCurrent(nullptr);
}

// One activation code registers any number of devices, but a user keeps only a few: the one left longest goes,
// with its rows and outcomes, however early the one still in use was registered.
TEST(DevicePruning, AUserKeepsABoundedNumberOfDevicesAndTheOneLeftLongestGoes) {
    auto clock = std::make_shared<mobile::VirtualClock>(mobile::SystemClock::settingNow());
    mobile::Clock::setCurrent(clock);
    {
        Server server(false, {}, {}, [](backend::BackendConfig& c) { c.maxDevicesPerUser = 3; });
        server.loadTestData();
        FakeDevice other(server, "REP02", "pw-02", "code-02");
        std::vector<std::unique_ptr<FakeDevice>> devices;
        for (int i = 0; i < 3; ++i) {
            clock->advance(std::chrono::minutes(1));
            devices.push_back(std::make_unique<FakeDevice>(server, "REP01", "pw-01", "code-01"));
            devices.back()->sync({"SyncGrpPdvLoadCtrl"},
                                 {record(i + 1, "PDV_HEAD_LDCTRL", "create", {{"REQ_ID", 100 + i}, {"PATTERN", "p"}})});
            devices.back()->sync({"SyncGrpPdvLoadCtrl"});
        }
        // The first is still in use; the second was left.
        clock->advance(std::chrono::minutes(1));
        wire::LoginRequest again{devices[0]->deviceId, "REP01", {"pw-01"}};
        devices[0]->client.login(again);
        clock->advance(std::chrono::minutes(1));
        const auto dataDir = server.backend->config().dataDir;
        // Its rows name it by its number, which goes with it: taken before.
        std::map<std::string, std::int64_t> numbers;
        {
            backend::Database store(dataDir / "backend.sqlite");
            for (const auto& d : devices) {
                auto number = store.prepare("SELECT num FROM device_numbers WHERE device_id = ?");
                number.bind(1, d->deviceId);
                ASSERT_TRUE(number.step());
                numbers[d->deviceId] = number.integer(0);
            }
        }
        FakeDevice fourth(server, "REP01", "pw-01", "code-01");

        auto kept = [&](const std::string& device) {
            auto store = deviceStoreOf(dataDir, server.backend->synchronization().deviceStores(), device);
            auto stmt = store->prepare(
                "SELECT (SELECT COUNT(*) FROM replay_done WHERE device_id = ?1) + (SELECT COUNT(*) FROM device_rows WHERE "
                "device = ?2) + (SELECT COUNT(*) FROM device_tables WHERE device_id = ?1)");
            stmt.bind(1, device).bind(2, numbers.count(device) ? numbers.at(device) : std::int64_t{-1});
            stmt.step();
            return stmt.integer(0);
        };
        EXPECT_EQ(server.backend->accounts().devicesOf("REP01").size(), 3u);
        EXPECT_FALSE(server.backend->accounts().device(devices[1]->deviceId));
        EXPECT_EQ(kept(devices[1]->deviceId), 0);
        for (const auto* d : {devices[0].get(), devices[2].get(), &fourth})
            EXPECT_TRUE(server.backend->accounts().device(d->deviceId));
        EXPECT_GT(kept(devices[0]->deviceId), 0);
        EXPECT_EQ(serverCode([&] { devices[0]->sync({"SyncGrpPdvLoadCtrl"}); }), 0);
        // The pruned one is told to register again; another user's devices are not counted with these.
        EXPECT_EQ(serverCode([&] {
                      devices[1]->client.login({devices[1]->deviceId, "REP01", {"pw-01"}});
                  }),
                  wire::ErrorCode::RegistrationRefused);
        EXPECT_TRUE(server.backend->accounts().device(other.deviceId));
    }
    mobile::Clock::setCurrent(nullptr);
}

}  // namespace FILE_LOCAL
}  // namespace
