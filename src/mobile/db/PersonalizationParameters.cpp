/*
 * Keeps the personalization keys of one package as attribute values with a flag beside each, and
 * moves them between memory, the client table and the database's published copy. load() makes the
 * object current, reads the rows of the synchronization user and prepares rows for client keys
 * without one; setters change only the values and publish them; save() writes the rows in one
 * transaction. Changes made after reset() are tracked by attribute index, so that the delayed
 * reload does not overwrite them. The synchronization maps are built from the rows and the
 * transient texts, not from the live values.
 */
#include "mobile/db/PersonalizationParameters.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/db/Database.h"
#include "mobile/meta/SqlRules.h"

namespace mobile {

namespace {
namespace FILE_LOCAL {

constexpr int kNoKey = 3;
constexpr int kClientKey = 1;
constexpr int kTransientKey = 2;
constexpr const char* kMask = "********";

// A server key (kind 0) counts as a key here too, so it also needs its flag attribute although it
// gets no row.
bool isKey(const AttributeMetaData& a) { return a.personalizationKind() != kNoKey; }

// A default spelled as the text "null" counts as absent, just like one that the metadata marks
// absent.
std::optional<std::string> declaredDefault(const AttributeMetaData& a) {
    if (a.absentDefault() || a.defaultValue() == "null") return std::nullopt;
    return a.defaultValue();
}

// The client personalization table, read and written by the column names the runtime fixes for it.
const EntityMetaData* clientTable(const Database& db) { return db.package().entity("ClientPersonalization"); }

}  // namespace FILE_LOCAL
}  // namespace

PersonalizationParameters::PersonalizationParameters(const ClassMetaData& meta, std::shared_ptr<Database> db)
    : Structure(meta), db_(db) {
    // Tested here because a weak pointer made from null looks the same later as one whose database
    // has gone.
    if (!db)
        throw PersistenceError(errc::kDatabaseMissing, "personalization parameters need their package database",
                               {meta.className()});
    // Client keys start with their declared default (the empty text for PK_USERID), the transient
    // ones absent; every flag is false.
    for (const auto& a : meta.attributes()) {
        if (a.personalizationKind() == FILE_LOCAL::kClientKey)
            values_[static_cast<std::size_t>(a.index())] = Value(FILE_LOCAL::declaredDefault(a));
        // Written straight into values_, because setFlagAt would publish; flagOf also makes
        // construction fail for a key without a boolean flag.
        if (FILE_LOCAL::isKey(a)) values_[static_cast<std::size_t>(flagOf(a).index())] = false;
    }
}

// Returns a strong pointer that keeps the database alive for the caller's expression, and throws
// instead of returning null, so callers can dereference it unchecked.
std::shared_ptr<Database> PersonalizationParameters::db() const {
    auto db = db_.lock();
    if (!db)
        throw PersistenceError(errc::kDatabaseMissing, "the package database of the personalization parameters is gone",
                               {getClassMetaData().className()});
    return db;
}

const AttributeMetaData& PersonalizationParameters::keyAttribute(std::string_view key) const {
    const AttributeMetaData* a = getClassMetaData().attribute(key);
    if (!a || !FILE_LOCAL::isKey(*a))
        throw UnrecognizedRequestError(getClassMetaData().className(), "personalization key " + std::string(key));
    return *a;
}

// Finds the flag by name alone: for the key PK_USERID it is the boolean attribute
// PK_USERIDUserDefined.
const AttributeMetaData& PersonalizationParameters::flagOf(const AttributeMetaData& key) const {
    const AttributeMetaData* f = getClassMetaData().attribute(key.name() + "UserDefined");
    if (!f || f->dataType().base() != TypeBase::Boolean)
        throw PersistenceError(errc::kUnrecognizedRequest, "a personalization key has no boolean flag named after it",
                               {key.name()});
    return *f;
}

// An absent value stays distinct from an empty text; a value of another kind than string is given
// in its text form.
std::optional<std::string> PersonalizationParameters::textValue(const AttributeMetaData& a) const {
    const Value& v = valueAt(a.index());
    if (v.isNull()) return std::nullopt;
    return v.kind() == ValueKind::String ? std::string(v.string()) : v.toText();
}

std::optional<std::string> PersonalizationParameters::value(std::string_view key) const { return textValue(keyAttribute(key)); }

void PersonalizationParameters::setValue(std::string_view key, const std::optional<std::string>& v) {
    const AttributeMetaData& a = keyAttribute(key);
    // The conversion comes before setKeyAt, so if it throws, the value and its flag are unchanged.
    setKeyAt(a.index(), Value(v).convertedTo(a.dataType()));
}

bool PersonalizationParameters::userDefined(std::string_view key) const {
    return valueAt(flagOf(keyAttribute(key)).index()).asBool();
}

void PersonalizationParameters::setUserDefined(std::string_view key, bool on) {
    setFlagAt(flagOf(keyAttribute(key)).index(), on);
}

std::optional<std::string> PersonalizationParameters::keyDefault(std::string_view key) const {
    return FILE_LOCAL::declaredDefault(keyAttribute(key));
}

// The common path of key changes: it raises the flag together with the value, even for an absent
// value. To hold a value with the flag off, call setUserDefined(key, false) afterwards.
void PersonalizationParameters::setKeyAt(int index, Value v) {
    const AttributeMetaData& a = getClassMetaData().attribute(index);
    values_[static_cast<std::size_t>(index)] = std::move(v);
    const int flag = flagOf(a).index();
    values_[static_cast<std::size_t>(flag)] = true;
    // Outside a pending reload nothing is recorded. Within one, both indexes are noted, since
    // load() decides separately for the value and the flag.
    if (reloadMarked_) {
        setSinceReset_.insert(index);
        setSinceReset_.insert(flag);
    }
    publish();
}

void PersonalizationParameters::setFlagAt(int index, bool on) {
    values_[static_cast<std::size_t>(index)] = on;
    if (reloadMarked_) setSinceReset_.insert(index);
    publish();
}

// Sends generic writes by index through the same paths as the typed setters, so keys and flags are
// tracked and published; other attributes are just stored.
void PersonalizationParameters::setAttributeAt(int index, Value v) {
    const AttributeMetaData& a = getClassMetaData().attribute(index);
    if (FILE_LOCAL::isKey(a)) return setKeyAt(index, std::move(v));
    for (const auto& k : getClassMetaData().attributes())
        if (FILE_LOCAL::isKey(k) && flagOf(k).index() == index) return setFlagAt(index, v.asBool());
    setValueAt(index, std::move(v));
}

std::string PersonalizationParameters::textOf(const AttributeMetaData& a) const {
    // Masks by the encrypted mark of the attribute, not by its name, and even when the value is
    // absent.
    if (a.encrypted()) return FILE_LOCAL::kMask;
    return Structure::textOf(a);
}

void PersonalizationParameters::publish() {
    // An object that is not, or no longer, the database's current one must not replace the keys
    // that other threads read.
    if (db()->getPersonalizationParameters().get() != this) return;
    std::map<std::string, Database::PersonalizationKey, std::less<>> keys;
    for (const auto& a : getClassMetaData().attributes()) {
        if (!FILE_LOCAL::isKey(a)) continue;
        keys[a.name()] = {textValue(a), valueAt(flagOf(a).index()).asBool(), FILE_LOCAL::declaredDefault(a)};
    }
    db()->publishPersonalization(std::move(keys));
}

void PersonalizationParameters::load() {
    // Needs an object already owned by a shared_ptr, so load() cannot run from a constructor.
    auto self = std::static_pointer_cast<PersonalizationParameters>(shared_from_this());
    // Comes first because publish() at the end does nothing unless this object is the current one.
    db()->setPersonalizationParameters(self);
    const std::string user = db()->getSyncUsername();
    const auto& meta = getClassMetaData();
    std::vector<Row> rows;
    const EntityMetaData* table = FILE_LOCAL::clientTable(*db());
    bool hasClientKey = false;
    for (const auto& a : meta.attributes()) hasClientKey = hasClientKey || a.personalizationKind() == FILE_LOCAL::kClientKey;
    if (table && hasClientKey && db()->databaseExists()) {
        // Declared before the statement, so it is destroyed after it and covers the whole read.
        const Database::ReadInFlight reading(*db());
        auto s = db()->reader().prepare("SELECT \"key_name\",\"user\",\"value\",\"user_defined\",\"description\",\"id\" FROM " +
                                        sqlrules::quote(table->table()) + " WHERE \"user\" = ? ORDER BY \"id\"");
        s.bindText(1, user);
        while (s.step()) {
            Row r;
            r.key = s.text(0);
            r.user = s.text(1);
            if (!s.isNull(2)) r.value = s.text(2);
            r.userDefined = s.int64(3) != 0;
            if (!s.isNull(4)) r.description = s.text(4);
            r.id = s.int64(5);
            r.stored = true;
            const AttributeMetaData* a = meta.attribute(r.key);
            if (!a || !FILE_LOCAL::isKey(*a))
                throw PersistenceError(errc::kUnrecognizedRequest, "a stored personalization key is no key of the class",
                                       {r.key});
            const int flag = flagOf(*a).index();
            // Value and flag are tested apart: if only setUserDefined was called since reset(),
            // the value still comes from the row. When a key has two rows, the one with the higher
            // id is applied last and wins.
            if (!setSinceReset_.count(a->index()))
                values_[static_cast<std::size_t>(a->index())] = Value(r.value).convertedTo(a->dataType());
            if (!setSinceReset_.count(flag)) values_[static_cast<std::size_t>(flag)] = r.userDefined;
            rows.push_back(std::move(r));
        }
    }
    // A client key without a row of this user gets one, written at the next save.
    for (const auto& a : meta.attributes()) {
        if (a.personalizationKind() != FILE_LOCAL::kClientKey) continue;
        bool found = false;
        for (const auto& r : rows) found = found || r.key == a.name();
        if (found) continue;
        Row r;
        r.key = a.name();
        r.user = user;
        // The prepared row takes the value held now, so getAllPersonalizationKeys reports the key
        // even before a save; its id is drawn when it is inserted.
        r.value = textValue(a);
        rows.push_back(std::move(r));
    }
    // Fills only missing entries, so a reload keeps the texts from the last save or
    // copyCredentials.
    for (const auto& a : meta.attributes())
        if (a.personalizationKind() == FILE_LOCAL::kTransientKey && !transient_.count(a.name()))
            transient_[a.name()] = textValue(a).value_or("");
    // Reached only when all rows were accepted. After an exception the old rows and the reload
    // mark remain, and the next call that checks the mark loads again.
    rows_ = std::move(rows);
    reloadMarked_ = false;
    setSinceReset_.clear();
    publish();
}

void PersonalizationParameters::reloadIfMarked() {
    // Rows belong to one synchronization user: after a change of user the keys move to the new
    // user's rows, keeping the values held now.
    if (!rows_.empty() && rows_.front().user != db()->getSyncUsername() && !reloadMarked_) {
        reloadMarked_ = true;
        for (const auto& a : getClassMetaData().attributes()) {
            if (!FILE_LOCAL::isKey(a)) continue;
            setSinceReset_.insert(a.index());
            setSinceReset_.insert(flagOf(a).index());
        }
    }
    if (reloadMarked_) load();
}

// Reads nothing and leaves the current values in place; they stay visible until the reload.
void PersonalizationParameters::reset() {
    reloadMarked_ = true;
    setSinceReset_.clear();
}

void PersonalizationParameters::save() {
    reloadIfMarked();
    const auto& meta = getClassMetaData();
    const EntityMetaData* table = FILE_LOCAL::clientTable(*db());
    if (table) {
        const std::string T = sqlrules::quote(table->table());
        Transaction tx(db());
        for (auto& r : rows_) {
            const AttributeMetaData* a = meta.attribute(r.key);
            if (!a) continue;
            r.value = textValue(*a);
            r.userDefined = valueAt(flagOf(*a).index()).asBool();
            Statement s;
            // Both statements number their parameters alike, with the id as the sixth, so the
            // bindings below serve either one; keep the two column orders in step.
            if (r.stored) {
                s = db()->writer().prepare("UPDATE " + T +
                                           " SET \"key_name\" = ?, \"user\" = ?, \"value\" = ?, \"user_defined\" = ?, "
                                           "\"description\" = ? WHERE \"id\" = ?");
            } else {
                r.id = db()->generateLocalId();
                s = db()->writer().prepare(
                    "INSERT INTO " + T +
                    " (\"key_name\",\"user\",\"value\",\"user_defined\",\"description\",\"id\") VALUES (?,?,?,?,?,?)");
            }
            s.bindText(1, r.key);
            s.bindText(2, r.user);
            if (r.value)
                s.bindText(3, *r.value);
            else
                s.bindNull(3);
            s.bindInt64(4, r.userDefined ? 1 : 0);
            if (r.description)
                s.bindText(5, *r.description);
            else
                s.bindNull(5);
            s.bindInt64(6, r.id);
            s.run();
        }
        tx.commit();
        // Set only after the commit: if a row fails, new rows still count as not stored and the
        // next save inserts them.
        for (auto& r : rows_) r.stored = true;
    }
    // Runs even when the package has no client table, since transient keys need none.
    for (auto& [key, text] : transient_) {
        const AttributeMetaData* a = meta.attribute(key);
        text = a ? textValue(*a).value_or("") : text;
    }
    publish();
}

// A value set since the last load or save does not show here until save(); absent values appear as
// empty texts.
std::map<std::string, std::string> PersonalizationParameters::getAllPersonalizationKeys() {
    reloadIfMarked();
    std::map<std::string, std::string> out(transient_.begin(), transient_.end());
    for (const auto& r : rows_) out[r.key] = r.value.value_or("");
    return out;
}

std::map<std::string, std::string> PersonalizationParameters::keysForSynchronization() {
    auto out = getAllPersonalizationKeys();
    // Removes every encrypted key, whatever its name or kind.
    for (const auto& a : getClassMetaData().attributes())
        if (FILE_LOCAL::isKey(a) && a.encrypted()) out.erase(a.name());
    return out;
}

void PersonalizationParameters::copyCredentials(const std::string& user, const std::string& password) {
    reloadIfMarked();
    setValue(kUsername, user);
    setValue(kPassword, password);
    // Written directly so that the credentials reach the synchronization maps without a save().
    transient_[kUsername] = user;
    transient_[kPassword] = password;
}

}  // namespace mobile
