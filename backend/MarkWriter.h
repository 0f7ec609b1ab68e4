#pragma once
// Writes what the downloads hand out (their marks) on a thread of its own: a download hands over a full step and
// reads and sends its next rows while that step goes in. A step goes in sorted by table and key, in slices of a
// bounded number of marks per hold of the writer (the steps every download queued meanwhile share a hold, one
// commit for them all): a large step in key order appends to the device's rows instead of touching every page
// of them, and the requests waiting for the writer still get it between slices. A download waits only when it is
// two steps ahead of the writing, and before its end frame, until all of its marks are in.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace backend {

class Synchronization;
class Database;

// One step of one download's marks.
struct MarkStep {
    struct Mark {
        std::int64_t tid;
        std::uint32_t keyStart, keyLength;  // in keys
        std::int64_t version;
        bool deleted;
    };
    // What the last step records beside the token once every mark is in: the version the download read its
    // rows at and the rule of each of its tables, which its acknowledgement keeps as what the device holds.
    struct Seal {
        std::int64_t readAt;
        std::string tables;  // JSON: [{"tid": .., "rule": ..}]
    };

    std::string token;
    std::int64_t directDevice = 0;  // the number of a reset's device, whose rows are written straight; 0: staged
    std::string keys;               // the row keys one after another
    std::vector<Mark> marks;
    std::optional<Seal> seal;

    std::string_view key(const Mark& m) const { return std::string_view(keys).substr(m.keyStart, m.keyLength); }
    void add(std::int64_t tid, std::string_view key, std::int64_t version, bool deleted);
    // Puts the marks in the order of the tables' keys.
    void sort();
    // Writes marks [from, to) on the writer, and the seal once `to` is the end; false when the token is gone (a
    // later synchronization replaced the download).
    bool write(Database& db, std::size_t from, std::size_t to) const;
};

class MarkWriter {
public:
    // What one download handed over: how much of it is still to be written, and whether any of it failed.
    class Progress {
        friend class MarkWriter;
        int pending = 0;
        bool replaced = false;
        std::exception_ptr failure;
    };

    explicit MarkWriter(Synchronization& sync);
    // Writes what is queued, then stops.
    ~MarkWriter();
    MarkWriter(const MarkWriter&) = delete;
    MarkWriter& operator=(const MarkWriter&) = delete;

    // Queues the step; waits first while the download has two steps waiting. Throws what an earlier step of the
    // download met (ApiError 409 when it was replaced).
    void submit(const std::shared_ptr<Progress>& progress, MarkStep step);
    // Waits until every step of the download is written; throws as submit does.
    void wait(const std::shared_ptr<Progress>& progress);

private:
    struct Item {
        std::shared_ptr<Progress> progress;
        MarkStep step;
        std::size_t written = 0;  // marks of the step in so far
    };
    // Part of an item written under one hold.
    struct Slice {
        Item* item;
        std::size_t to;
        bool live = false;
    };

    void run();
    // The slices of the next hold, from the front of `taken`.
    std::vector<Slice> nextHold();
    // Under mutex_.
    static void rethrow(const Progress& progress);

    Synchronization& sync_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    const std::size_t marksPerHold_;
    std::deque<Item> queue_;
    std::deque<Item> taken_;  // the writer thread's: taken from queue_, in the same order, not yet written whole
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace backend
