/*
 * Records create, update and delete on a local object as a pending version of its row, to be
 * submitted or cancelled later. A base operation checks the object's flags, takes a snapshot, and
 * within one transaction sets the system attributes, writes the pending row and settles the
 * operation header; on a throw the snapshot is put back and the error passed on. The operations
 * built on these differ mainly in what becomes of the header. Header texts and the delivered and
 * original versions of the object are loaded on demand into held_, and have to be forgotten when
 * the rows behind them change.
 */
#include "mobile/entity/ChangeableEntity.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/db/KeptStatement.h"
#include "mobile/entity/Finder.h"
#include "mobile/entity/PendingRow.h"
#include "mobile/entity/RowBinding.h"
#include "mobile/entity/Submission.h"

#include <array>

namespace mobile {

namespace {
// Has to match the number of entries in systemIndexes(), whose order is used both to save and to
// put back the system attributes.
constexpr std::size_t kSystemAttributes = 10;
}

struct ChangeableEntity::Snapshot {
    std::vector<Value> values;  // every attribute, unless systemOnly
    bool isNew, isDirty, isDeleted;
    bool systemOnly = false;
    // Slot i belongs to the attribute at systemIndexes()[i]. A slot whose index is -1 stays null,
    // and restore() skips it.
    std::array<Value, kSystemAttributes> system{};  // the system attributes alone (by systemIndex), for an update
};

ChangeableEntity::ChangeableEntity(const EntityMetaData& meta, std::shared_ptr<Database> db, ValuePlace place)
    : ReadOnlyEntity(meta, std::move(db), place) {
    const auto& s = meta.system();
    // An object read from a row takes the row's.
    if (s.pendingChange >= 0 && !place.forRow) setSystem(s.pendingChange, char16_t{u'N'});
}

ChangeableEntity::~ChangeableEntity() = default;

// Made on first use, so an object whose header texts and other states are not asked for carries
// just an empty pointer.
ChangeableEntity::Held& ChangeableEntity::held() {
    if (!held_) held_ = std::make_unique<Held>();
    return *held_;
}

// Tells the text holders to forget but does not destroy them, so references given out by
// cvpOperation() stay valid. With `states`, the next downloadState() or originalState() queries
// again.
void ChangeableEntity::forgetHeld(bool states) {
    if (!held_) return;
    if (held_->header) held_->header->forget();
    if (held_->lobs) held_->lobs->forget();
    if (states) held_->downloadLoaded = held_->originalLoaded = false;
}

// ---- system attributes ----

bool ChangeableEntity::pending() const {
    // An index of -1 means the class has no such attribute. It then reads as not pending, and the
    // getters below fall back to 'N', 0 or false in the same way.
    int i = metaData().system().pending;
    return i >= 0 && valueAt(i).asBool();
}

char16_t ChangeableEntity::pendingChange() const {
    int i = metaData().system().pendingChange;
    char16_t c = i >= 0 ? valueAt(i).asChar() : char16_t{0};
    // A stored zero character also reads as 'N', so callers need to know just one value for "no
    // change".
    return c ? c : u'N';
}

std::int64_t ChangeableEntity::replayPending() const {
    int i = metaData().system().replayPending;
    return i >= 0 ? valueAt(i).asLong() : 0;
}

std::int64_t ChangeableEntity::replayFailure() const {
    int i = metaData().system().replayFailure;
    return i >= 0 ? valueAt(i).asLong() : 0;
}

std::int64_t ChangeableEntity::replayCounter() const {
    int i = metaData().system().replayCounter;
    return i >= 0 ? valueAt(i).asLong() : 0;
}

bool ChangeableEntity::disableSubmit() const {
    int i = metaData().system().disableSubmit;
    return i >= 0 && valueAt(i).asBool();
}

void ChangeableEntity::setDisableSubmit(bool v) {
    int i = metaData().system().disableSubmit;
    // On a class without the attribute the call does nothing.
    if (i >= 0) setValueAt(i, v);
}

std::int64_t ChangeableEntity::cvpOperationLength() const {
    int i = metaData().system().cvpOperationLength;
    return i >= 0 ? valueAt(i).asLong() : 0;
}

void ChangeableEntity::setCvpOperationLength(std::int64_t v) {
    int i = metaData().system().cvpOperationLength;
    if (i >= 0) setValueAt(i, v);
}

std::int64_t ChangeableEntity::cvpOperationLobsLength() const {
    int i = metaData().system().cvpOperationLobsLength;
    return i >= 0 ? valueAt(i).asLong() : 0;
}

void ChangeableEntity::setCvpOperationLobsLength(std::int64_t v) {
    int i = metaData().system().cvpOperationLobsLength;
    if (i >= 0) setValueAt(i, v);
}

LargeText& ChangeableEntity::cvpOperation() {
    const auto& s = metaData().system();
    // Unlike the plain getters there is no fallback here: a reference has to be returned, and a
    // holder for index -1 would have no column.
    if (s.cvpOperation < 0) throw UnrecognizedRequestError(metaData().className(), "cvpOperation");
    auto& h = held();
    // One holder serves all callers, so they share the loaded text. It refers to this object and
    // to both the text and its length attribute.
    if (!h.header) h.header = std::make_unique<LargeText>(*this, s.cvpOperation, s.cvpOperationLength);
    return *h.header;
}

LargeText& ChangeableEntity::cvpOperationLobs() {
    const auto& s = metaData().system();
    if (s.cvpOperationLobs < 0) throw UnrecognizedRequestError(metaData().className(), "cvpOperationLobs");
    auto& h = held();
    if (!h.lobs) h.lobs = std::make_unique<LargeText>(*this, s.cvpOperationLobs, s.cvpOperationLobsLength);
    return *h.lobs;
}

void ChangeableEntity::markChanged(const AttributeMetaData& attribute) { LocalEntity::markChanged(attribute); }

std::string ChangeableEntity::textOf(const AttributeMetaData& a) const {
    const auto& s = metaData().system();
    // Printing an object does not load a header text. One not loaded yet prints as "(null)", just
    // like one that is absent; the cast is needed because value() is not const.
    if (a.index() == s.cvpOperation || a.index() == s.cvpOperationLobs) {
        const LargeText* holder = !held_ ? nullptr : a.index() == s.cvpOperation ? held_->header.get() : held_->lobs.get();
        if (holder && holder->loaded()) {
            auto v = const_cast<LargeText&>(*holder).value();
            return v ? *v : "(null)";
        }
        return "(null)";
    }
    return LocalEntity::textOf(a);
}

// ---- snapshots: an operation that fails leaves the object as it was ----

ChangeableEntity::Snapshot ChangeableEntity::snapshot() const { return {values_.toVector(), isNew(), isDirty(), isDeleted()}; }

namespace {
// The system attributes' indexes in one order, -1 where the class has none.
std::array<int, kSystemAttributes> systemIndexes(const SystemAttributes& s) {
    return {s.pending,       s.pendingChange, s.replayPending,    s.replayFailure,      s.replayCounter,
            s.disableSubmit, s.cvpOperation,  s.cvpOperationLobs, s.cvpOperationLength, s.cvpOperationLobsLength};
}
// An update writes nothing into the object but its system attributes and flags: they alone are kept.
std::array<Value, kSystemAttributes> systemValues(const ChangeableEntity& e) {
    std::array<Value, kSystemAttributes> out{};
    const auto indexes = systemIndexes(e.metaData().system());
    for (std::size_t i = 0; i < kSystemAttributes; ++i)
        if (indexes[i] >= 0) out[i] = e.valueAt(indexes[i]);
    return out;
}
}  // namespace

// The snapshot is taken by value because its contents are moved into the object, so it serves
// once.
void ChangeableEntity::restore(Snapshot s) {
    if (s.systemOnly) {
        const auto indexes = systemIndexes(metaData().system());
        for (std::size_t i = 0; i < kSystemAttributes; ++i)
            if (indexes[i] >= 0) setSystem(indexes[i], std::move(s.system[i]));
    } else {
        values_.assign(std::move(s.values));
    }
    setIsNew(s.isNew);
    setIsDirty(s.isDirty);
    setIsDeleted(s.isDeleted);
    // The failed attempt may have left a new header text in the holders. The delivered and
    // original states stay loaded.
    forgetHeld(false);
}

// ---- the operation header ----

std::optional<std::string> ChangeableEntity::storedHeaderName() {
    // There are three answers. Nullopt means no header stands in the way: the class has none,
    // nothing is pending or the text is null. Otherwise it is the name found in the JSON, or an
    // empty string when there is none. Parsing is told not to throw, so malformed text gives a
    // value that is no object and ends in the empty string.
    if (!metaData().hasOperationHeader() || !pending()) return std::nullopt;
    auto text = cvpOperation().value();
    if (!text) return std::nullopt;
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_object() && j.contains("cvp_name") && j["cvp_name"].is_string()) return j["cvp_name"].get<std::string>();
    return std::string();  // a header that names nothing still blocks updates
}

