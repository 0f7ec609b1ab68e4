/*
 * Runs an SQL text with bound values on the database's read connection and turns the rows into
 * objects or plain values. Every finder here goes through run, which binds, pages and steps the
 * statement and hands each row to a callback; the callers differ in how many rows they ask for,
 * what they build from a row and whether they trace. findEntity and loadEntity take either a row
 * reader or a Factory, and both forms share one template body. ResultSet's lookup by column name
 * is defined here too.
 */
#include "mobile/entity/Finder.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/meta/PackageMetaData.h"

namespace mobile {

// The callback gets the live statement, so it must take what it needs from the row before it
// returns: the next step replaces the row.
void Finder::run(Database& db, const std::string& sql, const std::vector<Value>& values, int skip, int take, const RowFn& onRow) {
    if (take == 0) return;
    // A negative take means no limit, as kAll does. Skip 0 with take -1 runs the text unchanged;
    // skip 20 with take -1 is paged as LIMIT -1 OFFSET 20, because SQLite accepts OFFSET only
    // after a LIMIT and reads a negative limit as none.
    const bool paged = skip > 0 || (take > 0 && take != kAll);
    // Declared before the statement, so it is destroyed after it, also when a callback throws.
    const Database::ReadInFlight reading(db);
    Connection& c = db.reader();
    // The clause is appended to the text, so a paged text must not end in a LIMIT or a semicolon
    // of its own.
    Statement s = paged ? c.prepare(sql + " LIMIT ? OFFSET ?") : c.prepare(sql);
    int p = 1;
    for (const auto& v : values) s.bind(p++, v);
    if (paged) {
        // p now stands just past the caller's values: with two values, the limit is parameter 3
        // and the offset 4.
        s.bindInt64(p++, take < 0 ? -1 : take);
        s.bindInt64(p, skip < 0 ? 0 : skip);
    }
    while (s.step()) onRow(s);
}

ResultSet Finder::resultSet(const std::shared_ptr<Database>& db, const EntityMetaData& meta, const std::string& sql,
                            const std::vector<Value>& values, std::vector<std::string> columns, std::vector<DataType> types,
                            const char* function, int skip, int take) {
    auto trace = Trace::shared().openFinder(meta.className(), function, skip, take, sql, values);
    ResultSet rs(std::move(columns), std::move(types));
    // The parameter was moved from above, so the types are read back from the result set that now
    // holds them.
    const auto& ty = rs.columnTypes();
    run(*db, sql, values, skip, take, [&](const Statement& row) {
        // A row narrower than the declared types is filled up with null values, so each result row
        // has one value per type; columns beyond the types are ignored.
        const int have = row.columnCount();
        std::vector<Value> out;
        out.reserve(ty.size());
        for (std::size_t c = 0; c < ty.size(); ++c)
            out.push_back(static_cast<int>(c) < have ? row.read(static_cast<int>(c), ty[c]) : Value());
        rs.addRow(std::move(out));
    });
    Trace::shared().finish(trace, static_cast<int>(rs.size()));
    return rs;
}

namespace {

// Keys 7 and A give "7,A"; used for traces and error texts, not for the lookup itself.
std::string keyTextOf(const std::vector<Value>& keys) {
    std::string keyText;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i) keyText += ',';
        keyText += keys[i].toText();
    }
    return keyText;
}

// The bodies of find and load, for a reader of either form: the object of a row, read from it.
template <class Read>
std::shared_ptr<LocalEntity> findWith(const std::shared_ptr<Database>& db, const EntityMetaData& meta,
                                      const std::vector<Value>& keys, const Read& read) {
    const std::string keyText = keyTextOf(keys);
    auto trace = Trace::shared().openFind(meta.className(), meta.group(), keyText);
    std::shared_ptr<LocalEntity> out;
    bool failed = false;
    try {
        int rows = 0;
        // Two rows are asked for so that a duplicate key shows: the first becomes the object, the
        // second is only counted. The error is raised inside the try, so it is logged and traced
        // like a failure of the query.
        Finder::run(*db, meta.sql().findByKey, keys, 0, 2, [&](const Statement& row) {
            if (++rows == 1) out = read(row);
        });
        if (rows > 1) throw PersistenceError(errc::kMoreThanOneRow, "more than one row has the key", {meta.name(), keyText});
    } catch (const PersistenceError& e) {
        failed = true;
        Trace::shared().logError("fail in " + meta.className() + "--find: " + e.name() + ":" + e.message());
        if (trace) Trace::shared().finish(trace, 0);
        throw;
    } catch (const std::exception& e) {
        failed = true;
        Trace::shared().logError("fail in " + meta.className() + "--find: std::exception:" + e.what());
        if (trace) Trace::shared().finish(trace, 0);
        throw;
    }
    if (!failed) Trace::shared().finish(trace, 1);
    return out;
}

