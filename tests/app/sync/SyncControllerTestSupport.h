/*
 * Lets tests drive a real ZSyncController without databases or a server. The fixture creates the
 * fake packages, make() hands them to a new controller, and the test then reads back what the
 * controller asked for. Apart from connectionProfile() and unknown group names, each operation
 * goes through the private call(), which notes the call and its thread and then throws if that
 * failure was requested. A mutex guards the two logs, because synchronizations can run on several
 * threads. The public settings have no lock, so set them before the run starts.
 */
#pragma once
// A recording stand-in for the controller's package operations: real profile objects, a call log, and
// failures on demand ("subscribe:CMKT", "synchronize:MIRVO", ...).
#include "app/AppTestSupport.h"
#include "app/sync/SyncPackages.h"
#include "app/sync/ZSyncController.h"
#include "mobile/core/PersistenceError.h"
#include "mobile/db/Database.h"
#include "mobile/sync/SyncProfile.h"

#include <array>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace synccontroller_test {

// These names are also the second half of the keys in failing, so JOQ00 has to be written in full
// there, as in "synchronize:JOQ00".
inline std::string label(PackageDatabase p) {
    switch (p) {
        case PackageDatabase::MIRVO:
            return "MIRVO";
        case PackageDatabase::CMKT:
            return "CMKT";
        case PackageDatabase::JOQ00:
            return "JOQ00";
    }
    return "?";
}

class RecordingPackages : public SyncPackages {
public:
    bool databaseExists(PackageDatabase p) override {
        call("exists", p);
        return exists[index(p)];
    }
    void createDatabase(PackageDatabase p) override { call("create", p); }
    void deleteDatabase(PackageDatabase p) override { call("delete", p); }
    // Answers from the same array as databaseExists() but is logged under its own kind, so a test
    // can tell which question was asked.
    bool downloaded(PackageDatabase p) override {
        call("downloaded", p);
        return exists[index(p)];
    }
    // Hands out the member itself, so a test can inspect in profiles what the controller changed.
    // Nothing is logged.
    mobile::sync::ConnectionProfile& connectionProfile(PackageDatabase p) override { return profiles[index(p)]; }
    void setApplication(PackageDatabase p, std::shared_ptr<mobile::sync::Application>) override { call("application", p); }
    void subscribe(PackageDatabase p) override { call("subscribe", p); }
    void synchronize(PackageDatabase p) override {
        call("synchronize", p);
        // Runs after call() has released the mutex, so several packages can wait inside the hook
        // at once.
        if (whileSynchronizing) whileSynchronizing(p);
    }
    void synchronize(PackageDatabase p, const std::string& groups) override { call("synchronize", p, groups); }
    std::string synchronizationGroupName(PackageDatabase p, const std::string& name) override {
        // An unknown name returns empty before call(), so it leaves no entry in the log and cannot
        // fail on demand.
        if (unknownGroups.count(name)) return {};
        call("group", p, name);
        return name;
    }
    std::shared_ptr<mobile::PersonalizationParameters> personalizationParameters(PackageDatabase p) override {
        call("personalization", p);
        auto db = databases[index(p)];
        return db ? db->getPersonalizationParameters() : nullptr;
    }

    std::vector<std::string> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // The calls of one kind, in order ("synchronize" gives "CMKT SyncGrpLead,SyncEvalData", ...).
    std::vector<std::string> callsOf(const std::string& kind) const {
        std::vector<std::string> out;
        // Works on the copy from calls(). Locking mutex_ in this method as well would deadlock, as
        // std::mutex is not recursive.
        for (const auto& c : calls())
            if (c.rfind(kind + " ", 0) == 0) out.push_back(c.substr(kind.size() + 1));
        return out;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }
    // Empties the logs only; failing, exists and the hook keep their values.
    void clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
        threads_.clear();
    }

    std::array<mobile::sync::ConnectionProfile, 3> profiles;
    std::array<bool, 3> exists{true, true, true};
    std::array<std::shared_ptr<mobile::Database>, 3> databases;
    std::set<std::string> failing;        // "kind:PACKAGE"
    std::set<std::string> unknownGroups;  // names the packages do not have
    // Runs inside each whole-package synchronization, after its failure on demand would have been raised.
    std::function<void(PackageDatabase)> whileSynchronizing;

private:
    static std::size_t index(PackageDatabase p) { return static_cast<std::size_t>(p); }
    void call(const std::string& kind, PackageDatabase p, const std::string& detail = {}) {
        {
            std::lock_guard lock(mutex_);
            calls_.push_back(kind + " " + label(p) + (detail.empty() ? "" : " " + detail));
            threads_.push_back(std::this_thread::get_id());
        }
        // Thrown after the entry is written and the lock released, so a failed call still shows in
        // calls(). The detail is not part of the key: "synchronize:CMKT" fails the whole-package
        // and the group synchronization alike.
        if (failing.count(kind + ":" + label(p))) throw mobile::PersistenceError(3300, kind + " failed for " + label(p), {});
    }
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::vector<std::thread::id> threads_;
};

// Settings in a private data folder, a recording package set and a controller over it.
class ControllerTest : public apptest::SettingsTest {
protected:
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        packages = std::make_shared<RecordingPackages>();
    }
    void TearDown() override {
        // The controller goes first, while the settings it works on are still in place.
        controller.reset();
        apptest::SettingsTest::TearDown();
    }
    ZSyncController& make(std::shared_ptr<mobile::Clock> clock = nullptr) {
        controller = ZSyncController::initMirvoda(packages, std::move(clock));
        return *controller;
    }
    // Gives an empty list when nothing is stored under the key.
    QStringList saved() { return defaults().objectForKey(ZSyncController::kGruposGuardados).toStringList(); }

    std::shared_ptr<RecordingPackages> packages;
    std::shared_ptr<ZSyncController> controller;
};

}  // namespace synccontroller_test