// Keep without a text leaves the stored header alone, which lets invokeOperation() write its own
// after the base operation. The clearing modes ignore `text` and aim at a null header.
void ChangeableEntity::writeHeader(Header header, const std::optional<std::string>& text) {
    if (!metaData().hasOperationHeader()) return;
    if (header == Header::Keep) {
        if (text) cvpOperation().setValue(text);
        return;
    }
    if (header == Header::ClearUnlessCreated && isCreated()) return;
    // The length mirrors the column: nothing to clear when both are empty.
    LargeText* const kept = held_ ? held_->header.get() : nullptr;
    // The length is an ordinary attribute, so testing it first avoids loading the text just to
    // learn that it is empty. A loaded text that is not null is still cleared, even when the
    // length says 0.
    if (cvpOperationLength() == 0 && (!kept || !kept->loaded() || !kept->value())) {
        if (kept) kept->assume(std::nullopt);
        return;
    }
    cvpOperation().setValue(std::nullopt);
}

// ---- base operations ----

namespace {
PersistenceError changeRefused(int code, const char* message) { return PersistenceError(code, message, {}); }
}  // namespace

// Accepts a new object, which gets its rows inserted, and also a created one that was not
// submitted yet, whose pending row is rewritten under a new replay counter. With replayPending
// other than 0 the create is already on its way and is refused.
void ChangeableEntity::baseCreate(Header header) {
    if (isDeleted()) throw changeRefused(errc::kCreateRefused, "attempt to execute create() on a deleted object");
    if (!isNew() && !isCreated()) throw changeRefused(errc::kCreateRefused, "attempt to execute create() on an existing object");
    if (!isNew() && replayPending() != 0)
        throw changeRefused(errc::kCreateRefused, "attempt to execute create() on a submitted object");
    const auto& m = metaData();
    const auto& sys = m.system();
    auto db = database();
    auto saved = snapshot();
    try {
        Transaction tx(*db, Transaction::Inner::Join, Transaction::Nested::Joined);
        // Read before setIsNew(false) below changes the answer. The keys are generated first
        // because the marker and the pending row are both written with them.
        const bool insert = isNew();
        if (insert) fillGeneratedKeys();
        setSystem(sys.pending, true);
        setSystem(sys.pendingChange, char16_t{u'C'});
        setSystem(sys.replayCounter, db->generateLocalId());
        setSystem(sys.replayPending, std::int64_t{0});
        setSystem(sys.replayFailure, std::int64_t{0});
        if (insert) {
            // A marker in the original-state table: the delivered row the back end may send for this
            // key stays hidden while the create is pending, so a key never shows two rows.
            auto marker = db->writer().prepare(m.sql().insertOriginal);
            // The system attributes are set by now, so the marker is bound with pending true. That
            // is how originalState() tells it from a real original.
            rowbinding::bindAttributes(marker, m, values_, m.storedAttributes(), 1);
            marker.run();
        }
        pendingrow::write(*db, m, values_, keyValue(), insert);
        setIsNew(false);
        setIsDirty(false);
        setIsDeleted(false);
        writeHeader(header, std::nullopt);
        tx.commit();
    } catch (...) {
        restore(std::move(saved));
        throw;
    }
    // The rows behind both states may have changed, so the next request for either has to query
    // again.
    if (held_) held_->downloadLoaded = held_->originalLoaded = false;
}

