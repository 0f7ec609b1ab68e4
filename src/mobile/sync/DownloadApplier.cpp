#include "mobile/sync/DownloadApplier.h"

#include "mobile/db/UnfinishedFills.h"
#include "mobile/entity/Finder.h"
#include "mobile/meta/SqlRules.h"
#include "mobile/meta/TextSearchSql.h"
#include "mobile/sync/SyncError.h"
#include "mobile/sync/wire/WireValue.h"

#include <algorithm>
#include <limits>

namespace mobile::sync {

namespace {
namespace FILE_LOCAL {

[[noreturn]] void malformed(const std::string& what) {
    throw SynchronizationError(SynchronizationError::Kind::Malformed, errc::kMalformed, "the download is malformed: " + what);
}

bool isSystem(const EntityMetaData& m, int index) {
    const SystemAttributes& s = m.system();
    for (int i : {s.pending, s.pendingChange, s.replayPending, s.replayFailure, s.replayCounter, s.disableSubmit, s.cvpOperation,
                  s.cvpOperationLobs, s.cvpOperationLength, s.cvpOperationLobsLength})
        if (i == index) return true;
    return false;
}

// The type a column travels with: the model's character count for texts, the declared type otherwise.
std::optional<wire::SqlType> wireTypeOf(const AttributeMetaData& a) {
    if (a.dataType().base() == TypeBase::String && a.maxLength() > 0)
        return wire::parseSqlType("varchar(" + std::to_string(a.maxLength()) + ")");
    return wire::parseSqlType(a.sqlType());
}

}  // namespace FILE_LOCAL
}  // namespace

struct DownloadApplier::Plan {
    struct Column {
        int index = -1;
        const AttributeMetaData* attr = nullptr;
        std::optional<wire::SqlType> wire;
    };
    struct ParentLink {
        int foreignKey = -1;
        int copyTo = -1;
        std::string sql;  // the parent's key by the copied attribute; delivered row first
        std::optional<Statement> statement;
        // The last look-up's answer: children come by their key, which begins with their parent's, so most rows
        // ask for the parent the row before asked for. Good while no row of the parent's table is written: for
        // the run of frames of one entity (`run`), never for a parent in the child's own table.
        bool memo = false;
        std::uint64_t run = 0;
        Value copied;
        Value found;
    };
    // The members of the last row resolved: the rows of a frame name the same members, so a row that names
    // them again is resolved by position instead of by a look-up per value.
    struct Members {
        std::uint64_t frame = 0;  // the frame and form these were last found the same for
        wire::RowSet::Form form = 0;
        std::vector<std::string> names;
        std::vector<int> columns;          // per member: its entry in `columns`, or -1 when the device has no such column
        std::vector<int> key;              // the match key `keyAt` holds the members of
        std::vector<int> keyAt;            // per key attribute: its member, or -1
        std::vector<char> isKey;           // per member
        std::vector<char> generatedGiven;  // per declared key attribute: the row names it
        std::vector<char> parentGiven;     // per parent link: the row names its foreign key
    };

    const EntityMetaData* meta = nullptr;
    std::vector<Column> columns;
    std::map<std::string, std::size_t, std::less<>> byJson;
    std::vector<int> matchKey;  // without a key named by the frame
    std::vector<int> declaredKey;
    struct Lookup {
        std::string sql;  // stored columns of the row with the key, delivered row first
        Statement statement;
    };
    std::map<std::vector<int>, Lookup> lookups;
    // The table held no row when this download began: every row is new, and no lookup is needed (a key that
    // came twice is caught once the entity is done).
    bool emptyAtStart = false;
    // What an empty table's indexes (and text indexes) are made of, dropped while its rows go in: one sort over
    // every row costs a fraction of keeping each index in step row by row. Built again before another table is
    // written (a child's look-up of its parent needs them); the drops are undone with a failed download.
    std::vector<std::string> deferred;
    bool deferring = false;       // the indexes wait for the rows
    bool mayDefer = false;        // empty at the start, and no row looks up its parent in the table itself
    std::size_t rowsWritten = 0;  // by this download, with the frame being applied
    // The declared key when it is the table's rowid and, its deferred indexes and triggers dropped, nothing else of
    // the table minds the order rows go in (no other unique key, no trigger): the rows are then inserted in key
    // order, a batch at a time, until the indexes are back.
    int keyOrdered = -1;
    std::set<std::vector<int>> keysUsed;
    std::string storedColumns;
    int pendingPosition = -1;  // of "pending" among the stored columns
    std::vector<Value> defaults;
    std::vector<ParentLink> parents;
    std::set<std::string> groups;

