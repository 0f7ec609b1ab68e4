#pragma once
// The status listener handed to each package synchronization of the full resynchronization: every status
// record the synchronization reports (on its own thread) becomes the business object being synchronized and
// the bytes received and sent, told to the delegate, and a debug line with the state's name.
#include "mobile/sync/SyncCallbacks.h"

#include <QString>

#include <cstdint>
#include <memory>

// What the listener tells; called on the synchronization's thread.
class ZSincListenerDelegado {
public:
    virtual ~ZSincListenerDelegado() = default;
    virtual void tratandoMBO(const QString& nombre) = 0;
    virtual void actualizarRecibidos(std::int64_t bytes) = 0;
    virtual void actualizarEnviados(std::int64_t bytes) = 0;
};

class ZSincListener : public mobile::sync::SyncStatusListener {
public:
    // The delegate is held weakly: one that is gone is not called.
    explicit ZSincListener(std::weak_ptr<ZSincListenerDelegado> delegado = {}) : delegado_(std::move(delegado)) {}

    std::weak_ptr<ZSincListenerDelegado> delegado() const { return delegado_; }
    void setDelegado(std::weak_ptr<ZSincListenerDelegado> d) { delegado_ = std::move(d); }

    void onGetSyncStatusChange(const mobile::sync::SyncStatusInfo& info) override;

private:
    std::weak_ptr<ZSincListenerDelegado> delegado_;
};