// Unlike findWith, this reads a single row, so it does not notice a second one with the key, and
// it opens no trace request.
template <class Read>
std::shared_ptr<LocalEntity> loadWith(const std::shared_ptr<Database>& db, const EntityMetaData& meta,
                                      const std::vector<Value>& keys, const Read& read) {
    std::shared_ptr<LocalEntity> out;
    Finder::run(*db, meta.sql().findByKey, keys, 0, 1, [&](const Statement& row) { out = read(row); });
    if (!out) throw ObjectNotFoundError(meta.name(), keyTextOf(keys));
    return out;
}

}  // namespace

void Finder::listRows(const std::shared_ptr<Database>& db, const EntityMetaData& meta, const std::string& sql,
                      const std::vector<Value>& values, const char* function, int skip, int take, void* list,
                      RowAppender append) {
    auto trace = Trace::shared().openFinder(meta.className(), function, skip, take, sql, values);
    int rows = 0;
    // One arena is handed to the appender for all rows of the call.
    ObjectArena arena;
    run(*db, sql, values, skip, take, [&](const Statement& row) {
        append(list, arena, db, row);
        ++rows;
    });
    Trace::shared().finish(trace, rows);
}

std::shared_ptr<LocalEntity> Finder::oneRow(const std::shared_ptr<Database>& db, const EntityMetaData& meta,
                                            const std::string& sql, const std::vector<Value>& values, const char* function,
                                            RowReader read) {
    auto trace = Trace::shared().openFinder(meta.className(), function, -1, -1, sql, values);
    std::shared_ptr<LocalEntity> out;
    // The trace shows -1 for skip and take, but the query is limited to one row, so the text is
    // paged like any other.
    run(*db, sql, values, 0, 1, [&](const Statement& row) { out = read(db, row); });
    Trace::shared().finish(trace, out ? 1 : 0);
    return out;
}

std::shared_ptr<LocalEntity> Finder::findEntity(const std::shared_ptr<Database>& db, const EntityMetaData& meta,
                                                const std::vector<Value>& keys, const Factory& make) {
    return findWith(db, meta, keys, [&](const Statement& row) { return make.read(row); });
}

std::shared_ptr<LocalEntity> Finder::findEntity(const std::shared_ptr<Database>& db, const EntityMetaData& meta,
                                                const std::vector<Value>& keys, RowReader read) {
    return findWith(db, meta, keys, [&](const Statement& row) { return read(db, row); });
}

std::shared_ptr<LocalEntity> Finder::loadEntity(const std::shared_ptr<Database>& db, const EntityMetaData& meta,
                                                const std::vector<Value>& keys, const Factory& make) {
    return loadWith(db, meta, keys, [&](const Statement& row) { return make.read(row); });
}

std::shared_ptr<LocalEntity> Finder::loadEntity(const std::shared_ptr<Database>& db, const EntityMetaData& meta,
                                                const std::vector<Value>& keys, RowReader read) {
    return loadWith(db, meta, keys, [&](const Statement& row) { return read(db, row); });
}

EntityList Finder::listEntities(const std::shared_ptr<Database>& db, const EntityMetaData& meta, const std::string& sql,
                                const std::vector<Value>& values, const Factory& make) {
    (void)meta;
    EntityList out;
    // kAll without a skip leaves the text as it is; no trace request is opened.
    run(*db, sql, values, 0, kAll, [&](const Statement& row) { out.push_back(make.read(row)); });
    return out;
}

Finder::Factory Finder::factoryFor(const std::shared_ptr<Database>& db, const std::string& metadataName) {
    const ClassEntry* entry = db->package().find(metadataName);
    // A class without a create function is refused here, so a Factory made this way can call
    // create_ unchecked. A missing read function is allowed.
    if (!entry || !entry->create)
        throw PersistenceError(errc::kUnrecognizedRequest, "class is not registered in the package", {metadataName});
    return Factory(db, *entry);
}

Finder::Factory::Factory(std::shared_ptr<Database> db, const ClassEntry& entry)
    : db_(std::move(db)), create_(entry.create), read_(entry.read) {}

// The cast is unchecked: the class's create function must return a LocalEntity.
std::shared_ptr<LocalEntity> Finder::Factory::operator()() const { return std::static_pointer_cast<LocalEntity>(create_(db_)); }

std::shared_ptr<LocalEntity> Finder::Factory::read(const Statement& row) const {
    // Without a row reader of its own, the class gets a new object that loads itself from the row.
    if (read_) return read_(db_, row);
    auto out = (*this)();
    out->loadRow(row);
    return out;
}

const Value& ResultSet::value(std::size_t row, const std::string& column) const {
    // Names are compared exactly, and the first of two equal names wins.
    for (std::size_t c = 0; c < names_.size(); ++c)
        if (names_[c] == column) return value(row, c);
    throw std::out_of_range("result set has no column " + column);
}

}  // namespace mobile
