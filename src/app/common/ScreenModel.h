#pragma once
// What a screen shows, read in one go off the main thread through PackageDataWorker and handed to the screen on the
// main thread: the latest read asked for wins (an earlier one answering late is dropped), the screen hears of a
// failed read, nothing reaches a screen that went, and the last read runs again when a synchronization of the
// packages it reads ends, so rows the synchronization changed, added or removed show as they now are. A screen
// tells the two apart (refreshing()): its own read may start afresh, a synchronization's refresh brings the screen
// up to date in place, keeping what the user is doing (marks, scroll place, typed text, open forms).
#include "app/common/PackageDataWorker.h"
#include "app/common/ReadFailure.h"
#include "foundation/ObserverToken.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Reruns a screen's read at the end of each synchronization of one of its packages.
class SynchronizationFollower {
public:
    // `packages` as the databases name them ("MIRVO", "CMKT", "JOQ00"); `reload` runs on the main thread while
    // `owner` lives.
    SynchronizationFollower(QObject* owner, std::vector<std::string> packages, std::function<void()> reload);
    // A synchronization of `package` ("MIRVO:1.0"; empty when the run did not say) touches one of `packages`.
    static bool touches(const std::string& package, const std::vector<std::string>& packages);

private:
    foundation::ObserverToken token_;
};

// Whether a screen's model compares: its own operator==, and for the containers (whose operator== is declared for
// any element) the element's.
template <class T>
struct ModelCompares : std::bool_constant<std::equality_comparable<T>> {};
template <class T, class A>
struct ModelCompares<std::vector<T, A>> : ModelCompares<T> {};
template <class T>
struct ModelCompares<std::optional<T>> : ModelCompares<T> {};
template <class T>
struct ModelCompares<std::shared_ptr<T>> : std::false_type {};  // same pointer is not the same rows
template <class T>
struct ModelCompares<QList<T>> : ModelCompares<T> {};
template <class K, class V, class C, class A>
struct ModelCompares<std::map<K, V, C, A>> : std::bool_constant<ModelCompares<K>::value && ModelCompares<V>::value> {};

template <class M>
class ScreenModel {
public:
    enum class State { Unread, Loading, Shown, Failed };
    // Who asked for the read being handed over: the screen itself, or the end of a synchronization.
    enum class Handover { Read, Refresh };
    // Runs on a worker with the screen's databases: it reads the package objects and gives back plain values, and
    // takes from the screen only what it captured when the read was asked for.
    using Read = std::function<M()>;

    // `whose` names the data in the log ("de las alertas"); `failure` is what the screen does when a read fails. The
    // model lives as a member of `owner`.
    ScreenModel(QObject* owner, std::string whose, ReadFailure failure) : owner_(owner), whose_(std::move(whose)) {
        shared_->failure = std::move(failure);
    }
    ScreenModel(const ScreenModel&) = delete;
    ScreenModel& operator=(const ScreenModel&) = delete;

    // Each handler given is told, in the order given (a screen and the overlay tied to it each hear).
    // Each read that wins, on the main thread, after the model holds it. A refresh that reads what is already held
    // (where M compares) is not handed over: nothing changed, and a redraw would only disturb the user.
    void onShown(std::function<void(const M&)> shown) { shared_->shown.push_back(std::move(shown)); }
    // A read that failed and is still the latest, after the failure policy has had its say; the model keeps what it
    // showed before.
    void onFailed(std::function<void()> failed) { shared_->failed.push_back(std::move(failed)); }
    // Told true when a read is asked and false when the latest read ends, shown or failed: what a loading overlay
    // follows.
    void onLoading(std::function<void(bool)> loading) { shared_->loading.push_back(std::move(loading)); }
    // Reads again what the screen last asked for at the end of each synchronization of these packages.
    void followSynchronizations(std::vector<std::string> packages) {
        // The follower goes with the model, and its registration with it.
        follower_ = std::make_unique<SynchronizationFollower>(owner_, std::move(packages), [this] { refresh(); });
    }

    // Each read first waits for what was given to `lane` before it ran: a sheet opened again right after a tap
    // queued its write there shows what the write stored, not the row before it.
    void readAfterWritesOn(std::string lane) { shared_->lane = std::move(lane); }