    Members members;
    // The row being written, kept from row to row: a row with the last row's members overwrites the same
    // values, so only what else was written (`touched`) goes back to its default.
    std::vector<Value> row;
    std::vector<int> touched;
    bool rowWhole = true;  // every value goes back to its default before the next row

    const Column* column(int index) const {
        for (const auto& c : columns)
            if (c.index == index) return &c;
        return nullptr;
    }
};

DownloadApplier::DownloadApplier(std::shared_ptr<Database> db, std::vector<std::string> groups, KeyOrderBatch batch,
                                 DownloadPieces pieces, std::size_t deferIndexesFrom)
    : db_(std::move(db)),
      groups_(std::move(groups)),
      batch_(batch),
      pieces_(std::move(pieces)),
      deferIndexesFrom_(deferIndexesFrom) {}

DownloadApplier::~DownloadApplier() = default;

DownloadApplier::Plan& DownloadApplier::plan(const wire::RowFrame& chunk) {
    auto found = plans_.find(chunk.entity);
    if (found != plans_.end()) return *found->second;

    const PackageMetaData& package = db_->package();
    const EntityMetaData* meta = package.entity(chunk.entity);
    if (!meta || meta->table().empty() || meta->deviceOnly())
        FILE_LOCAL::malformed("rows of an entity the package does not synchronize");
    auto p = std::make_unique<Plan>();
    p->meta = meta;
    for (const auto& [group, members] : package.groups())
        if (std::find(members.begin(), members.end(), chunk.entity) != members.end()) p->groups.insert(group);

    for (const auto& a : meta->attributes()) {
        if (!a.stored() || !a.dataType().isScalar() || FILE_LOCAL::isSystem(*meta, a.index())) continue;
        p->byJson.emplace(a.shortName(), p->columns.size());
        p->columns.push_back({a.index(), &a, FILE_LOCAL::wireTypeOf(a)});
    }
    for (const auto& idx : meta->indexes())
        if (idx.name == "findByPrimaryKeyIndex") p->matchKey = idx.attributes;
    p->declaredKey = meta->keys();
    if (p->matchKey.empty()) p->matchKey = p->declaredKey;
    // Without a key the back end knows (only a device-generated one) the frames must name theirs.
    if (std::any_of(p->matchKey.begin(), p->matchKey.end(), [&](int k) { return !p->column(k); })) p->matchKey.clear();

    const std::vector<int>& stored = meta->storedAttributes();
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == meta->system().pending) p->pendingPosition = static_cast<int>(i);
        p->storedColumns += (i ? "," : "") + sqlrules::quote(meta->attribute(stored[i]).column());
    }

    {
        auto any = db_->writer().prepare("SELECT 1 FROM " + sqlrules::quote(meta->table()) + " LIMIT 1");
        p->emptyAtStart = !any.step();
    }

    auto fresh = Finder::factoryFor(db_, meta->name())();
    p->defaults.reserve(meta->attributes().size());
    for (std::size_t i = 0; i < meta->attributes().size(); ++i) p->defaults.push_back(fresh->valueAt(static_cast<int>(i)));

    bool ownParent = false;  // a row that looks up its parent in its own table needs the indexes as it goes
    for (const auto& rel : meta->relationships()) {
        if (rel.isList || rel.foreignKey < 0 || rel.copyFrom.empty() || rel.copyTo.empty()) continue;
        const EntityMetaData* parent = package.entity(rel.target);
        const AttributeMetaData* from = parent ? parent->attribute(rel.copyFrom) : nullptr;
        const AttributeMetaData* to = meta->attribute(rel.copyTo);
        if (!parent || !from || !to || !from->stored() || parent->keys().size() != 1) continue;
        Plan::ParentLink link;
        link.memo = parent != meta;
        link.foreignKey = rel.foreignKey;
        link.copyTo = to->index();
        link.sql = "SELECT " + sqlrules::quote(parent->attribute(parent->keys().front()).column()) + " FROM " +
                   sqlrules::quote(parent->table()) + " WHERE " + sqlrules::quote(from->column()) + " = ?" +
                   (parent->hasPendingState() ? " ORDER BY \"pending\" LIMIT 1" : " LIMIT 1");
        p->parents.push_back(std::move(link));
        ownParent = ownParent || parent == meta;
    }
    p->mayDefer = p->emptyAtStart && !ownParent;
    if (!p->emptyAtStart)
        fillingOnly_ = false;
    else if (pieces_.commit)
        UnfinishedFills::note(db_->writer(), meta->table(), p->deferred);
    auto& out = *p;
    plans_.emplace(chunk.entity, std::move(p));
    return out;
}

