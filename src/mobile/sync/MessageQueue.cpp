/*
 * Passes server messages on to callback handlers and holds the one listener of a package's
 * connection. The mutex guards the listener slot, while the listener itself runs without it.
 */
#include "mobile/sync/MessageQueue.h"

#include "mobile/db/Database.h"
#include "mobile/entity/CallbackHandler.h"
#include "mobile/meta/PackageMetaData.h"
#include "mobile/sync/PackageClient.h"

namespace mobile::sync {

void EntityMessageListener::onMessage(Database& db, const wire::ServerMessage& message) const {
    auto handler = db.callbackHandler(class_->metaData().className());
    if (!handler) handler = db.callbackHandler();
    if (handler) handler->onServerMessage(entity_, message.body);
}

bool MessageQueueConnection::setListener(Listener listener) {
    std::lock_guard lock(mutex_);
    // An empty function counts as no listener, so setting one leaves the slot free.
    if (listener_) return false;
    listener_ = std::move(listener);
    return true;
}

void MessageQueueConnection::clearListener() {
    std::lock_guard lock(mutex_);
    listener_ = nullptr;
}

bool MessageQueueConnection::listening() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(listener_);
}

std::size_t MessageQueueConnection::poll() {
    auto client = client_.lock();
    // The locked pointer keeps the client alive until the poll returns.
    if (!client || !listening()) return 0;
    return client->pollMessages();
}

void MessageQueueConnection::deliver(const wire::ServerMessage& message) {
    Listener listener;
    {
        std::lock_guard lock(mutex_);
        // The copy stays callable if the listener is cleared meanwhile, so one last message may
        // still reach it.
        listener = listener_;
    }
    // Called outside the lock: the listener may stop background synchronization.
    if (listener) listener(message);
}

}  // namespace mobile::sync