    // Asks for a read; what an earlier read still running answers is dropped.
    void load(Read read) { load(std::move(read), Handover::Read); }

private:
    void load(Read read, Handover kind) {
        // A refresh that overtakes the screen's own read still running answers as that read would.
        if (shared_->state == State::Loading && shared_->kind == Handover::Read) kind = Handover::Read;
        const int ticket = ++shared_->asked;
        shared_->kind = kind;
        shared_->last = read;
        shared_->state = State::Loading;
        tellLoading(*shared_, true);
        std::weak_ptr<Shared> weak = shared_;
        PackageDataWorker::runWithFailure(
            owner_, whose_,
            [weak, ticket, read = std::move(read), lane = shared_->lane] {
                if (!lane.empty()) PackageDataWorker::waitForLane(lane);
                auto model = std::make_shared<M>(read());
                return std::function<void()>([weak, ticket, model] {
                    auto s = weak.lock();
                    if (!s || ticket != s->asked) return;
                    const bool same = sameAsHeld(*s, *model);
                    if (!same) s->model = std::move(*model);
                    s->state = State::Shown;
                    s->held = true;
                    s->failure.cleared();
                    // The overlay goes first: a screen that fails to draw what it got is not left behind it.
                    tellLoading(*s, false);
                    if (same) return;
                    s->handing = s->kind;
                    // On a copy: a handler may give the model another.
                    const auto shown = s->shown;
                    for (const auto& handler : shown) handler(s->model);
                    s->handing = Handover::Read;
                });
            },
            [weak, ticket, owner = owner_] {
                auto s = weak.lock();
                if (!s || ticket != s->asked) return;
                s->state = State::Failed;
                tellLoading(*s, false);
                s->failure.failed(owner.data(), !s->failed.empty());
                const auto failed = s->failed;
                for (const auto& handler : failed) handler();
            });
    }

public:
    // What a read still running answers is dropped and the model stops loading; it keeps what it holds.
    void drop() {
        ++shared_->asked;
        if (shared_->state != State::Loading) return;
        shared_->state = shared_->held ? State::Shown : State::Unread;
        tellLoading(*shared_, false);
    }
    // What reload and the synchronizations read, without reading it now.
    void setRead(Read read) { shared_->last = std::move(read); }
    // The last read again (nothing when none was asked for).
    void reload() {
        if (shared_->last) load(shared_->last, Handover::Read);
    }
    // The last read again for the end of a synchronization: handed over as a refresh.
    void refresh() {
        if (shared_->last) load(shared_->last, Handover::Refresh);
    }
    // Inside onShown: the hand-over is a synchronization's refresh, to be applied in place.
    bool refreshing() const { return shared_->handing == Handover::Refresh; }

    const M& model() const { return shared_->model; }
    M& model() { return shared_->model; }
    State state() const { return shared_->state; }
    bool loading() const { return shared_->state == State::Loading; }
    bool shown() const { return shared_->state == State::Shown; }
    // A read has been shown: what the model holds is a read's, not the empty start.
    bool held() const { return shared_->held; }

private:
    struct Shared {
        M model{};
        State state = State::Unread;
        int asked = 0;
        bool held = false;
        Read last;
        std::string lane;
        Handover kind = Handover::Read;     // of the latest read asked for
        Handover handing = Handover::Read;  // of the hand-over running now
        std::vector<std::function<void(const M&)>> shown;
        std::vector<std::function<void()>> failed;
        std::vector<std::function<void(bool)>> loading;
        ReadFailure failure = ReadFailure::shown();
    };
    static void tellLoading(const Shared& s, bool on) {
        const auto loading = s.loading;
        for (const auto& handler : loading) handler(on);
    }
    // A refresh equal to what is held changes nothing on screen; a screen's own read is always handed over.
    static bool sameAsHeld(const Shared& s, const M& read) {
        if constexpr (ModelCompares<M>::value)
            return s.kind == Handover::Refresh && s.held && s.model == read;
        else
            return false;
    }

    QPointer<QObject> owner_;
    std::string whose_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::unique_ptr<SynchronizationFollower> follower_;
};
