#pragma once
// A user's device enrolled with the in-process stand-in and synchronized in the three packages. Enrolling and the
// first synchronizations are most of a live device's start: a ctest run makes each kind once, closes it, and every
// later one starts from a copy of both folders, the stand-in's store and the device's own (its databases and the
// identity it registered with), so the stand-in knows the copy as the copy knows itself. The stand-in is started
// again on its copy and the device signs in anew, as both do after a restart; nothing a test writes reaches the
// next one's copy.
#include "support/FolderTemplate.h"
#include "support/SeededStore.h"
#include "sync/SyncFixture.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace testsupport {

struct SynchronizedDevice {
    std::unique_ptr<synctest::StandIn> standIn;
    std::unique_ptr<synctest::Device> device;
};

// What a synchronized device is made from: the copies of one are the same device.
struct SynchronizedDeviceKind {
    seeder::DemoOptions demo;
    seeder::ManagerTypes managers;
    std::string user;
    bool operator==(const SynchronizedDeviceKind&) const = default;
};

// The main package synchronized, the marketing and back-end client packages subscribed and synchronized.
inline void synchronizeEveryPackage(synctest::Device& device) {
    device.client()->synchronize();
    for (const auto& db : {device.cmkt, device.joq}) {
        device.client(db)->subscribe();
        device.client(db)->synchronize();
    }
}

// The run's kept devices, by what they were made from; `folder` empty: this process's own only.
inline SharedFolders<SynchronizedDeviceKind, seeder::DemoSummary> sharedSynchronizedDevices(
    std::filesystem::path folder = ctestRunFolder()) {
    const auto key = [](const SynchronizedDeviceKind& kind) {
        return nlohmann::json{{"store", seededstore_detail::keyText(kind.demo)}, {"managers", kind.managers}, {"user", kind.user}}
            .dump();
    };
    return {key, seededstore_detail::summaryText, seededstore_detail::summaryFrom, std::move(folder)};
}

// The stand-in in `dir`/server and `rep`'s device in `dir`/device, enrolled and synchronized in every package.
inline SynchronizedDevice synchronizedDevice(const std::filesystem::path& dir, synctest::Rep rep, const seeder::DemoOptions& demo,
                                             const seeder::ManagerTypes& managers) {
    static FolderTemplates<SynchronizedDeviceKind, seeder::DemoSummary> made(sharedSynchronizedDevices());
    const seeder::DemoSummary summary = made.copyInto(dir, {demo, managers, rep.user}, [&](const std::filesystem::path& folder) {
        synctest::StandIn standIn(folder / "server", demo, managers);
        synctest::Device device(standIn, folder / "device", rep);
        device.enrol();
        synchronizeEveryPackage(device);
        return standIn.demo;
    });
    SynchronizedDevice out;
    out.standIn = std::make_unique<synctest::StandIn>(dir / "server", synctest::StandIn::Restart{summary}, managers);
    out.device = std::make_unique<synctest::Device>(*out.standIn, dir / "device", rep);
    out.device->app->startConnection(std::chrono::seconds(30));
    return out;
}

}  // namespace testsupport