int DownloadApplier::rowidKey(const EntityMetaData& m) {
    if (m.keys().size() != 1) return -1;
    const std::string& table = m.table();
    const std::string& column = m.attribute(m.keys().front()).column();
    // A column is the rowid when it alone is the primary key and declared INTEGER, in a table with a rowid.
    int primaryKeyColumns = 0;
    bool isRowid = false;
    auto info = db_->writer().prepare("SELECT name, upper(type), pk FROM pragma_table_info(?)");
    info.bindText(1, table);
    while (info.step()) {
        if (info.int64(2) == 0) continue;
        ++primaryKeyColumns;
        isRowid = info.text(0) == column && info.text(1) == "INTEGER";
    }
    if (primaryKeyColumns != 1 || !isRowid) return -1;
    auto withoutRowid = db_->writer().prepare(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? AND "
        "upper(sql) LIKE '%WITHOUT ROWID%'");
    withoutRowid.bindText(1, table);
    if (withoutRowid.step()) return -1;
    // What is left of the table's indexes and triggers once the deferred ones are dropped.
    auto others = db_->writer().prepare(
        "SELECT 1 FROM sqlite_master WHERE tbl_name = ? AND (type = 'trigger' OR (type = 'index' AND (sql IS NULL OR "
        "upper(sql) LIKE 'CREATE UNIQUE%')))");
    others.bindText(1, table);
    if (others.step()) return -1;
    return m.keys().front();
}

void DownloadApplier::deferIndexesAsRowsCome(Plan& p, std::size_t frameRows) {
    p.rowsWritten += frameRows;
    if (!p.mayDefer || p.deferring || p.rowsWritten < deferIndexesFrom_) return;
    rows_->flush();
    deferIndexes(p);
    // Only while the indexes and triggers wait: with them back, the order rows go in may matter.
    p.keyOrdered = rowidKey(*p.meta);
    if (p.keyOrdered >= 0) rows_->insertInKeyOrder(p.keyOrdered, batch_.rows, batch_.bytes);
    // What a table noted when its first rows came must now also bring back what was dropped.
    if (pieces_.commit) UnfinishedFills::note(db_->writer(), p.meta->table(), p.deferred);
}

void DownloadApplier::deferIndexes(Plan& p) {
    const std::string& table = p.meta->table();
    std::vector<std::string> drops;
    // Indexes with SQL of their own: a primary key's index stays, it keeps the rows unique.
    auto indexes =
        db_->writer().prepare("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL");
    indexes.bindText(1, table);
    while (indexes.step()) {
        drops.push_back("DROP INDEX " + sqlrules::quote(indexes.text(0)));
        p.deferred.push_back(indexes.text(1));
    }
    indexes = Statement();
    for (int attribute : p.meta->textSearches()) {
        const std::string& column = p.meta->attribute(attribute).column();
        auto trigger = db_->writer().prepare("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?");
        bool dropped = false;
        for (const std::string& name : textsearch::triggerNames(table, column)) {
            trigger.reset();
            trigger.bindText(1, name);
            if (!trigger.step()) continue;
            drops.push_back("DROP TRIGGER " + sqlrules::quote(name));
            p.deferred.push_back(trigger.text(0));
            dropped = true;
        }
        if (dropped)
            for (std::string& sql : textsearch::refill(table, column)) p.deferred.push_back(std::move(sql));
    }
    for (const std::string& sql : drops) db_->writer().exec(sql);
    p.deferring = true;
}

