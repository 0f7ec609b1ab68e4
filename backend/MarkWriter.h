#pragma once
// Writes what the downloads hand out (their marks) beside them: a download hands over a full step and reads and
// sends its next rows while that step goes in. A step is sorted by table and key on the download's own thread and
// goes to its device store's writer in slices of a bounded number of marks, posted without waiting, one slice of a
// download at a time and each after the one before: a large step in key order appends to the device's rows
// instead of touching every page of them, the slices of every download posted meanwhile share the writer's
// commits with whatever else waits, and the requests waiting for the writer still get it between slices. A
// download waits only when it is two steps ahead of the writing, and before its end frame, until all of its marks
// are in.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace backend {

class Database;
class GroupWriter;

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
    // What one download handed over: the steps still to be written, and whether any of it failed.
    class Progress {
        friend class MarkWriter;
        std::deque<MarkStep> steps;  // the front one is being written, slice by slice
        std::size_t written = 0;     // marks of the front step in so far
        bool posting = false;        // a slice of the front step is with the writer
        bool replaced = false;
        std::exception_ptr failure;
        std::condition_variable wake;  // each download is woken only by its own slices
    };

    // `marksPerHold`: marks one unit of the writer writes at most.
    MarkWriter(GroupWriter& writer, std::size_t marksPerHold);
    // Waits until every slice posted is written.
    ~MarkWriter();
    MarkWriter(const MarkWriter&) = delete;
    MarkWriter& operator=(const MarkWriter&) = delete;

    // Sorts the step and queues it; waits first while the download has two steps waiting. Throws what an earlier
    // step of the download met (ApiError 409 when it was replaced).
    void submit(const std::shared_ptr<Progress>& progress, MarkStep step);
    // Waits until every step of the download is written; throws as submit does.
    void wait(const std::shared_ptr<Progress>& progress);

private:
    // Marks [from, to) of a download's front step.
    struct Slice {
        std::shared_ptr<Progress> progress;
        const MarkStep* step;  // the front of the download's steps, which stays in place until it is written whole
        std::size_t from, to;
        bool live = false;  // its token was still there
    };
    // Slices written by one unit of the writer.
    struct Batch {
        std::vector<Slice> slices;
        std::size_t marks = 0;
    };

    // Puts the next slice of the download's front step into the open batch, or posts a new one. Under mutex_.
    void postNext(const std::shared_ptr<Progress>& progress);
    // On the writer.
    void writeBatch(Batch& batch, Database& db);
    // The writer's answer for the batch.
    void batchDone(Batch& batch, std::exception_ptr failure);
    // Under mutex_.
    static void rethrow(const Progress& progress);

    GroupWriter& writer_;
    std::mutex mutex_;
    std::condition_variable idle_;  // no slice with the writer
    const std::size_t marksPerHold_;
    std::shared_ptr<Batch> open_;  // posted, not yet started by the writer: slices may still join it
    int posted_ = 0;               // batches with the writer
};

}  // namespace backend
