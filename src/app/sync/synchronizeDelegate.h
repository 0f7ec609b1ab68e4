#pragma once
// What the platform callback handler asks of the application delegate. Every operation is called on a
// callback thread (never the main thread); an implementation hops to the main thread itself where it must.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mobile::sync {
class Application;
}

class ZSyncController;

class synchronizeDelegate {
public:
    virtual ~synchronizeDelegate() = default;

    // Runs the work on a new background thread and returns at once.
    virtual void runInBackground(std::function<void()> work) = 0;
    // A synchronization runs (true) or has ended (false).
    virtual void changeOnSync(bool syncing) = 0;
    // Activities created on the device that wait for their creation to be replayed.
    virtual void pendienteCrear(const std::string& activityKey) = 0;
    virtual void eliminarPendienteCrear(const std::string& activityKey) = 0;
    virtual bool estaPendienteCrear(const std::string& activityKey) = 0;
    virtual std::vector<std::string> pendientesCrear() = 0;
    // The connection is up: start the start-up sequence again when the last run failed.
    virtual void necesitaSuscribir() = 0;
    // The server requires at least this version: tell the user to update.
    virtual void versionIncompatible(const std::string& requiredVersion) = 0;
    virtual std::shared_ptr<mobile::sync::Application> aplicacion() = 0;
    // The main package is logged in.
    virtual bool estaLogueado() = 0;
    // May be null before the start-up has made it.
    virtual ZSyncController* controladorSincronizaciones() = 0;
    virtual void inicioSincronizacion() = 0;
    virtual void finSincronizacion() = 0;
};