// Records `change` on the object's row with a new replay counter: the first change keeps the delivered row as
// the original state and adds the pending version; a later one rewrites the pending version. The pending version
// may wait for the writer's next statement (a submission that follows at once writes it already submitted).
void ChangeableEntity::recordPendingChange(Database& db, char16_t change) {
    const auto& m = metaData();
    const auto& sys = m.system();
    Connection& w = db.writer();
    const std::int64_t counter = db.generateLocalId();
    // Just the first change copies the delivered row. Once the object is pending the original is
    // already kept, and a later change must not add another.
    if (!pending()) {
        KeptStatement& copy = w.keep(m.sql().copyDeliveredToOriginal);
        copy.bind(1, keyValue());
        copy.run();
        // The system attributes are set before the write because the row is taken from values_.
        // The last argument is true here to add the pending version, and false below to rewrite
        // it.
        setSystem(sys.pending, true);
        setSystem(sys.pendingChange, change);
        setSystem(sys.replayCounter, counter);
        setSystem(sys.replayPending, std::int64_t{0});
        setSystem(sys.replayFailure, std::int64_t{0});
        pendingrow::write(db, m, values_, keyValue(), true);
    } else {
        // replayPending is not reset here, unlike in the first change, so a submission under way
        // stays recorded. If both replayPending and the counter are 7 and the object changes
        // again, the counter becomes, say, 8 while replayPending stays 7.
        setSystem(sys.pendingChange, change);
        setSystem(sys.replayCounter, counter);
        setSystem(sys.replayFailure, std::int64_t{0});
        pendingrow::write(db, m, values_, keyValue(), false);
    }
}