namespace {
namespace FILE_LOCAL {

// Texts are most of a download: a text for a text column is checked where it lies (null for any other value).
const std::string_view* checkedText(const AttributeMetaData& a, const std::optional<wire::SqlType>& type,
                                    const wire::WireScalar& raw, const std::string& entity) {
    if (raw.kind != wire::WireScalar::Kind::String || !type || type->kind != wire::ValueKind::Text ||
        a.dataType().base() != TypeBase::String)
        return nullptr;
    if (type->maxLength >= 0 && wire::longerThan(raw.text, static_cast<std::size_t>(type->maxLength)))
        malformed(entity + "." + a.shortName() + ": a text longer than its column");
    return &raw.text;
}

// The value of one column as the device stores it; `entity` names the class in a refusal.
Value toValue(const AttributeMetaData& a, const std::optional<wire::SqlType>& type, const wire::WireScalar& raw,
              const std::string& entity) {
    using Kind = wire::WireScalar::Kind;
    auto where = [&] { return entity + "." + a.shortName(); };
    const bool nullable = a.dataType().nullable();
    if (const std::string_view* text = checkedText(a, type, raw, entity)) return Value(*text);
    if (type)
        if (std::string error = wire::valueError(*type, raw, nullable); !error.empty()) malformed(where() + ": " + error);
    Value out;
    switch (raw.kind) {
        case Kind::Null:
            if (!nullable) malformed(where() + ": a value is required");
            return {};
        case Kind::Boolean:
            // A flag column's wire form is the number 0 or 1.
            if (type && type->kind == wire::ValueKind::Integer && type->flag)
                out = Value(std::int64_t{raw.boolean ? 1 : 0});
            else
                out = Value(raw.boolean);
            break;
        case Kind::BigUnsigned:
            malformed(where() + ": a number out of range");
        case Kind::Integer:
            out = Value(raw.integer);
            break;
        case Kind::String:
            // A decimal is kept as the text it is stored as: read into a decimal and printed again it would give
            // the same text, at a good part of a row's cost.
            if (a.dataType().base() == TypeBase::Decimal) {
                std::string room;
                if (auto shortest = Decimal::shortestText(raw.text, room)) return Value(std::string(*shortest));
            }
            out = Value(raw.text);
            break;
        default:
            malformed(where() + ": a value of the wrong kind");
    }
    if (a.dataType().base() == TypeBase::Int) {
        if (auto n = out.optLong();
            n && (*n < std::numeric_limits<std::int32_t>::min() || *n > std::numeric_limits<std::int32_t>::max()))
            malformed(where() + ": a number out of range");
    }
    try {
        return out.convertedTo(a.dataType());
    } catch (const PersistenceError&) {
        malformed(where() + ": a value that does not fit its type");
    }
}

// As toValue, written into `slot`: a text, and a decimal's shortest text (made in `scratch` when it is not the text
// itself), reuse the storage the slot holds from the row before.
void assign(Value& slot, const AttributeMetaData& a, const std::optional<wire::SqlType>& type, const wire::WireScalar& raw,
            const std::string& entity, std::string& scratch) {
    if (const std::string_view* text = checkedText(a, type, raw, entity)) {
        slot.setText(*text);
        return;
    }
    // A text shortestText takes is a decimal of at most 20 integer and 8 fractional digits: one the check of a
    // column that holds as many needs not read again.
    if (raw.kind == wire::WireScalar::Kind::String && a.dataType().base() == TypeBase::Decimal)
        if (auto shortest = Decimal::shortestText(raw.text, scratch)) {
            if (type && (type->kind != wire::ValueKind::Decimal || type->scale < 8 || type->precision - type->scale < 20))
                if (std::string error = wire::valueError(*type, raw, a.dataType().nullable()); !error.empty())
                    malformed(entity + "." + a.shortName() + ": " + error);
            slot.setText(*shortest);
            return;
        }
    slot = toValue(a, type, raw, entity);
}

// A key column's value: the row must carry it, and not empty.
void assignKey(Value& slot, const AttributeMetaData& a, const std::optional<wire::SqlType>& type, const wire::WireScalar* member,
               const std::string& entity, std::string& scratch) {
    if (!member) malformed(entity + ": a row without its key " + a.shortName());
    assign(slot, a, type, *member, entity, scratch);
    if (slot.isNull()) malformed(entity + ": a row with an empty key " + a.shortName());
}

}  // namespace FILE_LOCAL
}  // namespace

