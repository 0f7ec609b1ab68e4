#pragma once
// Receives the outcome of replayed operations: the object whose submitted change the back end
// accepted or rejected. Called on the thread that finishes the replay records, under the package's
// write lock: post to the main thread, never wait for it.
#include <memory>

namespace mobile {

class LocalEntity;

class CallbackHandler {
public:
    virtual ~CallbackHandler() = default;
    virtual void onReplaySuccess(const std::shared_ptr<LocalEntity>& entity) { (void)entity; }
    virtual void onReplayFailure(const std::shared_ptr<LocalEntity>& entity) { (void)entity; }
};

}  // namespace mobile
