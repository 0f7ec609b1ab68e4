#pragma once
// Tables filled from empty by work that commits before it is done (a download too large for the writer's cache in
// one transaction): each is noted, with what brings back the indexes and triggers it lacks meanwhile, inside the
// transaction that fills it, and the notes go with the work's last commit. Until then a kill or a failure leaves
// the tables as they were: undo() empties them, and the writer runs it whenever it opens the database.
#include <string>
#include <vector>

namespace mobile {

class Connection;

class UnfinishedFills {
public:
    static constexpr const char* kTable = "co_unfinished_fill";

    // `table` is being filled from empty; `restore` runs, in order, once it is emptied again. Noted again, the
    // table's restore is the last one given.
    static void note(Connection& c, const std::string& table, const std::vector<std::string>& restore);
    // What the table lacked is back: emptying it is all an undo needs.
    static void restored(Connection& c, const std::string& table);
    // The work is done: in its last transaction.
    static void clear(Connection& c);
    // Empties every table noted and brings back what it lacked, in one transaction of its own (none may be open);
    // whether anything was noted.
    static bool undo(Connection& c);
};

}  // namespace mobile
