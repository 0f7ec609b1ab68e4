#pragma once
// After a synchronization of the package: finishes every completed replay record whose entity's
// group is "system" or was just synchronized. The outcome is applied to the object's pending state
// (success of its latest submission drops the pending version; a rejection leaves the change
// pending and unsubmitted, to be corrected, cancelled or submitted again), the callback handlers of
// the class and the package hear of it, and the record is deleted. Completed batch records are
// deleted after any synchronization. Everything runs in one transaction.
#include <memory>
#include <string>
#include <vector>

namespace mobile {

class Database;

class ReplayFinisher {
public:
    // Returns the number of records deleted.
    static int finish(const std::shared_ptr<Database>& db, const std::vector<std::string>& synchronizedGroups);
};

}  // namespace mobile
