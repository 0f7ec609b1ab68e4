#pragma once
// Receives the outcome of replayed operations: the object whose submitted change the back end
// accepted or rejected. Called on the thread that finishes the replay records, under the package's
// write lock: post to the main thread, never wait for it. Also hears the messages the server sends for an
// entity of the package, on the thread that polled them and inside the transaction that records the message as
// taken: what it writes to the package database commits with that record, so it hears each message once.
#include <memory>
#include <string>

namespace mobile {

class LocalEntity;

class CallbackHandler {
public:
    virtual ~CallbackHandler() = default;
    virtual void onReplaySuccess(const std::shared_ptr<LocalEntity>& entity) { (void)entity; }
    virtual void onReplayFailure(const std::shared_ptr<LocalEntity>& entity) { (void)entity; }
    // A message of the server for `entity`: the registered name of the class it is for, and the text it carries.
    virtual void onServerMessage(const std::string& entity, const std::string& body) {
        (void)entity;
        (void)body;
    }
};

}  // namespace mobile