std::vector<Value> DownloadApplier::keyOf(Plan& p, const wire::RowSet& rows, std::size_t row,
                                          const std::vector<int>& attributes) {
    const wire::RowSet::Names& names = rows.namesOf(row);
    std::vector<Value> key;
    key.reserve(attributes.size());
    for (int k : attributes) {
        const Plan::Column* c = p.column(k);
        auto it = std::find(names.begin(), names.end(), c->attr->shortName());
        std::optional<wire::WireScalar> member;
        if (it != names.end()) member = rows.value(row, static_cast<std::size_t>(it - names.begin()));
        Value v;
        FILE_LOCAL::assignKey(v, *c->attr, c->wire, member ? &*member : nullptr, p.meta->name(), scratch_);
        key.push_back(std::move(v));
    }
    return key;
}

void DownloadApplier::apply(const wire::RowFrame& chunk) {
    if (std::find(groups_.begin(), groups_.end(), chunk.group) == groups_.end())
        FILE_LOCAL::malformed("rows of a group that was not asked for");
    Plan& p = plan(chunk);
    if (!p.groups.count(chunk.group)) FILE_LOCAL::malformed(chunk.entity + " is not part of " + chunk.group);
    if (chunk.table != p.meta->table()) FILE_LOCAL::malformed(chunk.entity + " rows for another table");
    if (rowsEntity_ != chunk.entity) {
        if (rows_) rows_->commit();
        rows_.reset();
        if (!rowsEntity_.empty()) restoreIndexes(*plans_.at(rowsEntity_));
        rows_ = std::make_unique<DeliveredRows>(db_, *p.meta);
        if (pieces_.commit) rows_->betweenRows([this] { piece(false); });
        rowsEntity_ = chunk.entity;
        ++entityRuns_;
        if (std::find(imported_.begin(), imported_.end(), p.meta->className()) == imported_.end())
            imported_.push_back(p.meta->className());
    }
    deferIndexesAsRowsCome(p, chunk.upserts.size());
    const std::vector<int> key = keyFor(p, chunk);
    Statement& lookup = lookupFor(p, key);
    ++frames_;
    for (std::size_t r = 0; r < chunk.upserts.size(); ++r) upsertRow(p, key, lookup, chunk.upserts, r);
    for (std::size_t r = 0; r < chunk.deletes.size(); ++r) deleteRow(p, key, lookup, chunk.deletes, r);
}

std::vector<int> DownloadApplier::keyFor(Plan& p, const wire::RowFrame& chunk) {
    if (chunk.key.empty()) {
        if (p.matchKey.empty()) FILE_LOCAL::malformed(chunk.entity + " rows without the columns that identify them");
        return p.matchKey;
    }
    std::vector<int> key;
    for (const auto& name : chunk.key) {
        auto it = p.byJson.find(name);
        if (it == p.byJson.end()) FILE_LOCAL::malformed(chunk.entity + " rows identified by an unknown column " + name);
        const int index = p.columns[it->second].index;
        if (std::find(key.begin(), key.end(), index) != key.end()) FILE_LOCAL::malformed(chunk.entity + ": a key column twice");
        key.push_back(index);
    }
    return key;
}

