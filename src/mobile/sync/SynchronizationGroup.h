#pragma once
// A synchronization group of a package as the application sees it: its name and its server-initiated
// settings (on or off, interval in minutes). Changes take effect when saved; the next synchronization of the
// package carries them to the server, and the client polls the server for changes of the enabled groups at
// their interval.
#include <memory>
#include <string>

namespace mobile::sync {

class PackageClient;

class SynchronizationGroup {
public:
    SynchronizationGroup(std::shared_ptr<PackageClient> client, std::string name, bool enable, int interval);

    const std::string& name() const { return name_; }
    bool isSISEnabled() const { return enable_; }
    void setEnableSIS(bool on) { enable_ = on; }
    int interval() const { return interval_; }
    void setInterval(int minutes) { interval_ = minutes; }
    // Nothing on the device sets it.
    bool adminLock() const { return false; }
    void save();

private:
    std::shared_ptr<PackageClient> client_;
    std::string name_;
    bool enable_;
    int interval_;
};

}  // namespace mobile::sync