void ChangeableEntity::baseUpdate(std::string_view operationName, Header header, bool overHeader) {
    if (isDeleted()) throw changeRefused(errc::kUpdateRefused, "Attempt to update a deleted object");
    if (isNew()) throw changeRefused(errc::kUpdateNonExistent, "attempt to update non-existent row");
    // With a stored header named "Approve", an update named "Approve" passes, while a plain one or
    // one named "Reject" is refused. A stored header without a name gives an empty string, which
    // refuses both plain and named updates. overHeader lifts the check.
    if (auto stored = storedHeaderName(); !overHeader && stored && (operationName.empty() || *stored != operationName))
        throw changeRefused(errc::kUpdateRefused,
                            "Attempt to update an object that was already changed by a non-default CUD operation");
    const auto& db = database();
    // Keeps the system attributes and flags without copying every value. If the block below is
    // ever made to write another attribute, it needs the full snapshot() instead.
    Snapshot saved{{}, isNew(), isDirty(), isDeleted(), true, systemValues(*this)};
    try {
        Transaction tx(*db, Transaction::Inner::Join, Transaction::Nested::Joined);
        // A create that was never submitted stays a create: the back end has not seen the object.
        const bool keepCreate = pending() && pendingChange() == u'C' && replayPending() == 0;
        // A create with replayPending other than 0 has been submitted, so the change on top of it
        // is recorded as an update.
        recordPendingChange(*db, keepCreate ? u'C' : u'U');
        setIsDirty(false);
        writeHeader(header, std::nullopt);
        tx.commit();
    } catch (...) {
        restore(std::move(saved));
        throw;
    }
    if (held_) held_->downloadLoaded = held_->originalLoaded = false;
}