Statement& DownloadApplier::lookupFor(Plan& p, const std::vector<int>& key) {
    p.keysUsed.insert(key);
    auto found = p.lookups.find(key);
    if (found != p.lookups.end()) return found->second.statement;
    const EntityMetaData& m = *p.meta;
    std::string where, columns, indexName = "syncKey";
    for (std::size_t i = 0; i < key.size(); ++i) {
        const std::string& column = m.attribute(key[i]).column();
        where += (i ? " AND " : "") + sqlrules::quote(column) + " = ?";
        columns += (i ? ", " : "") + sqlrules::quote(column);
        indexName += "_" + column;
    }
    // A key the schema has no index for (the back end's key of a table the device keys by its own
    // surrogate key) gets one, so that each row is found without a scan.
    bool indexed = key == p.declaredKey;
    for (const auto& idx : m.indexes())
        if (idx.attributes.size() >= key.size() && std::equal(key.begin(), key.end(), idx.attributes.begin())) indexed = true;
    if (!indexed) {
        std::string create = "CREATE INDEX IF NOT EXISTS " + sqlrules::quote(sqlrules::indexSqlName(m.table(), indexName)) +
                             " ON " + sqlrules::quote(m.table()) + " (" + columns + ")";
        if (p.deferring)
            p.deferred.push_back(std::move(create));
        else
            db_->writer().exec(create);
    }
    std::string sql = "SELECT " + p.storedColumns + " FROM " + sqlrules::quote(m.table()) + " WHERE " + where +
                      (m.hasPendingState() ? " ORDER BY \"pending\" LIMIT 1" : " LIMIT 1");
    auto& lookup = p.lookups[key];
    lookup.statement = db_->writer().prepare(sql);
    lookup.sql = std::move(sql);
    return lookup.statement;
}

void DownloadApplier::resolveMembers(Plan& p, const wire::RowSet& rows, std::size_t row, const std::vector<int>& matchKey) {
    Plan::Members& m = p.members;
    const wire::RowSet::Form form = rows.form(row);
    if (m.frame == frames_ && m.form == form && m.key == matchKey) return;
    const wire::RowSet::Names& names = rows.names(form);
    m.frame = frames_;
    m.form = form;
    if (names == m.names && matchKey == m.key) return;

    // Another set of members (or another key): resolved by name, and the whole row starts from its defaults.
    p.rowWhole = true;
    m.names = names;
    m.columns.clear();
    for (const auto& name : names) {
        auto it = p.byJson.find(name);
        m.columns.push_back(it == p.byJson.end() ? -1 : static_cast<int>(it->second));
    }
    m.key = matchKey;
    m.keyAt.assign(matchKey.size(), -1);
    m.isKey.assign(m.names.size(), 0);
    for (std::size_t k = 0; k < matchKey.size(); ++k) {
        const std::string& name = p.column(matchKey[k])->attr->shortName();
        auto at = std::find(m.names.begin(), m.names.end(), name);
        if (at == m.names.end()) continue;
        m.keyAt[k] = static_cast<int>(at - m.names.begin());
        m.isKey[static_cast<std::size_t>(m.keyAt[k])] = 1;
    }
    auto given = [&](int attribute) {
        return std::find(names.begin(), names.end(), p.meta->attribute(attribute).shortName()) != names.end() ? 1 : 0;
    };
    m.generatedGiven.clear();
    for (int k : p.declaredKey) m.generatedGiven.push_back(static_cast<char>(given(k)));
    m.parentGiven.clear();
    for (const auto& link : p.parents) m.parentGiven.push_back(static_cast<char>(given(link.foreignKey)));
}

