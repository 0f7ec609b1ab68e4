/*
 * Test doubles for driving a CallBackHandler without the application around it. HandlerRig builds
 * the handler on a FakeDelegate and a set of services whose lambdas write into the rig's own
 * vectors, while NotificationRecorder supplies the centre the handler posts to and keeps what
 * arrives there. A test calls the handler, then reads the delegate's calls, the notifications and
 * the rig's vectors. Notifications are read through received(), which first runs the event loop.
 */
#pragma once
// A delegate that records what the callback handler asks of it, and a recorder of the notifications the
// handler posts to a centre of the test's own.
#include "app/sync/CallBackHandler.h"
#include "foundation/NotificationCenter.h"
#include "kit/alert/AlertTestHook.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QStringList>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace callbacktest {

class FakeDelegate : public synchronizeDelegate {
public:
    // Runs the work inline, so whatever the handler hands to the background is finished when its
    // call returns and a test needs no waiting.
    void runInBackground(std::function<void()> work) override { work(); }
    void changeOnSync(bool syncing) override { record(syncing ? "changeOnSync:1" : "changeOnSync:0"); }
    void pendienteCrear(const std::string& key) override { record("pendienteCrear:" + key); }
    void eliminarPendienteCrear(const std::string& key) override { record("eliminarPendienteCrear:" + key); }
    bool estaPendienteCrear(const std::string&) override { return false; }
    std::vector<std::string> pendientesCrear() override { return {}; }
    void necesitaSuscribir() override { record("necesitaSuscribir"); }
    void versionIncompatible(const std::string& required) override { record("versionIncompatible:" + required); }
    std::shared_ptr<mobile::sync::Application> aplicacion() override { return nullptr; }
    bool estaLogueado() override { return true; }
    ZSyncController* controladorSincronizaciones() override { return nullptr; }
    void inicioSincronizacion() override { record("inicioSincronizacion"); }
    void finSincronizacion() override { record("finSincronizacion"); }

    std::vector<std::string> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    void record(const std::string& call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(call);
    }
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

// Every notification posted to its centre, in order, once the main thread has delivered them.
class NotificationRecorder {
public:
    NotificationRecorder() : center(std::make_shared<foundation::NotificationCenter>()) {
        token_ = center->addObserver(QString(), nullptr, nullptr, [this](const foundation::Notification& n) {
            std::lock_guard lock(mutex_);
            received_.push_back(n);
        });
    }
    // Lets queued posts run first.
    std::vector<foundation::Notification> received() {
        // Events run before the lock is taken: the observer locks the same non-recursive mutex, so
        // a delivery on this thread while it was held would deadlock.
        kit::AlertTestHook::processEvents();
        std::lock_guard lock(mutex_);
        return received_;
    }
    QStringList names() {
        QStringList out;
        for (const auto& n : received()) out << n.name;
        return out;
    }
    // Returns the first match, even when several were posted. A missing name fails the test
    // without stopping it, and the caller goes on with an empty notification.
    foundation::Notification only(const QString& name) {
        for (const auto& n : received())
            if (n.name == name) return n;
        ADD_FAILURE() << "no " << name.toStdString();
        return {};
    }
    void clear() {
        // Delivers what is still queued before emptying the list, so that an earlier step's posts
        // do not turn up in the next step's.
        received();
        std::lock_guard lock(mutex_);
        received_.clear();
    }

    std::shared_ptr<foundation::NotificationCenter> center;

private:
    foundation::ObserverToken token_;
    std::mutex mutex_;
    std::vector<foundation::Notification> received_;
};

struct HandlerRig {
    explicit HandlerRig(std::string version = "5.3") {
        CallBackHandler::Services services;
        services.center = notes.center;
        services.endProcess = [this](int status) { endedWith.push_back(status); };
        services.applicationVersion = [version] { return version; };
        services.saveRunningGroups = [this](const std::vector<mobile::sync::SyncGroup>& groups, const std::string& p) {
            std::string joined = p + ":";
            // Groups A and B saved under "x" become "x:A,B,", and an empty list becomes "x:".
            for (const auto& g : groups) joined += g.name + ",";
            saved.push_back(joined);
        };
        services.forgetRunningGroups = [this](const std::string& p) { saved.push_back("forgotten " + p); };
        handler = CallBackHandler::create(&delegate, services);
    }
    FakeDelegate delegate;
    NotificationRecorder notes;
    std::vector<int> endedWith;
    std::vector<std::string> saved;
    // Declared last and so released first: the handler was given a raw pointer to the delegate,
    // and its services capture the rig.
    std::shared_ptr<CallBackHandler> handler;
};

}  // namespace callbacktest
