#pragma once
// The base of entities whose changes go to the back end as pending operations. Every change is
// written at once as the object's pending version (pending = 1, beside the delivered row under
// the same key) with the name and parameters of the back-end operation that carries it; the state
// before the first change is kept in the original-state table (<table>_os). Finders show each
// object once: its pending version when it has one, else its delivered row.
//
// System attributes: pending, pendingChange ('C', 'U', 'D', 'P' or 'N'), replayPending,
// replayFailure, replayCounter (a new local id for every recorded change), disableSubmit; the
// change is submitted when replayPending equals replayCounter.
#include "mobile/entity/LargeText.h"
#include "mobile/entity/LocalEntity.h"

namespace mobile {

// Operation codes of invokeOperation.
enum class OperationCode : int { Create = 0, Update = 1, Delete = 2 };

class ChangeableEntity : public ReadOnlyEntity {
public:
    ~ChangeableEntity() override;

    bool pending() const;
    bool isPending() const { return pending(); }
    char16_t pendingChange() const;
    std::int64_t replayPending() const;
    std::int64_t replayFailure() const;
    std::int64_t replayCounter() const;
    bool disableSubmit() const;
    void setDisableSubmit(bool v);
    bool isCreated() const { return pending() && pendingChange() == u'C'; }
    bool isUpdated() const { return pending() && pendingChange() == u'U'; }
    // The current change has been handed over and waits for its replay.
    bool isSubmitted() const { return pending() && replayPending() != 0 && replayPending() == replayCounter(); }

    // The operation header and its companion (absent in classes without operation texts).
    LargeText& cvpOperation();
    LargeText& cvpOperationLobs();
    std::int64_t cvpOperationLength() const;
    void setCvpOperationLength(std::int64_t v);
    std::int64_t cvpOperationLobsLength() const;
    void setCvpOperationLobsLength(std::int64_t v);

    // The generic operations. Generated classes override them to add the operation header rules or
    // to refuse a kind they have no default operation for.
    virtual void create();
    virtual void update();
    void delete_() override;

    // Creates a new object, updates a dirty one (through create() and update()), then saves the
    // loaded children of its cascading lists.
    void save() override;
    void refresh() override;
    // Hands the current change to the replay queue (Part of every synchronization of the package).
    void submitPending();
    // Drops the pending version (and those of a composite root's children).
    void cancelPending();
    // Writes the current fields into the object's visible row without recording an operation.
    void updateCore();

    // The operation header's "cvp_name", or "create", "update", "delete" for a plain change.
    std::string getLastOperation();
    // The delivered row of the same key, and the state before the first pending change.
    std::shared_ptr<ChangeableEntity> downloadState();
    std::shared_ptr<ChangeableEntity> originalState();

    // With both flags clear the list itself; otherwise the elements that are pending (pendingOnly)
    // and not held back from submission (submittableOnly).
    static EntityList filterChildren(const EntityList& list, bool pendingOnly, bool submittableOnly);
    // The pending objects of the lists whose changes go and are taken back with this object's (a composite
    // root's children), read from the database.
    EntityList pendingCascadedChildren();

    void clearRelationshipObjects() override;
    void loadRow(const Statement& row) override;
    Json toJson() const override;
    void readJson(const Json& object) override;
    Json getAttributeJson(std::int32_t id) const override;
    void setAttributeJson(std::int32_t id, const Json& v) override;
    // The operation texts by id: the holder when asked to load it, else null; setting drops the
    // holder (the next read makes it again from the column). Other ids are no large objects.
    LargeText* getAttributeLargeObject(std::int32_t id, bool loadFromDB);
    void setAttributeLargeObject(std::int32_t id);

protected:
    ChangeableEntity(const EntityMetaData& meta, std::shared_ptr<Database> db, ValuePlace place = {});
    void markChanged(const AttributeMetaData& attribute) override;
    std::string textOf(const AttributeMetaData& attribute) const override;

    // What the header does when the base operation has written the row.
    enum class Header { Keep, Clear, ClearUnlessCreated };
    void baseCreate(Header header = Header::Keep);
    // `overHeader`: the update may follow a queued named operation (the class says which updates may).
    void baseUpdate(std::string_view operationName = {}, Header header = Header::Keep, bool overHeader = false);
    void baseDelete(Header header = Header::Keep);

    // The generic operations of a class with a default operation of the kind.
    void genericCreate();
    void genericUpdate(bool overHeader = false);
    void genericDelete();
    // A generic operation the class has no default operation for.
    [[noreturn]] void refuse(const char* operation);
    // The default (first parameterless) operation of a kind.
    void defaultCreateOperation();
    void defaultUpdateOperation(bool overHeader = false);
    void defaultDeleteOperation();
    // Every further operation: the change and its header {"cvp_name","cvp_params"} in one transaction.
    void invokeOperation(const std::string& name, Json parameters, OperationCode code);
    // A parameter of the latest header, when the header is of `operation`; null otherwise.
    Json readBack(std::string_view operation, std::string_view parameter);

    // A composite root's child list with the two filters.
    EntityList childList(int rel, bool pendingOnly, bool submittableOnly);

private:
    friend class LargeText;
    friend class Submission;
    friend class ReplayFinisher;
    struct Snapshot;
    void recordPendingChange(Database& db, char16_t change);
    Snapshot snapshot() const;
    void restore(Snapshot s);
    void writeHeader(Header header, const std::optional<std::string>& text);
    std::optional<std::string> storedHeaderName();
    void reloadAfterCancel();
    void setSystem(int index, Value v) { values_[static_cast<std::size_t>(index)] = std::move(v); }

    // What an object holds beyond its values once asked for it: its large texts and its download and original
    // states. Most objects of a list never are, and carry one pointer for all of it.
    struct Held {
        std::unique_ptr<LargeText> header, lobs;
        std::shared_ptr<ChangeableEntity> downloadState, originalState;
        bool downloadLoaded = false, originalLoaded = false;
    };
    Held& held();
    // The large texts held are read again when next asked for; with `states`, the two states are looked up again.
    void forgetHeld(bool states);

    std::unique_ptr<Held> held_;
};

}  // namespace mobile
