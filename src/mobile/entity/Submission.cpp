/*
 * Moves pending changes between an entity's stored rows and the replay queue. A submission climbs
 * from a child to its cascade root, writes the root and its unsubmitted children into one
 * parameter text, records that text and then marks the rows. A change counts as unsubmitted while
 * replayPending differs from replayCounter, and submitting makes the two equal. The class keeps no
 * state of its own: the rows are the reference, objects in memory catch up through refreshSystem,
 * and a transaction keeps the record and the marks together.
 */
#include "mobile/entity/Submission.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/db/KeptStatement.h"
#include "mobile/entity/ChangeableEntity.h"
#include "mobile/entity/Finder.h"
#include "mobile/entity/PendingRow.h"
#include "mobile/entity/RowBinding.h"
#include "mobile/replay/ReplayRecorder.h"
#include "mobile/replay/ReplayText.h"

namespace mobile {

namespace {
namespace FILE_LOCAL {

std::shared_ptr<ChangeableEntity> visibleCopy(ChangeableEntity& e) {
    return std::static_pointer_cast<ChangeableEntity>(
        Finder::loadEntity(e.database(), e.metaData(), {e.keyValue()}, Finder::factoryFor(e.database(), e.metaData().name())));
}

void markSubmitted(Database& db, const EntityMetaData& m, const Value& key, std::int64_t replayPending) {
    KeptStatement& s = db.writer().keep(m.sql().markSubmitted);
    s.bound().integer(s.statement(), 1, replayPending);
    s.bound().integer(s.statement(), 2, 0);
    s.bind(3, key);
    s.run();
}

}  // namespace FILE_LOCAL
}  // namespace

// Rereads only the system values and leaves the other attributes, with any unsaved edits, as they
// are. The column numbers follow the select order of readSystem, so both must change together.
void Submission::refreshSystem(ChangeableEntity& e) {
    const auto& m = e.metaData();
    const auto& sys = m.system();
    bool found = false;
    Finder::run(*e.database(), m.sql().readSystem, {e.keyValue()}, 0, 1, [&](const Statement& row) {
        found = true;
        e.setSystem(sys.pending, row.int64(0) != 0);
        e.setSystem(sys.pendingChange, textToChar(row.textView(1)));
        e.setSystem(sys.replayPending, row.int64(2));
        e.setSystem(sys.replayFailure, row.int64(3));
        e.setSystem(sys.replayCounter, row.int64(4));
    });
    // With no row to read nothing is pending; the other system values keep what they had.
    if (!found) e.setSystem(sys.pending, false);
}

// Tells whether a child in a cascading list still has a change to hand over. A child with
// replayCounter 7 and replayPending 0 counts; one with 7 and 7 has already been submitted.
bool Submission::hasUnsubmittedChildren(ChangeableEntity& root) {
    const auto& m = root.metaData();
    auto db = root.database();
    for (const auto& rel : m.relationships()) {
        if (!rel.isList || !rel.cascades()) continue;
        const EntityMetaData* cm = db->package().entity(rel.target);
        if (!cm) continue;
        // The child class's query by parent is found through its inverse relationship. A list
        // without one is skipped here, in submitRoot and in cancel alike, and the three must stay
        // in step.
        int cr = cm->relationshipIndex(rel.inverseAttribute);
        if (cr < 0) continue;
        auto children = Finder::listEntities(db, *cm, cm->sql().children[static_cast<std::size_t>(cr)].pendingByParent,
                                             {root.keyValue()}, Finder::factoryFor(db, rel.target));
        for (auto& c : children) {
            auto child = std::static_pointer_cast<ChangeableEntity>(c);
            if (!child->disableSubmit() && child->replayPending() != child->replayCounter()) return true;
        }
    }
    return false;
}

// Makes a root with nothing unsubmitted of its own pending under a new counter, so that it can
// carry its children's changes. The fresh local id is what sets replayCounter apart from
// replayPending.
void Submission::markForChildren(ChangeableEntity& root) {
    // Written from the stored row, not from the object, so unsaved edits of the object stay unsaved.
    auto db = root.database();
    const auto& m = root.metaData();
    const auto& sys = m.system();
    auto copy = FILE_LOCAL::visibleCopy(root);
    Connection& w = db->writer();
    const bool wasPending = copy->pending();
    copy->setSystem(sys.pending, true);
    copy->setSystem(sys.pendingChange, char16_t{u'P'});
    copy->setSystem(sys.replayCounter, db->generateLocalId());
    // First change since delivery: the delivered row is kept as the original and a pending row is
    // inserted. Otherwise a pending row exists already and is updated in place.
    if (!wasPending) {
        auto keep = w.prepare(m.sql().copyDeliveredToOriginal);
        keep.bind(1, root.keyValue());
        keep.run();
        copy->setSystem(sys.replayPending, std::int64_t{0});
        copy->setSystem(sys.replayFailure, std::int64_t{0});
        auto ins = w.prepare(m.sql().insert);
        rowbinding::bindAttributes(ins, m, copy->values_, m.storedAttributes(), 1);
        ins.run();
    } else {
        auto up = w.prepare(m.sql().updatePending);
        // bindAttributes returns the position after the last attribute, and the key goes there.
        int next = rowbinding::bindAttributes(up, m, copy->values_, m.updatedAttributes(), 1);
        up.bind(next, root.keyValue());
        up.run();
    }
    // The caller's object takes over the new counter, which submitRoot reads next.
    refreshSystem(root);
}

void Submission::submitRoot(ChangeableEntity& root) {
    if (root.disableSubmit()) return;
    const auto& m = root.metaData();
    const auto& db = root.database();
    // A pending root whose counters agree was submitted before; it goes out again only under a new
    // counter, and only when a child has something to send.
    const bool unsubmitted = root.pending() && root.replayPending() != root.replayCounter();
    if (!unsubmitted) {
        if (!hasUnsubmittedChildren(root)) return;
        markForChildren(root);
    }
    const auto& sys = m.system();
    // Kept for the catch below: the object is changed before the record is written, and a failure
    // must not leave it looking submitted.
    const std::int64_t wasPending = root.replayPending(), wasFailure = root.replayFailure();
    try {
        root.setSystem(sys.replayPending, root.replayCounter());
        root.setSystem(sys.replayFailure, std::int64_t{0});
        ReplayText::Buffer buffer;
        std::string& parameters = buffer.text();
        ReplayText::openParameters(parameters);
        ReplayText::openObject(parameters, root);
        // The children's unsubmitted changes travel with the root.
        struct Mark {
            const EntityMetaData* meta;
            Value key;
            std::int64_t counter;
        };
        std::vector<Mark> marks;  // the children's; the root's own row is marked below
        for (const auto& rel : m.relationships()) {
            if (!rel.isList || !rel.cascades()) continue;
            const EntityMetaData* cm = db->package().entity(rel.target);
            if (!cm) continue;
            int cr = cm->relationshipIndex(rel.inverseAttribute);
            if (cr < 0) continue;
            auto children = Finder::listEntities(db, *cm, cm->sql().children[static_cast<std::size_t>(cr)].pendingByParent,
                                                 {root.keyValue()}, Finder::factoryFor(db, rel.target));
            bool listed = false;
            for (auto& c : children) {
                auto child = std::static_pointer_cast<ChangeableEntity>(c);
                if (child->disableSubmit() || child->replayPending() == child->replayCounter()) continue;
                marks.push_back({cm, child->keyValue(), child->replayCounter()});
                child->setSystem(cm->system().replayPending, child->replayCounter());
                child->setSystem(cm->system().replayFailure, std::int64_t{0});
                // The list opens at the first child that qualifies, so a relationship with none
                // writes no empty list. With children A, B and C where A is skipped, B opens the
                // list, a comma comes before C, and one bracket closes it.
                if (listed)
                    parameters += ',';
                else
                    ReplayText::openList(parameters, m.attribute(rel.attribute).name());
                listed = true;
                ReplayText::openObject(parameters, *child);
                parameters += '}';
            }
            if (listed) parameters += ']';
        }
        // Closes the root object and the parameters around it.
        parameters += "}}";
        const std::string operation = root.getLastOperation();
        // The root's pending version still waiting (recorded in this transaction) is written once, already submitted.
        std::optional<DeferredWrite> rootRow = pendingrow::take(*db, m, root.keyValue());
        // The record first: it takes a key from the server's ranges, and running out of them must find nothing written.
        try {
            ReplayRecorder::recordObject(root, operation, parameters);
        } catch (...) {
            // The waiting write was taken out above and would be lost if the record fails, so it
            // goes back before the error passes on.
            if (rootRow) db->returnDeferredWrite(std::move(*rootRow));
            throw;
        }
        if (rootRow) {
            pendingrow::setReplayState(*rootRow, m, root.replayCounter(), 0);
            db->runWrite(std::move(*rootRow));
        } else {
            FILE_LOCAL::markSubmitted(*db, m, root.keyValue(), root.replayCounter());
        }
        for (const auto& mark : marks) FILE_LOCAL::markSubmitted(*db, *mark.meta, mark.key, mark.counter);
        db->noteWorkRecorded();
    } catch (...) {
        root.setSystem(sys.replayPending, wasPending);
        root.setSystem(sys.replayFailure, wasFailure);
        throw;
    }
    // Children the program holds in the root's lists see their new state.
    for (auto& c : root.loadedCascadeChildren()) {
        // A new child has no stored row to reread.
        auto child = std::dynamic_pointer_cast<ChangeableEntity>(c);
        if (child && !child->isNew()) refreshSystem(*child);
    }
}

void Submission::submit(ChangeableEntity& e) {
    if (e.isNew())
        throw PersistenceError(errc::kSubmitUnsaved,
                               "The object is not saved, please save the object before calling submitPending. ", {});
    const auto& m = e.metaData();
    if (!m.hasPendingState() || e.disableSubmit()) return;
    const auto& db = e.database();
    Transaction tx(*db, Transaction::Inner::Join, Transaction::Nested::Joined);
    if (const RelationshipMetaData* rel = m.cascadeParent()) {
        // A child without a change of its own does not push its root out, even when the root or a
        // sibling has something unsubmitted.
        if (!e.pending()) return;
        const Value& fk = e.valueAt(rel->foreignKey);
        const EntityMetaData* pm = db->package().entity(rel->target);
        std::shared_ptr<ChangeableEntity> root;
        if (!fk.isNull() && pm)
            root = std::dynamic_pointer_cast<ChangeableEntity>(
                Finder::findEntity(db, *pm, {fk}, Finder::factoryFor(db, rel->target)));
        if (!root) throw PersistenceError(errc::kNoCascadeParent, "object has no cascade parent.", {});
        submitRoot(*root);
        // The root's submission worked on its own copies of the children, so the caller's object
        // has to reread its row.
        refreshSystem(e);
    } else {
        submitRoot(e);
    }
    tx.commit();
}

// Works from the key alone, without asking whether the object is pending, and drops the children's
// changes too, through the cascading lists that have an inverse.
void Submission::cancel(ChangeableEntity& e) {
    const auto& m = e.metaData();
    if (e.isNew() || !m.hasPendingState()) return;
    auto db = e.database();
    {
        Transaction tx(db);
        Connection& w = db->writer();
        for (const std::string* sql : {&m.sql().deletePending, &m.sql().deleteOriginal}) {
            auto s = w.prepare(*sql);
            s.bind(1, e.keyValue());
            s.run();
        }
        for (const auto& rel : m.relationships()) {
            if (!rel.isList || !rel.cascades()) continue;
            const EntityMetaData* cm = db->package().entity(rel.target);
            int cr = cm ? cm->relationshipIndex(rel.inverseAttribute) : -1;
            if (cr < 0) continue;
            const auto& cs = cm->sql().children[static_cast<std::size_t>(cr)];
            for (const std::string* sql : {&cs.cancelOriginals, &cs.cancelPending}) {
                auto s = w.prepare(*sql);
                s.bind(1, e.keyValue());
                s.run();
            }
        }
        tx.commit();
    }
    // Comes after the commit, so that the reload sees the tables without the dropped rows.
    e.reloadAfterCancel();
}

void Submission::submitAll(const std::shared_ptr<Database>& db, const EntityMetaData& meta) {
    if (!meta.hasPendingState()) return;
    Transaction tx(db);
    auto objects = Finder::listEntities(db, meta, meta.sql().pendingObjects, {}, Finder::factoryFor(db, meta.name()));
    for (auto& o : objects) {
        auto e = std::static_pointer_cast<ChangeableEntity>(o);
        refreshSystem(*e);  // an earlier object's root submission may have carried this one
        // An object that was carried along but is still pending may go through submit again:
        // submitRoot finds equal counters and no unsubmitted child, and returns without a second
        // record.
        if (e->pending()) submit(*e);
    }
    tx.commit();
}

void Submission::cancelAll(const std::shared_ptr<Database>& db, const EntityMetaData& meta) {
    if (!meta.hasPendingState()) return;
    Transaction tx(db);
    auto objects = Finder::listEntities(db, meta, meta.sql().pendingObjects, {}, Finder::factoryFor(db, meta.name()));
    for (auto& o : objects) cancel(*std::static_pointer_cast<ChangeableEntity>(o));
    tx.commit();
}

// Classes are committed one by one: when a later class throws, the earlier ones stay submitted,
// unless the caller has a transaction around the whole call.
void Submission::submitPackage(const std::shared_ptr<Database>& db) {
    for (const EntityMetaData* e : db->package().entities()) submitAll(db, *e);
}

void Submission::cancelPackage(const std::shared_ptr<Database>& db) {
    for (const EntityMetaData* e : db->package().entities()) cancelAll(db, *e);
}

}  // namespace mobile
