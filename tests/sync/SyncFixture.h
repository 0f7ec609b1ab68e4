#pragma once
// A stand-in in process (TLS on 127.0.0.1, an ephemeral port, its own folder) serving the three packages with
// small demo data, and simulated devices: each with its application object, its own package databases and a
// callback handler that records what it is told.
#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "StandIn.h"
#include "backend/Backend.h"
#include "backend/HttpService.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/LocalEntity.h"
#include "mobile/sync/Application.h"
#include "mobile/sync/PackageClient.h"
#include "support/SeededStore.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace synctest {

namespace sync = mobile::sync;

struct Rep {
    const char* user;
    const char* password;
    const char* code;
};
inline constexpr Rep kRep01{"rep01", "pw-01", "code-01"};
inline constexpr Rep kRep02{"rep02", "pw-02", "code-02"};

class StandIn {
public:
    // `shape` changes the demo data's options before the store is seeded.
    // `managers` names the users' manager types (commercial managers where it says nothing).
    explicit StandIn(const std::filesystem::path& dir, int pointsPerUser = 40,
                     const std::function<void(seeder::DemoOptions&)>& shape = {}, seeder::ManagerTypes managers = {})
        : StandIn(dir, demoOptions(pointsPerUser, shape), std::move(managers)) {}
    StandIn(const std::filesystem::path& dir, const seeder::DemoOptions& options, seeder::ManagerTypes managers)
        : demo(testsupport::seededStore(dir, options)) {
        start(dir, std::move(managers));
    }
    // The stand-in started again on a store that already holds its data, as a restarted server finds it: nothing
    // is seeded over what its devices left there.
    struct Restart {
        seeder::DemoSummary demo;
    };
    StandIn(const std::filesystem::path& dir, Restart restart, seeder::ManagerTypes managers) : demo(std::move(restart.demo)) {
        start(dir, std::move(managers));
    }
    ~StandIn() {
        if (http) http->stop();
    }

    sync::ConnectionProperties properties() const {
        sync::ConnectionProperties p;
        p.serverName = "127.0.0.1";
        p.portNumber = http->port();
        p.caFile = http->caFile();
        return p;
    }

    std::unique_ptr<backend::Backend> backend;
    std::unique_ptr<backend::HttpService> http;
    seeder::DemoSummary demo;

    // The demo data of a stand-in with `pointsPerUser` points of sale each, changed by `shape`.
    static seeder::DemoOptions demoOptions(int pointsPerUser, const std::function<void(seeder::DemoOptions&)>& shape = {}) {
        seeder::DemoOptions options;
        options.users = {{kRep01.user, kRep01.password, kRep01.code}, {kRep02.user, kRep02.password, kRep02.code}};
        options.pointsPerUser = pointsPerUser;
        options.unassigned = 20;
        options.preloadPerUser = 3;
        options.rootPointsPerUser = 4;
        options.distributors = 24;
        options.distributorsPerUser = 10;
        options.salesPointsPerUser = 2;  // of each user's list: a year of sales is a thousand rows each
        options.salesToday = "2026-02-17";
        options.warehouseDistributorsPerUser = 3;
        options.warehousePointsPerUser = 2;
        options.agreementPointsPerUser = 8;  // two of them with agreements
        options.marketingActionsPerUser = 6;
        if (shape) shape(options);
        return options;
    }

private:
    void start(const std::filesystem::path& dir, seeder::ManagerTypes managers) {
        backend = std::make_unique<backend::Backend>(testsupport::testBackendConfig(dir));
        seeder::registerPackages(*backend);
        seeder::registerHandlers(*backend, std::move(managers));
        backend::ServiceOptions service;
        service.tls = true;
        http = std::make_unique<backend::HttpService>(*backend, service);
        http->start();
    }
};

// What a package's callback handler was told, in order, as short texts.
class RecordingHandler : public sync::PackageCallbackHandler {
public:
    void onLoginSuccess() override { add("login"); }
    void onLoginFailure() override { add("loginFailure"); }
    void onSubscribeSuccess() override { add("subscribe"); }
    void onImportSuccess() override { add("import"); }
    void onTransactionSuccess() override { add("transaction"); }
    void onSynchronizeSuccess() override { add("synchronized"); }
    void onImport(const std::string& className) override { add("import:" + className); }
    bool onSynchronize(const std::vector<sync::SyncGroup>& groups, const sync::SyncContext& context) override {
        std::string names;
        for (const auto& g : groups) names += (names.empty() ? "" : ",") + g.name;
        add("status" + std::to_string(context.status) + ":" + names);
        std::lock_guard lock(mutex_);
        if (context.status == sync::SyncStatus::kFailed) lastError = context.errorMessage;
        lastUserContext = context.userContext;
        callbackThread = std::this_thread::get_id();
        return context.status == sync::SyncStatus::kServerRequest ? acceptServerRequests.load() : true;
    }
    void onReplaySuccess(const std::shared_ptr<mobile::LocalEntity>& e) override {
        add("replaySuccess:" + e->metaData().name() + ":" + e->keyText());
    }
    void onReplayFailure(const std::shared_ptr<mobile::LocalEntity>& e) override {
        add("replayFailure:" + e->metaData().name() + ":" + e->keyText());
    }

    std::vector<std::string> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    bool saw(const std::string& e) const {
        auto all = events();
        return std::find(all.begin(), all.end(), e) != all.end();
    }
    std::size_t count(const std::string& prefix) const {
        auto all = events();
        return static_cast<std::size_t>(
            std::count_if(all.begin(), all.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }
    void clear() {
        std::lock_guard lock(mutex_);
        events_.clear();
    }

    std::atomic<bool> acceptServerRequests{true};
    std::string lastError;
    std::optional<std::string> lastUserContext;
    std::thread::id callbackThread;

private:
    void add(std::string e) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(e));
    }
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
};