void ChangeableEntity::baseDelete(Header header) {
    if (isNew()) throw changeRefused(errc::kDeleteNonExistent, "attempt to delete non-existent row");
    // Deleting twice is accepted and does nothing: no new replay counter is drawn and the children
    // are not visited again.
    if (isDeleted()) return;
    // After baseCreate() replayPending is 0 and the counter is a generated id, say 12, so they
    // differ and the object is dropped here. When they are equal the create was submitted, and the
    // delete has to be recorded like that of a delivered object.
    if (isCreated() && replayPending() != replayCounter()) {
        // The back end never heard of the object: drop it locally.
        cancelPending();
        // The flags are set after the cancel because reloadAfterCancel() makes a cancelled create
        // new again, while here it has to end as deleted.
        setIsNew(false);
        setIsDeleted(true);
        return;
    }
    const auto& m = metaData();
    auto db = database();
    auto saved = snapshot();
    try {
        Transaction tx(*db, Transaction::Inner::Join, Transaction::Nested::Joined);
        recordPendingChange(*db, u'D');
        setIsDeleted(true);
        setIsDirty(false);
        writeHeader(header, std::nullopt);
        // A composite root takes its children with it.
        for (std::size_t r = 0; r < m.relationships().size(); ++r) {
            const auto& rel = m.relationships()[r];
            if (!rel.isList || !rel.cascades()) continue;
            EntityList children = LocalEntity::childList(static_cast<int>(r));
            for (auto& c : children) {
                auto child = std::dynamic_pointer_cast<ChangeableEntity>(c);
                // By default delete_() runs baseDelete() on the child, so the child's own
                // cascading children follow. This happens inside the root's transaction, before
                // its commit.
                if (child && !child->isDeleted()) child->delete_();
            }
        }
        tx.commit();
    } catch (...) {
        restore(std::move(saved));
        throw;
    }
    if (held_) held_->downloadLoaded = held_->originalLoaded = false;
}

// ---- generic operations ----

void ChangeableEntity::create() { baseCreate(); }
void ChangeableEntity::update() { baseUpdate(); }
void ChangeableEntity::delete_() { baseDelete(); }

void ChangeableEntity::genericCreate() { baseCreate(Header::Clear); }
// Spares the header of an object that is still a pending create, where defaultUpdateOperation()
// clears it in either case. Without overHeader, a stored header already refuses the update before
// this matters.
void ChangeableEntity::genericUpdate(bool overHeader) { baseUpdate({}, Header::ClearUnlessCreated, overHeader); }

void ChangeableEntity::genericDelete() {
    // Tested here too because baseDelete() refuses a new object before it looks at the deleted
    // flag.
    if (isDeleted()) return;
    baseDelete(Header::Clear);
}

void ChangeableEntity::refuse(const char* operation) { throw UnsupportedOperationError(operation); }

void ChangeableEntity::defaultCreateOperation() {
    // Set before baseCreate() takes its snapshot: success clears the flag, while a failure leaves
    // the object dirty. The default update below works the same way.
    setIsDirty(true);
    baseCreate(Header::Clear);
}

void ChangeableEntity::defaultUpdateOperation(bool overHeader) {
    setIsDirty(true);
    baseUpdate({}, Header::Clear, overHeader);
}

void ChangeableEntity::defaultDeleteOperation() {
    // baseDelete() would throw for a new object; the default operation accepts it and changes
    // flags alone.
    if (isNew()) {  // never stored: nothing to write
        setIsNew(false);
        setIsDeleted(true);
        return;
    }
    // baseDelete() has the same branch, but testing here keeps an object that is merely dropped
    // from being marked dirty first.
    if (isCreated() && replayPending() != replayCounter()) {
        cancelPending();
        setIsNew(false);
        setIsDeleted(true);
        return;
    }
    setIsDirty(true);
    baseDelete(Header::Clear);
}

// Records the change first and then writes the header that names it. For name "Approve" and
// parameters {"level":2} the text is {"cvp_name":"Approve","cvp_params":{"level":2}}. The base
// operation restores the object just for its own failures, so a second snapshot is taken here for
// a header write that fails after it succeeded.
void ChangeableEntity::invokeOperation(const std::string& name, Json parameters, OperationCode code) {
    auto saved = snapshot();
    try {
        Transaction tx(*database(), Transaction::Inner::Join,
                       Transaction::Nested::Joined);  // what fails inside is rethrown: no savepoints there
        switch (code) {
            case OperationCode::Create:
                baseCreate(Header::Keep);
                break;
            case OperationCode::Update:
                // The name is passed on so that repeating the same named update gets past the
                // header check; a different one is refused.
                baseUpdate(name, Header::Keep);
                break;
            case OperationCode::Delete:
                baseDelete(Header::Keep);
                break;
        }
        Json header = Json::object();
        header["cvp_name"] = name;
        // Null parameters become an empty object because readBack() looks for values inside an
        // object.
        header["cvp_params"] = parameters.is_null() ? Json::object() : std::move(parameters);
        writeHeader(Header::Keep, header.dump());
        tx.commit();
    } catch (...) {
        restore(std::move(saved));
        throw;
    }
}