void DownloadApplier::upsertRow(Plan& p, const std::vector<int>& matchKey, Statement& lookup, const wire::RowSet& rows,
                                std::size_t row) {
    const EntityMetaData& m = *p.meta;
    resolveMembers(p, rows, row, matchKey);
    const Plan::Members& members = p.members;

    std::vector<Value>& values = p.row;
    if (p.rowWhole) {
        values = p.defaults;
    } else {
        for (int i : p.touched) values[static_cast<std::size_t>(i)] = p.defaults[static_cast<std::size_t>(i)];
    }
    p.touched.clear();
    p.rowWhole = true;  // until this row is written

    for (std::size_t k = 0; k < matchKey.size(); ++k) {
        const Plan::Column& c = *p.column(matchKey[k]);
        const int at = members.keyAt[k];
        std::optional<wire::WireScalar> member;
        if (at >= 0) member = rows.value(row, static_cast<std::size_t>(at));
        FILE_LOCAL::assignKey(values[static_cast<std::size_t>(c.index)], *c.attr, c.wire, member ? &*member : nullptr, m.name(),
                              scratch_);
    }

    bool held = false;  // the device already has a row with this key (delivered or its own pending create)
    if (!p.emptyAtStart) {
        Statement& s = lookup;
        s.reset();
        for (std::size_t i = 0; i < matchKey.size(); ++i)
            s.bind(static_cast<int>(i) + 1, values[static_cast<std::size_t>(matchKey[i])]);
        if (s.step()) {
            held = true;
            const std::vector<int>& stored = m.storedAttributes();
            const bool pendingRow = p.pendingPosition >= 0 && s.int64(p.pendingPosition) != 0;
            for (std::size_t i = 0; i < stored.size(); ++i) {
                const int a = stored[i];
                if (std::find(matchKey.begin(), matchKey.end(), a) != matchKey.end()) continue;  // as delivered
                const bool keyAttribute = std::find(p.declaredKey.begin(), p.declaredKey.end(), a) != p.declaredKey.end();
                // From a pending version only its key is taken: the delivered row is the back end's.
                if (pendingRow && !keyAttribute) continue;
                values[static_cast<std::size_t>(a)] = s.read(static_cast<int>(i), m.attribute(a).dataType());
            }
        }
        s.reset();
    }

    for (std::size_t i = 0; i < members.columns.size(); ++i) {
        const int column = members.columns[i];
        if (column < 0 || members.isKey[i]) continue;  // not a column of this device (ignored), or written above
        const Plan::Column& c = p.columns[static_cast<std::size_t>(column)];
        FILE_LOCAL::assign(values[static_cast<std::size_t>(c.index)], *c.attr, c.wire, rows.value(row, i), m.name(), scratch_);
    }

    if (!held) {
        for (std::size_t i = 0; i < p.declaredKey.size(); ++i) {
            const int k = p.declaredKey[i];
            const AttributeMetaData& a = m.attribute(k);
            if (a.generationScheme() == 0 || members.generatedGiven[i]) continue;
            Value& v = values[static_cast<std::size_t>(k)];
            if (a.dataType().base() == TypeBase::Long)
                v = kDownloadKeyBase + db_->generateLocalId();
            else if (a.dataType().base() == TypeBase::String)
                v = Database::generateGuid();
            p.touched.push_back(k);
        }
    }
    for (std::size_t i = 0; i < p.parents.size(); ++i) {
        Plan::ParentLink& link = p.parents[i];
        if (members.parentGiven[i]) continue;  // given as it is
        const Value& copied = values[static_cast<std::size_t>(link.copyTo)];
        if (copied.isNull()) continue;
        p.touched.push_back(link.foreignKey);
        Value& foreignKey = values[static_cast<std::size_t>(link.foreignKey)];
        if (link.memo && link.run == entityRuns_ && link.copied == copied) {
            foreignKey = link.found;
            continue;
        }
        if (!link.statement) link.statement.emplace(db_->writer().prepare(link.sql));
        Statement& s = *link.statement;
        s.reset();
        s.bind(1, copied);
        foreignKey = s.step() ? s.read(0, m.attribute(link.foreignKey).dataType()) : Value();
        s.reset();
        if (link.memo) {
            link.run = entityRuns_;
            link.copied = copied;
            link.found = foreignKey;
        }
    }
    if (held)
        rows_->upsert(values);
    else
        rows_->insert(values);
    p.rowWhole = held;  // a held row's stored values are all over it
    ++upserts_;
}

