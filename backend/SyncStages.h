#pragma once
// Where a synchronization's time goes on the server, stage after stage, for a load's figures. Off unless a load
// turns it on: then each synchronization request carries a record that its own thread stamps as it goes (the
// writer's stages are stamped with the times the writer took on its behalf), kept once its answer has gone. The
// record starts where the connection front found the request's first bytes, so the time before its handler is
// counted too. Stamps are steady-clock readings; a request that fails keeps none.
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace backend {

enum class SyncStage : std::size_t {
    Head,         // the head coming in on the front, from its turn that found the first bytes
    Body,         // the body coming in on the front after the head
    Handoff,      // waiting for a request thread to take the whole request up
    Route,        // the head parsed and routed to the handler
    Place,        // waiting for a place among the requests at work
    Parse,        // the caller's credential and the request's body
    Reads,        // checks and reads before the data writer, and what falls between the stages below
    WriterQueue,  // waiting in the data writer's queue
    WriterWork,   // the data writer's own work for it (replays included)
    Commit,       // waiting for the commit of the group that holds it
    DeviceStore,  // the device's own side, on its device store's writer, until committed
    Marks,        // the download's record of what it handed out, on the device store's writer, until written
    Answer,       // the header and rows written to the connection
};
inline constexpr std::size_t kSyncStages = 13;
// As a load prints them, in the stages' order.
inline constexpr std::array<const char*, kSyncStages> kSyncStageNames{
    "head", "body", "handoff", "route", "place", "parse", "reads", "queue", "writer", "commit", "device", "marks", "answer"};

class SyncStages {
public:
    using Clock = std::chrono::steady_clock;
    using Spent = std::array<std::chrono::nanoseconds, kSyncStages>;

    // What each stage took; the record's stamps start now.
    explicit SyncStages(Clock::time_point start = Clock::now()) : last_(start) {}
    // The time from the last stamp to `at` goes to `stage`.
    void stamp(SyncStage stage, Clock::time_point at = Clock::now());
    const Spent& spent() const { return spent_; }

    // The serving thread's own time while the request holds its place: on a processor, and runnable but waiting
    // for one. The rest of the held time the thread was blocked (on a writer, on the client).
    struct Held {
        std::chrono::nanoseconds onProcessor{};
        std::chrono::nanoseconds runnable{};
    };
    // Called on the serving thread when the place is taken, and when it is given back.
    void placeTaken();
    void placeGivenBack();
    const Held& held() const { return held_; }

    // A finished synchronization's record.
    struct Record {
        Spent spent{};
        Held held;
    };

    // When the connection front took in the request that a thread serves.
    struct Arrival {
        Clock::time_point firstBytes;  // the front's turn that read its first bytes
        Clock::time_point head;        // its head read
        Clock::time_point whole;       // its head and body read
        Clock::time_point placed;      // its wait for a place, before a thread took it up, over
        Clock::time_point taken;       // a request thread started on it
    };
    // Makes `arrival` this thread's request's for the scope's life.
    class Arriving {
    public:
        explicit Arriving(Arrival arrival);
        ~Arriving();
        Arriving(const Arriving&) = delete;
        Arriving& operator=(const Arriving&) = delete;

    private:
        const Arrival arrival_;
        const Arrival* previous_;
    };

    // A new record while the stages are timed, else none; it starts at this thread's request's arrival when the
    // front gave one, else now.
    static std::shared_ptr<SyncStages> begin();
    // The record of the synchronization this thread serves, if timed.
    static SyncStages* current();
    // Makes `record` this thread's current one for the scope's life.
    class Serving {
    public:
        explicit Serving(SyncStages* record);
        ~Serving();
        Serving(const Serving&) = delete;
        Serving& operator=(const Serving&) = delete;

    private:
        SyncStages* previous_;
    };

    // Turns timing on or off for the requests that begin after it; the records kept so far stay.
    static void timeFromNowOn(bool on);
    // Keeps a finished record; the records kept since the last call, emptied.
    static void keep(const SyncStages& record);
    static std::vector<Record> takeKept();

private:
    Clock::time_point last_;
    Spent spent_{};
    Held held_;
    Held takenAt_;  // the thread's own times when the place was taken
};

}  // namespace backend