Json ChangeableEntity::readBack(std::string_view operation, std::string_view parameter) {
    // The null test comes first because the text is dereferenced on the next line. JSON null is
    // the answer for a missing header, a header of another operation and a missing parameter
    // alike, so a caller cannot tell these from a parameter stored as null.
    if (!metaData().hasOperationHeader() || cvpOperation().isNull()) return nullptr;
    Json j = Json::parse(*cvpOperation().value(), nullptr, false);
    if (!j.is_object()) return nullptr;
    auto name = j.find("cvp_name");
    if (name == j.end() || !name->is_string() || name->get<std::string>() != operation) return nullptr;
    auto params = j.find("cvp_params");
    if (params == j.end() || !params->is_object()) return nullptr;
    auto v = params->find(std::string(parameter));
    return v == params->end() ? Json(nullptr) : *v;
}

std::string ChangeableEntity::getLastOperation() {
    // A name in the header goes before the change letter: an update made through invokeOperation()
    // as "Approve" answers "Approve", a plain one "update". A header that is malformed or has no
    // name falls through to the letter, and 'N' gives an empty string.
    if (metaData().hasOperationHeader()) {
        if (auto text = cvpOperation().value()) {
            Json j = Json::parse(*text, nullptr, false);
            if (j.is_object() && j.contains("cvp_name") && j["cvp_name"].is_string()) return j["cvp_name"].get<std::string>();
        }
    }
    switch (pendingChange()) {
        case u'C':
            return "create";
        case u'D':
            return "delete";
        case u'U':
            return "update";
        default:
            return "";
    }
}

// ---- save, refresh, submit, cancel, local write ----

void ChangeableEntity::save() {
    auto db = database();
    // The children are saved before this commits, so the root and its children are stored
    // together.
    Transaction tx(*db, Transaction::Inner::Join, Transaction::Nested::Joined);
    // New is tested before dirty: an object that is both has no row to update yet.
    if (isNew())
        create();
    else if (isDirty())
        update();
    const auto& m = metaData();
    auto me = self();
    for (std::size_t r = 0; r < m.relationships().size(); ++r) {
        const auto& rel = m.relationships()[r];
        // A list that was not loaded holds no children changed through it, so loading it would
        // only cost a query.
        if (!rel.isList || !rel.cascades() || !childListLoaded(static_cast<int>(r))) continue;
        EntityList children = LocalEntity::childList(static_cast<int>(r));
        for (auto& c : children) {
            if (!c) continue;
            // The root's key may have been generated just now: the child takes it before saving.
            int childRel = c->metaData().relationshipIndex(rel.inverseAttribute);
            // A child class without the inverse relationship has an index below 0 and is saved
            // without being handed its parent.
            if (childRel >= 0) c->setParentObject(childRel, me, true);
            c->save();
        }
    }
    tx.commit();
}

void ChangeableEntity::refresh() {
    LocalEntity::refresh();
    // Texts and states loaded before the refresh may no longer match the row.
    forgetHeld(true);
}

void ChangeableEntity::submitPending() { Submission::submit(*this); }

void ChangeableEntity::cancelPending() { Submission::cancel(*this); }

