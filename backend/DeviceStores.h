#pragma once
// The device stores beside the data store (devices-0.sqlite, devices-1.sqlite, ...), and which one holds each
// device: always the same, by a hash of its id that does not change from build to build. How many there are is
// fixed when the data store is made (DataSchema keeps the number), so that no device's state is looked for in
// another store after a restart.
#include "backend/DeviceStore.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace backend {

class DeviceStores {
public:
    DeviceStores(const std::filesystem::path& dir, std::size_t count, std::size_t marksPerHold, std::size_t unitsPerCommit);

    DeviceStore& of(std::string_view deviceId) { return *stores_[indexOf(deviceId, stores_.size())]; }
    const std::vector<std::unique_ptr<DeviceStore>>& all() const { return stores_; }
    static std::size_t indexOf(std::string_view deviceId, std::size_t count);
    static std::filesystem::path fileOf(const std::filesystem::path& dir, std::size_t index);

    // Moves the device state an earlier data store kept in its own tables (the file `earlier`) into these stores,
    // each device's into its own. Copying again what is there already changes nothing: a crash before the data
    // store drops its copy is mended by the next start.
    void takeOver(const std::filesystem::path& earlier);

private:
    std::vector<std::unique_ptr<DeviceStore>> stores_;
};

}  // namespace backend
