#pragma once
// The three comments of an activity as its detail edits them, and their writing: the writes of one activity
// run one after another on its own queue, each on its own copy of the activity read by key; a write that
// fails keeps its text for the next one and tells the representative which comment it was.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QString>

namespace mobile {
class Database;
}

class ActivityCommentWriter {
public:
    // The activity of `actvtId` in the package database `db` (the calling thread's when null).
    explicit ActivityCommentWriter(std::string actvtId, std::shared_ptr<mobile::Database> db = nullptr);

    // "ZP01" objective, "ZP02" result, "ZP03" next visit.
    static QString nombreComentario(const std::string& tipo);
    static QString mensajeBloqueado(const std::string& tipo);

    void edit(const std::string& tipo, const std::string& text);
    bool modified(const std::string& tipo) const;
    std::optional<std::string> text(const std::string& tipo) const;

    // Queues the write of every edited comment; `done` runs on the main thread with the types that failed.
    void chequearComentarios(std::function<void(const std::vector<std::string>& failed)> done = {});
    // Writes one comment now, on the activity's queue after the writes queued before it (the closing's
    // writes); raises what the write raises.
    static void escribirAhora(const std::string& actvtId, const std::string& tipo, const std::string& text);
    // Waits until the writes queued so far have run (closing, tests).
    void esperarEscrituras();

private:
    struct State {
        mutable std::mutex mutex;
        std::map<std::string, std::string> texts;
        std::set<std::string> dirty;
        std::map<std::string, int> edits;  // counts edits, so that a failure does not undo a newer one
    };
    std::string id_;
    std::shared_ptr<mobile::Database> db_;
    std::shared_ptr<State> state_;
};
