#pragma once
// The package's message queue over the channel the client already polls: the server queues messages for one
// device and package, each for one entity; the connection hands them, in order, to the listener that background
// synchronization registers (the package's database instance), which passes each to its entity's listener.
#include "mobile/sync/wire/AccountMessages.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace mobile {
class Database;
struct ClassEntry;
}  // namespace mobile

namespace mobile::sync {

class PackageClient;

// The listener of one registered class: a message for its entity goes to the class's callback handler, else to
// the package's.
class EntityMessageListener {
public:
    EntityMessageListener(std::string entity, const ClassEntry& classEntry) : entity_(std::move(entity)), class_(&classEntry) {}
    const std::string& entity() const { return entity_; }
    const ClassEntry& classEntry() const { return *class_; }
    void onMessage(Database& db, const wire::ServerMessage& message) const;

private:
    std::string entity_;
    const ClassEntry* class_;
};

class MessageQueueConnection {
public:
    using Listener = std::function<void(const wire::ServerMessage&)>;
    // `package`: the package's versioned name ("MIRVO:1.0").
    MessageQueueConnection(std::weak_ptr<PackageClient> client, std::string package)
        : client_(std::move(client)), package_(std::move(package)) {}

    const std::string& package() const { return package_; }
    // One listener at a time: false when one is registered already (it stays).
    bool setListener(Listener listener);
    void clearListener();
    bool listening() const;
    // Asks the server for the messages queued since the last poll and hands each to the listener; nothing is asked
    // without a listener. Returns how many were handed over.
    std::size_t poll();
    // For the client: one message to the listener, when there is one.
    void deliver(const wire::ServerMessage& message);

private:
    std::weak_ptr<PackageClient> client_;
    std::string package_;
    mutable std::mutex mutex_;
    Listener listener_;
};

}  // namespace mobile::sync