// Writes the values as they stand. No replay counter is drawn and neither the change letter nor
// the header is touched, so this is a local write and not an operation to submit.
void ChangeableEntity::updateCore() {
    if (isNew()) throw changeRefused(errc::kUpdateNonExistent, "attempt to update non-existent row");
    const auto& m = metaData();
    if (!m.hasPendingState()) {
        updateRow();
        setIsDeleted(false);
        return;
    }
    auto db = database();
    Transaction tx(db);
    // A pending object is written to its pending version, which leaves the delivered row as it
    // was.
    auto up = db->writer().prepare(pending() ? m.sql().updatePending : m.sql().updateDelivered);
    int next = rowbinding::bindAttributes(up, m, values_, m.updatedAttributes(), 1);
    // bindAttributes() returns the parameter after the last one it bound: five values bound from 1
    // give 6, which takes the key.
    up.bind(next, keyValue());
    up.run();
    tx.commit();
    // The flags change after the commit, so a write that throws leaves them as they were.
    setIsNew(false);
    setIsDirty(false);
    setIsDeleted(false);
}

void ChangeableEntity::reloadAfterCancel() {
    const auto& m = metaData();
    bool found = false;
    // When there is a delivered row, its values replace those of the cancelled change.
    Finder::run(*database(), m.sql().selectDelivered, {keyValue()}, 0, 1, [&](const Statement& row) {
        LocalEntity::loadRow(row);
        found = true;
    });
    if (!found) {
        // A cancelled create: the object is new again (and keeps its values and key).
        const auto& sys = m.system();
        // The replay counter is left alone, since the next create draws a new one.
        setSystem(sys.pending, false);
        setSystem(sys.pendingChange, char16_t{u'N'});
        setSystem(sys.replayPending, std::int64_t{0});
        setSystem(sys.replayFailure, std::int64_t{0});
        setIsNew(true);
        setIsDirty(false);
        setIsDeleted(false);
    }
    forgetHeld(true);
    // Related objects found through the cancelled values may not fit the reloaded ones.
    LocalEntity::clearRelationshipObjects();
}

std::shared_ptr<ChangeableEntity> ChangeableEntity::downloadState() {
    auto& h = held();
    // A miss is remembered as well: once loaded, null is returned without a query until the flag
    // is reset by forgetHeld(true) or a completed operation.
    if (h.downloadLoaded) return h.downloadState;
    h.downloadLoaded = true;
    h.downloadState.reset();
    if (isNew() || !metaData().hasPendingState()) return nullptr;
    // The factory is made for this object's own class, which is what the static cast below relies
    // on.
    auto make = Finder::factoryFor(database(), metaData().name());
    Finder::run(*database(), metaData().sql().selectDelivered, {keyValue()}, 0, 1,
                [&](const Statement& row) { h.downloadState = std::static_pointer_cast<ChangeableEntity>(make.read(row)); });
    return h.downloadState;
}

std::shared_ptr<ChangeableEntity> ChangeableEntity::originalState() {
    auto& h = held();
    if (h.originalLoaded) return h.originalState;
    h.originalLoaded = true;
    h.originalState.reset();
    // Just a pending update or delete has an original state: without a pending change nothing was
    // copied, and a create had no delivered row to copy.
    if (isNew() || !pending() || isCreated() || !metaData().hasPendingState()) return nullptr;
    auto make = Finder::factoryFor(database(), metaData().name());
    Finder::run(*database(), metaData().sql().selectOriginal, {keyValue()}, 0, 1,
                [&](const Statement& row) { h.originalState = std::static_pointer_cast<ChangeableEntity>(make.read(row)); });
    // The marker of a pending create is no original state.
    if (h.originalState && h.originalState->pending()) h.originalState.reset();
    return h.originalState;
}

EntityList ChangeableEntity::filterChildren(const EntityList& list, bool pendingOnly, bool submittableOnly) {
    // Without a filter the list is returned whole, including entries that are not
    // ChangeableEntity. With either filter those are dropped, as they have no pending state or
    // submit flag to test.
    if (!pendingOnly && !submittableOnly) return list;
    EntityList out;
    for (const auto& e : list) {
        auto c = std::dynamic_pointer_cast<ChangeableEntity>(e);
        if (!c) continue;
        if (pendingOnly && !c->pending()) continue;
        if (submittableOnly && c->disableSubmit()) continue;
        out.push_back(e);
    }
    return out;
}

EntityList ChangeableEntity::childList(int rel, bool pendingOnly, bool submittableOnly) {
    return filterChildren(LocalEntity::childList(rel), pendingOnly, submittableOnly);
}