class RecordingApplicationCallback : public sync::ApplicationCallback {
public:
    void onConnectionStatusChanged(int status, int errorCode, const std::string&) override {
        std::lock_guard lock(mutex_);
        statuses.push_back(status);
        codes.push_back(errorCode);
    }
    void onRegistrationStatusChanged(int status, int, const std::string&) override {
        std::lock_guard lock(mutex_);
        registrations.push_back(status);
    }
    void onDeviceConnectionStatusChanged(int status) override {
        std::lock_guard lock(mutex_);
        deviceStatuses.push_back(status);
    }
    void onApplicationSettingsChanged(const std::vector<std::string>& changed) override {
        std::lock_guard lock(mutex_);
        settings.insert(settings.end(), changed.begin(), changed.end());
    }
    std::vector<int> statusList() const {
        std::lock_guard lock(mutex_);
        return statuses;
    }

    mutable std::mutex mutex_;
    std::vector<int> statuses, codes, registrations, deviceStatuses;
    std::vector<std::string> settings;
};

// Application options of a simulated device: short pauses between attempts.
inline sync::Application::Options deviceOptions() {
    sync::Application::Options o;
    o.retryPause = std::chrono::milliseconds(200);
    return o;
}

// One device: an application object and the three package databases in its own folder.
class Device {
public:
    Device(const StandIn& standIn, const std::filesystem::path& folder, Rep rep,
           sync::Application::Options options = deviceOptions())
        : folder_(folder), rep_(rep) {
        options.stateFolder = folder;
        app = sync::Application::create(options);
        app->setConnectionProperties(standIn.properties());
        app->setLoginCredentials({rep.user, {}});
        app->setActivationCode({rep.code});
        app->setApplicationCallback(appCallback);
        mirvo = SUP_MIRVOMIRVODB::newInstance(folder / "db");
        cmkt = SUP_CMKTCMKTDB::newInstance(folder / "db");
        joq = SUP_JOQ00JOQ00DB::newInstance(folder / "db");
        for (auto* db : {&mirvo, &cmkt, &joq}) attach(*db);
    }
    ~Device() {
        for (auto* db : {&mirvo, &cmkt, &joq}) mobile::sync::PackageClient::forget(db->get());
    }

    void attach(const std::shared_ptr<mobile::Database>& db) {
        db->createDatabase();
        db->registerCallbackHandler(handler);
        auto c = sync::PackageClient::of(db);
        c->setApplication(app);
        c->synchronizationProfile().setUserName(std::string(rep_.user));
        c->synchronizationProfile().setPassword({rep_.password});
        std::string upper = rep_.user;
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        if (auto keys = db->getPersonalizationParameters()) {
            keys->setPK_USERID(upper);
            keys->save();
        }
    }

    std::shared_ptr<sync::PackageClient> client(const std::shared_ptr<mobile::Database>& db = nullptr) const {
        return sync::PackageClient::of(db ? db : mirvo);
    }

    // Registers, connects and subscribes the main package.
    void enrol() {
        app->registerApplication(std::chrono::seconds(120));
        app->startConnection(std::chrono::seconds(30));
        client()->subscribe();
    }

    std::int64_t count(const std::string& sql) const {
        auto s = mirvo->reader().prepare(sql);
        s.step();
        return s.int64(0);
    }

    std::shared_ptr<sync::Application> app;
    std::shared_ptr<mobile::Database> mirvo, cmkt, joq;
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
    std::shared_ptr<RecordingApplicationCallback> appCallback = std::make_shared<RecordingApplicationCallback>();

private:
    std::filesystem::path folder_;
    Rep rep_;
};

// A device of the parent's stand-in as a child process (testsupport::runSelfAsChild) finds it: the parent names the
// device's folder and the stand-in in <prefix>_DIR, _PORT and _CA; the child reopens the application and the main
// package from the folder, as the next start of the application does.
inline std::vector<std::string> childDeviceEnvironment(const std::string& prefix, const std::filesystem::path& folder,
                                                       const StandIn& standIn) {
    return {prefix + "_DIR=" + folder.string(), prefix + "_PORT=" + std::to_string(standIn.http->port()),
            prefix + "_CA=" + standIn.http->caFile().string()};
}

struct ChildDevice {
    std::shared_ptr<sync::Application> app;
    std::shared_ptr<mobile::Database> mirvo;
    std::shared_ptr<sync::PackageClient> client;
};

// None when this process was not started as the child.
inline std::optional<ChildDevice> childDevice(const std::string& prefix, Rep rep) {
    const char* dir = std::getenv((prefix + "_DIR").c_str());
    if (!dir) return std::nullopt;
    sync::ConnectionProperties props;
    props.serverName = "127.0.0.1";
    props.portNumber = std::atoi(std::getenv((prefix + "_PORT").c_str()));
    props.caFile = std::getenv((prefix + "_CA").c_str());
    auto options = deviceOptions();
    options.stateFolder = dir;
    ChildDevice d;
    d.app = sync::Application::create(options);
    d.app->setConnectionProperties(props);
    d.mirvo = SUP_MIRVOMIRVODB::newInstance(std::filesystem::path(dir) / "db");
    d.mirvo->createDatabase();
    d.client = sync::PackageClient::of(d.mirvo);
    d.client->setApplication(d.app);
    d.client->synchronizationProfile().setUserName(rep.user);
    d.client->synchronizationProfile().setPassword({rep.password});
    return d;
}

}  // namespace synctest
