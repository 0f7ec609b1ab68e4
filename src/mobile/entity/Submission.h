#pragma once
// Submission and cancellation of pending changes: submitPending hands an object's current change to
// the package's replay queue (a child of a composite root goes through its root, which carries its
// children); cancelPending drops pending versions and returns to the delivered state.
#include <memory>

namespace mobile {

class ChangeableEntity;
class Database;
class EntityMetaData;

class Submission {
public:
    static void submit(ChangeableEntity& entity);
    static void cancel(ChangeableEntity& entity);
    // Every pending object of one class.
    static void submitAll(const std::shared_ptr<Database>& db, const EntityMetaData& meta);
    static void cancelAll(const std::shared_ptr<Database>& db, const EntityMetaData& meta);
    // Every pending object of every changeable class of the package.
    static void submitPackage(const std::shared_ptr<Database>& db);
    static void cancelPackage(const std::shared_ptr<Database>& db);

private:
    static void submitRoot(ChangeableEntity& root);
    static void markForChildren(ChangeableEntity& root);
    static bool hasUnsubmittedChildren(ChangeableEntity& root);
    static void refreshSystem(ChangeableEntity& entity);
};

}  // namespace mobile
