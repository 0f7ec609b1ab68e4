#pragma once
// A synchronization group of a package as the application sees it: its name and its server-initiated
// settings (on or off, interval in minutes), kept in the package's subscription row. Changes take effect when
// saved; the next synchronization of the package carries them to the server, and the client polls the server
// for changes of the enabled groups at their interval.
#include "mobile/sis/SisSubscriptionGroup.h"

#include <memory>
#include <string>
#include <vector>

namespace mobile::sync {

class PackageClient;

class SynchronizationGroup {
public:
    SynchronizationGroup(std::shared_ptr<PackageClient> client, SisSubscriptionGroup group)
        : client_(std::move(client)), group_(std::move(group)) {}

    const std::string& name() const { return group_.name(); }
    bool isSISEnabled() const { return group_.isSISEnabled(); }
    void setEnableSIS(bool on) { group_.setEnableSIS(on); }
    int interval() const { return group_.interval(); }
    void setInterval(int minutes) { group_.setInterval(minutes); }
    bool adminLock() const { return group_.adminLock(); }
    // Writes the row and has the client poll the enabled groups.
    void save();
    // The same for several groups at once: each package's rows are synced to disk together, and its client's poll
    // restarts once that package's write lock is free (the restart cancels a timer whose check may want the lock).
    static void saveAll(const std::vector<std::shared_ptr<SynchronizationGroup>>& groups);

private:
    std::shared_ptr<PackageClient> client_;
    SisSubscriptionGroup group_;
};

}  // namespace mobile::sync