EntityList ChangeableEntity::pendingCascadedChildren() {
    EntityList out;
    const auto& rels = metaData().relationships();
    for (std::size_t i = 0; i < rels.size(); ++i) {
        if (!rels[i].isList || !rels[i].cascades()) continue;
        // Collects direct children only. Those with disableSubmit set are included, because the
        // second filter is off.
        for (auto& child : childList(static_cast<int>(i), true, false)) out.push_back(child);
    }
    return out;
}

void ChangeableEntity::clearRelationshipObjects() { LocalEntity::clearRelationshipObjects(); }

void ChangeableEntity::loadRow(const Statement& row) {
    LocalEntity::loadRow(row);
    // A pending delete keeps its row, marked 'D', so the deleted flag has to be derived from the
    // row at each load. Without this a deleted object would come back as a live one.
    setIsDeleted(pending() && pendingChange() == u'D');
    forgetHeld(true);
}

// ---- JSON ----

Json ChangeableEntity::getAttributeJson(std::int32_t id) const {
    const auto& s = metaData().system();
    // The header texts are not given out as attribute values; getAttributeLargeObject() is the way
    // to them.
    if (const AttributeMetaData* a = metaData().attributeById(id);
        a && (a->index() == s.cvpOperation || a->index() == s.cvpOperationLobs))
        return nullptr;
    return LocalEntity::getAttributeJson(id);
}

void ChangeableEntity::setAttributeJson(std::int32_t id, const Json& v) {
    const auto& s = metaData().system();
    if (const AttributeMetaData* a = metaData().attributeById(id);
        a && (a->index() == s.cvpOperation || a->index() == s.cvpOperationLobs)) {
        // The value is not taken: the holder is dropped and made again from the column when read.
        if (held_) (a->index() == s.cvpOperation ? held_->header : held_->lobs).reset();
        return;
    }
    LocalEntity::setAttributeJson(id, v);
}

LargeText* ChangeableEntity::getAttributeLargeObject(std::int32_t id, bool loadFromDB) {
    const auto& s = metaData().system();
    const AttributeMetaData* a = metaData().attributeById(id);
    if (!a || (a->index() != s.cvpOperation && a->index() != s.cvpOperationLobs))
        throw UnrecognizedRequestError(metaData().className(), "getAttributeLargeObject " + std::to_string(id));
    // The answer is null even when a holder exists and is loaded; the flag alone decides.
    if (!loadFromDB) return nullptr;
    return a->index() == s.cvpOperation ? &cvpOperation() : &cvpOperationLobs();
}

void ChangeableEntity::setAttributeLargeObject(std::int32_t id) {
    const auto& s = metaData().system();
    const AttributeMetaData* a = metaData().attributeById(id);
    if (!a || (a->index() != s.cvpOperation && a->index() != s.cvpOperationLobs))
        throw UnrecognizedRequestError(metaData().className(), "setAttributeLargeObject " + std::to_string(id));
    // This destroys the holder, so a reference obtained earlier from cvpOperation() or
    // cvpOperationLobs() must not be used afterwards.
    if (held_) (a->index() == s.cvpOperation ? held_->header : held_->lobs).reset();
}

Json ChangeableEntity::toJson() const {
    Json out = LocalEntity::toJson();
    // A new object still has 'N' as its change letter until baseCreate() runs, so "C" is written
    // for it explicitly.
    out["_op"] = isNew() ? std::string("C") : charToText(pendingChange());
    if (metaData().superclassDefined()) out["?"] = metaData().name();
    return out;
}

void ChangeableEntity::readJson(const Json& object) {
    LocalEntity::readJson(object);
    // The letter raises one flag and clears none, and a missing or different letter such as "N"
    // changes nothing. A later save() then creates for "C" and updates for "U".
    auto op = object.find("_op");
    if (op != object.end() && op->is_string()) {
        const std::string& c = op->get_ref<const std::string&>();
        if (c == "C")
            setIsNew(true);
        else if (c == "U")
            setIsDirty(true);
        else if (c == "D")
            setIsDeleted(true);
    }
}

}  // namespace mobile