void DownloadApplier::deleteRow(Plan& p, const std::vector<int>& matchKey, Statement& lookup, const wire::RowSet& rows,
                                std::size_t row) {
    const EntityMetaData& m = *p.meta;
    std::vector<Value> key = keyOf(p, rows, row, matchKey);
    ++deletes_;
    rows_->flush();  // the look-up below reads the table
    if (matchKey == p.declaredKey) {
        rows_->remove(key);
        return;
    }
    std::vector<Value> declared;
    {
        Statement& s = lookup;
        s.reset();
        for (std::size_t i = 0; i < key.size(); ++i) s.bind(static_cast<int>(i) + 1, key[i]);
        const bool found = s.step();
        const bool pendingOnly = found && p.pendingPosition >= 0 && s.int64(p.pendingPosition) != 0;
        if (found && !pendingOnly) {
            const std::vector<int>& stored = m.storedAttributes();
            for (int k : p.declaredKey) {
                auto pos = std::find(stored.begin(), stored.end(), k) - stored.begin();
                declared.push_back(s.read(static_cast<int>(pos), m.attribute(k).dataType()));
            }
        }
        s.reset();
        if (!found || pendingOnly) return;  // not held, or only the device's own version
    }
    rows_->remove(declared);
}

namespace {
namespace FILE_LOCAL {

// Whether the schema keeps rows with the same `columns` out: the table's primary key or a whole unique index is made
// of some of them. A row that repeats such a key replaced the one before as it went in.
bool keptUnique(Connection& c, const std::string& table, const std::set<std::string>& columns) {
    auto covered = [&](Statement& names) {
        bool any = false;
        while (names.step()) {
            if (!columns.count(names.text(0))) return false;
            any = true;
        }
        return any;
    };
    auto primaryKey = c.prepare("SELECT name FROM pragma_table_info(?) WHERE pk > 0");
    primaryKey.bindText(1, table);
    if (covered(primaryKey)) return true;
    auto indexes = c.prepare("SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 1 AND partial = 0");
    indexes.bindText(1, table);
    auto indexColumns = c.prepare("SELECT name FROM pragma_index_info(?)");
    while (indexes.step()) {
        indexColumns.reset();
        indexColumns.bindText(1, indexes.text(0));
        if (covered(indexColumns)) return true;
    }
    return false;
}

}  // namespace FILE_LOCAL
}  // namespace

void DownloadApplier::checkDuplicates(const Plan& p) {
    const EntityMetaData& m = *p.meta;
    for (const auto& key : p.keysUsed) {
        std::string columns;
        std::set<std::string> names;
        for (std::size_t i = 0; i < key.size(); ++i) {
            columns += (i ? ", " : "") + sqlrules::quote(m.attribute(key[i]).column());
            names.insert(m.attribute(key[i]).column());
        }
        if (FILE_LOCAL::keptUnique(db_->writer(), m.table(), names)) continue;
        // The table was empty, so every row is a delivered one: without a filter on "pending" the count reads only
        // the key's index, not every row of the table back from the log.
        auto s = db_->writer().prepare("SELECT 1 FROM " + sqlrules::quote(m.table()) + " GROUP BY " + columns +
                                       " HAVING COUNT(*) > 1 LIMIT 1");
        if (s.step()) FILE_LOCAL::malformed(m.name() + ": the same row twice");
    }
}

void DownloadApplier::restoreIndexes(Plan& p) {
    if (!p.deferring) return;
    // An index is built in one statement: it starts with no changed page in the cache.
    piece(true);
    p.deferring = false;
    p.mayDefer = false;  // built once per download
    for (const auto& sql : p.deferred) db_->writer().exec(sql);
    p.deferred.clear();
    if (pieces_.commit) UnfinishedFills::restored(db_->writer(), p.meta->table());
}

void DownloadApplier::piece(bool always) {
    if (!pieces_.commit || !fillingOnly_) return;
    if (always || pieces_.due()) pieces_.commit();
}

void DownloadApplier::finish() {
    if (rows_) rows_->commit();
    rows_.reset();
    rowsEntity_.clear();
    for (auto& [name, p] : plans_) {
        p->lookups.clear();
        for (auto& link : p->parents) link.statement.reset();
        restoreIndexes(*p);
        if (p->emptyAtStart) checkDuplicates(*p);
    }
}

}  // namespace mobile::sync
