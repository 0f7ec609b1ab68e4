// The persistence runtime against raw SQLite doing the same work in the same run. Each figure is the
// best of a few repetitions; "ratio" is raw time / runtime time (1.0: as fast as raw SQLite).
//   runtime_bench [--rows N] [--objects N] [--changes N] [--durable N] [--only apply|find|changes|sum|paging|decimals]
//                 [--paging offset|keyset] [--decimal-order key|collation|parse|real] [--plain]
// The finder runs at 10k, 20k, 40k, 100k and 200k rows, or at the one size --objects gives.
#include "SUP_BENHEAD.h"
#include "SUP_BENPackage.h"
#include "SUP_BENROW.h"
#include "common/Encryption.h"
#include "common/ProcessClock.h"
#include "mobile/db/Database.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/db/DurableUnit.h"
#include "mobile/db/SqlFunctions.h"
#include "mobile/entity/DeliveredRows.h"
#include "mobile/query/QueryRunner.h"
#include "mobile/values/Decimal.h"

#include <sqlite3.h>

#include <unistd.h>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {
namespace FILE_LOCAL {

using Clock = std::chrono::steady_clock;

double seconds(const std::function<void()>& work) {
    auto t0 = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The processor time of the process: on a machine shared with other work a run's wall time includes the
// time it waited for a processor, its processor time does not.
double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double lastBest = 0;       // the wall seconds of the fastest run of the latest best()
double lastBestCpu = 0;    // the processor seconds of the fastest run of the latest best()
long lastLeastFaults = 0;  // the fewest page faults a run of the latest best() took

double best(int repeats, const std::function<void()>& prepare, const std::function<void()>& work) {
    double b = 1e100, bc = 1e100;
    long faults = -1;
    for (int i = 0; i < repeats; ++i) {
        prepare();
        const double c0 = cpuNow();
        const long f0 = benchsupport::pageFaults();
        b = std::min(b, seconds(work));
        bc = std::min(bc, cpuNow() - c0);
        const long f = benchsupport::pageFaults() - f0;
        faults = faults < 0 ? f : std::min(faults, f);
    }
    lastBest = b;
    lastBestCpu = bc;
    lastLeastFaults = faults;
    return b;
}

// One side of a comparison: what comes before each run, the timed work, and its best wall and processor times.
struct Side {
    std::function<void()> prepare, work;
    double wall = 1e100, cpu = 1e100;
};

// The sides in turn, round after round, so that a slow spell of a shared machine falls on every side alike.
void alternate(int rounds, std::initializer_list<Side*> sides) {
    for (int i = 0; i < rounds; ++i)
        for (Side* side : sides) {
            side->prepare();
            const double c0 = cpuNow();
            side->wall = std::min(side->wall, seconds(side->work));
            side->cpu = std::min(side->cpu, cpuNow() - c0);
        }
}

// A row of ROW as a raw program holds it: a member per column in its stored type (decimals and dates as their
// stored text, as SQLite holds them).
struct RowRecord {
    std::string rowKey, street, flag;
    std::optional<std::string> name, city, postal, channel, front, amount, due, note;
    std::optional<std::int32_t> visits;
    std::int64_t surrogateKey = 0, replayPending = 0, replayFailure = 0, replayCounter = 0, cvpLength = 0, cvpLobsLength = 0;
    bool pending = false, disableSubmit = false;
    char pendingChange = 'N';
};

// The position of each column of ROW in a list of attribute indexes (0-based).
struct RowColumns {
    int key, name, city, postal, channel, front, street, flag, amount, visits, due, note, surrogate, pending, change,
        replayPending, replayFailure, replayCounter, disable, cvp, cvpLobs, cvpLength, cvpLobsLength;

    RowColumns(const mobile::EntityMetaData& m, const std::vector<int>& list) {
        auto at = [&](const char* attribute) {
            const auto it = std::find(list.begin(), list.end(), m.attributeIndex(attribute));
            return it == list.end() ? -1 : static_cast<int>(it - list.begin());
        };
        key = at("ROW_KEY");
        name = at("NAME");
        city = at("CITY");
        postal = at("POSTAL");
        channel = at("CHANNEL");
        front = at("FRONT");
        street = at("STREET");
        flag = at("FLAG");
        amount = at("AMOUNT");
        visits = at("VISITS");
        due = at("DUE");
        note = at("NOTE");
        surrogate = at("surrogateKey");
        pending = at("pending");
        change = at("pendingChange");
        replayPending = at("replayPending");
        replayFailure = at("replayFailure");
        replayCounter = at("replayCounter");
        disable = at("disableSubmit");
        cvp = at("cvpOperation");
        cvpLobs = at("cvpOperationLobs");
        cvpLength = at("cvpOperationLength");
        cvpLobsLength = at("cvpOperationLobsLength");
    }
};

// The record's texts with their columns: binding a record and reading one walk these same lists.
struct TextMember {
    int RowColumns::*column;
    std::string RowRecord::*member;
};
struct OptionalTextMember {
    int RowColumns::*column;
    std::optional<std::string> RowRecord::*member;
};
constexpr TextMember kTexts[] = {
    {&RowColumns::key, &RowRecord::rowKey}, {&RowColumns::street, &RowRecord::street}, {&RowColumns::flag, &RowRecord::flag}};
constexpr OptionalTextMember kOptionalTexts[] = {
    {&RowColumns::name, &RowRecord::name},     {&RowColumns::city, &RowRecord::city},
    {&RowColumns::postal, &RowRecord::postal}, {&RowColumns::channel, &RowRecord::channel},
    {&RowColumns::front, &RowRecord::front},   {&RowColumns::amount, &RowRecord::amount},
    {&RowColumns::due, &RowRecord::due},       {&RowColumns::note, &RowRecord::note}};

// One delivered row: a value per attribute of ROW, in the attribute list's order.
std::vector<mobile::Value> makeRow(const mobile::EntityMetaData& m, std::int64_t key) {
    std::vector<mobile::Value> row(m.attributes().size());
    auto set = [&](const char* name, mobile::Value v) { row[static_cast<std::size_t>(m.attributeIndex(name))] = std::move(v); };
    const std::string k = std::to_string(key);
    set("ROW_KEY", "P" + k);
    set("NAME", "Bar " + k + " de la plaza");
    set("CITY", std::string("Madrid"));
    set("POSTAL", std::string("28001"));
    set("CHANNEL", std::string("HO"));
    set("FRONT", key % 3 ? std::string("FA") : std::string("RF"));
    set("STREET", "Calle Mayor " + k);
    set("FLAG", std::string(""));
    // As a download hands it over: a decimal is kept as the text it is stored as.
    set("AMOUNT", mobile::Decimal::fromMantissa(key * 12345).toString());
    set("VISITS", static_cast<std::int32_t>(key % 17));
    set("DUE", mobile::Date(2024, 1 + static_cast<int>(key % 12), 1 + static_cast<int>(key % 28)));
    set("NOTE", std::string("sin observaciones"));
    set("surrogateKey", key);
    set("pending", false);
    set("pendingChange", char16_t{u'N'});
    set("replayPending", std::int64_t{0});
    set("replayFailure", std::int64_t{0});
    set("replayCounter", std::int64_t{0});
    set("disableSubmit", false);
    set("cvpOperationLength", std::int64_t{0});
    set("cvpOperationLobsLength", std::int64_t{0});
    return row;
}

// A delivered row as the raw program holds it (made untimed).
RowRecord toRecord(const mobile::EntityMetaData& m, const std::vector<mobile::Value>& row) {
    auto v = [&](const char* attribute) -> const mobile::Value& {
        return row[static_cast<std::size_t>(m.attributeIndex(attribute))];
    };
    auto opt = [&](const char* attribute) {
        return v(attribute).isNull() ? std::nullopt : std::optional<std::string>(v(attribute).toText());
    };
    RowRecord r;
    r.rowKey = v("ROW_KEY").toText();
    r.street = v("STREET").toText();
    r.flag = v("FLAG").toText();
    r.name = opt("NAME");
    r.city = opt("CITY");
    r.postal = opt("POSTAL");
    r.channel = opt("CHANNEL");
    r.front = opt("FRONT");
    r.amount = opt("AMOUNT");
    r.due = opt("DUE");
    r.note = opt("NOTE");
    if (!v("VISITS").isNull()) r.visits = static_cast<std::int32_t>(v("VISITS").asLong());
    r.surrogateKey = v("surrogateKey").asLong();
    return r;
}

// Binds a record member by member to the table's insert (the header columns stay null).
void bindStored(sqlite3_stmt* s, const RowColumns& c, const RowRecord& r) {
    auto text = [&](int col, const std::string& t) {
        sqlite3_bind_text(s, col + 1, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
    };
    auto optText = [&](int col, const std::optional<std::string>& t) {
        if (t)
            text(col, *t);
        else
            sqlite3_bind_null(s, col + 1);
    };
    for (const auto& t : kTexts) text(c.*t.column, r.*t.member);
    for (const auto& t : kOptionalTexts) optText(c.*t.column, r.*t.member);
    if (r.visits)
        sqlite3_bind_int(s, c.visits + 1, *r.visits);
    else
        sqlite3_bind_null(s, c.visits + 1);
    sqlite3_bind_int64(s, c.surrogate + 1, r.surrogateKey);
    sqlite3_bind_int(s, c.pending + 1, r.pending);
    sqlite3_bind_text(s, c.change + 1, &r.pendingChange, 1, SQLITE_STATIC);
    sqlite3_bind_int64(s, c.replayPending + 1, r.replayPending);
    sqlite3_bind_int64(s, c.replayFailure + 1, r.replayFailure);
    sqlite3_bind_int64(s, c.replayCounter + 1, r.replayCounter);
    sqlite3_bind_int(s, c.disable + 1, r.disableSubmit);
    sqlite3_bind_null(s, c.cvp + 1);
    sqlite3_bind_null(s, c.cvpLobs + 1);
    sqlite3_bind_int64(s, c.cvpLength + 1, r.cvpLength);
    sqlite3_bind_int64(s, c.cvpLobsLength + 1, r.cvpLobsLength);
}

// The raw program's own JSON writing: quotes, backslashes and control characters escaped, UTF-8 kept.
void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (char ch : text) {
        const auto u = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (u < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", u);
            out += esc;
        } else {
            out += ch;
        }
    }
    out += '"';
}

void appendJsonOptional(std::string& out, const std::optional<std::string>& text) {
    if (text)
        appendJsonString(out, *text);
    else
        out += "null";
}

void appendJsonInteger(std::string& out, std::int64_t v) {
    char digits[24];
    out.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, v).ptr - digits));
}

// The replay record's parameters for a changed row, as a raw program would write them for this table.
void appendReplayParameters(std::string& out, const RowRecord& r) {
    out += "{\"entity\":{\"ROW_KEY\":";
    appendJsonString(out, r.rowKey);
    out += ",\"NAME\":";
    appendJsonOptional(out, r.name);
    out += ",\"CITY\":";
    appendJsonOptional(out, r.city);
    out += ",\"POSTAL\":";
    appendJsonOptional(out, r.postal);
    out += ",\"CHANNEL\":";
    appendJsonOptional(out, r.channel);
    out += ",\"FRONT\":";
    appendJsonOptional(out, r.front);
    out += ",\"STREET\":";
    appendJsonString(out, r.street);
    out += ",\"FLAG\":";
    appendJsonString(out, r.flag);
    out += ",\"AMOUNT\":";
    appendJsonOptional(out, r.amount);
    out += ",\"VISITS\":";
    if (r.visits)
        appendJsonInteger(out, *r.visits);
    else
        out += "null";
    out += ",\"DUE\":";
    appendJsonOptional(out, r.due);
    out += ",\"NOTE\":";
    appendJsonOptional(out, r.note);
    out += r.pending ? ",\"pending\":true,\"pendingChange\":" : ",\"pending\":false,\"pendingChange\":";
    appendJsonString(out, std::string_view(&r.pendingChange, 1));
    out += ",\"replayPending\":";
    appendJsonInteger(out, r.replayPending);
    out += ",\"replayFailure\":";
    appendJsonInteger(out, r.replayFailure);
    out += ",\"cvpOperation\":null,\"cvpOperationLobs\":null,\"surrogateKey\":";
    appendJsonInteger(out, r.surrogateKey);
    out += ",\"_rc\":";
    appendJsonInteger(out, r.replayCounter);
    out +=
        r.disableSubmit ? ",\"disableSubmit\":true,\"cvpOperationLength\":" : ",\"disableSubmit\":false,\"cvpOperationLength\":";
    appendJsonInteger(out, r.cvpLength);
    out += ",\"cvpOperationLobsLength\":";
    appendJsonInteger(out, r.cvpLobsLength);
    out += ",\"_op\":";
    appendJsonString(out, std::string_view(&r.pendingChange, 1));
    out += ",\"?\":\"ROW\"}}";
}

// The position of each column of the replay queue's insert (0-based).
struct ReplayColumns {
    int remoteId, requestId, component, entityKey, attributes, operation, parameters, replayLog, exception, completed;

    explicit ReplayColumns(const mobile::EntityMetaData& m) {
        const auto& list = m.storedAttributes();
        auto at = [&](const char* attribute) {
            return static_cast<int>(std::find(list.begin(), list.end(), m.attributeIndex(attribute)) - list.begin());
        };
        remoteId = at("remoteId");
        requestId = at("requestId");
        component = at("component");
        entityKey = at("entityKey");
        attributes = at("attributes");
        operation = at("operation");
        parameters = at("parameters");
        replayLog = at("replayLog");
        exception = at("exception");
        completed = at("completed");
    }
};

// A list head: names in an order unrelated to the keys, one name in ten given twice.
std::vector<mobile::Value> makeHead(const mobile::EntityMetaData& m, std::int64_t key) {
    std::vector<mobile::Value> row(m.attributes().size());
    auto set = [&](const char* name, mobile::Value v) { row[static_cast<std::size_t>(m.attributeIndex(name))] = std::move(v); };
    const std::int64_t n = (key * 7919) % 100003;
    set("HEAD_KEY", "H" + std::to_string(key));
    set("NAME", "Bar " + std::to_string(key % 10 ? n : n + 1));
    set("CITY", std::string("Madrid"));
    set("STREET", "Calle Mayor " + std::to_string(key));
    set("surrogateKey", key);
    set("pending", false);
    set("pendingChange", char16_t{u'N'});
    set("replayPending", std::int64_t{0});
    set("replayFailure", std::int64_t{0});
    set("replayCounter", std::int64_t{0});
    set("disableSubmit", false);
    set("cvpOperationLength", std::int64_t{0});
    set("cvpOperationLobsLength", std::int64_t{0});
    return row;
}

// The decimal order the runtime had before: both texts parsed into numbers at every comparison.
int compareByParsing(void*, int n1, const void* a, int n2, const void* b) {
    std::string_view x(static_cast<const char*>(a), static_cast<std::size_t>(n1));
    std::string_view y(static_cast<const char*>(b), static_cast<std::size_t>(n2));
    auto dx = mobile::Decimal::parse(x), dy = mobile::Decimal::parse(y);
    if (dx && dy) return *dx < *dy ? -1 : (*dy < *dx ? 1 : 0);
    if (dx) return -1;
    if (dy) return 1;
    int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s\n", err ? err : "?");
        std::exit(1);
    }
}

// An order-free digest of a table's rows (every column but the ones named), so that the two sides can be shown to
// leave the same rows: a sum of per-row FNV-1a hashes over each value's type and bytes.
std::uint64_t digest(sqlite3* db, const std::string& table, const std::string& where,
                     const std::vector<std::string>& skipped = {}) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\" WHERE " + where).c_str(), -1, &s, nullptr);
    std::vector<bool> used;
    for (int c = 0; c < sqlite3_column_count(s); ++c)
        used.push_back(std::find(skipped.begin(), skipped.end(), sqlite3_column_name(s, c)) == skipped.end());
    std::uint64_t sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::uint64_t h = 1469598103934665603ULL;
        auto mix = [&](const unsigned char* p, int n) {
            for (int i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ULL;
        };
        for (int c = 0; c < static_cast<int>(used.size()); ++c) {
            if (!used[static_cast<std::size_t>(c)]) continue;
            const unsigned char type = static_cast<unsigned char>(sqlite3_column_type(s, c));
            mix(&type, 1);
            const unsigned char* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(s, c));
            mix(bytes, sqlite3_column_bytes(s, c));
            const unsigned char separator = 0xff;
            mix(&separator, 1);
        }
        sum += h;
    }
    sqlite3_finalize(s);
    return sum;
}

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) {
    using namespace FILE_LOCAL;
    benchsupport::readPlainOption(argc, argv);
    int rows = 100000, objects = 10000, changes = 10000, durable = 200;
    std::vector<int> findSizes = {10000, 20000, 40000, 100000, 200000};
    std::string only, paging, decimalOrder;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--rows") rows = std::atoi(argv[i + 1]);
        if (a == "--objects") objects = std::atoi(argv[i + 1]), findSizes = {objects};
        if (a == "--changes") changes = std::atoi(argv[i + 1]);
        if (a == "--durable") durable = std::atoi(argv[i + 1]);
        if (a == "--only") only = argv[i + 1];
        if (a == "--paging") paging = argv[i + 1];
        if (a == "--decimal-order") decimalOrder = argv[i + 1];
    }
    auto want = [&](const char* part) { return only.empty() || only == part; };
    if (only == "find" || only == "changes") rows = std::min(rows, changes);
    if (!only.empty() && only != "apply" && only != "find" && only != "changes") rows = 0;
    const auto folder = std::filesystem::temp_directory_path() / ("runtime_bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto db = mobile::Database::create(SUP_BENPackage::metaData(), folder);
    db->createDatabase();
    const auto vault = benchsupport::encryptIfAsked(*db);
    std::printf("package database: %s\n", benchsupport::encryptionLabel());
    mobile::DatabaseScope scope(db);
    const auto& meta = SUP_BENROW::metaData();
    {
        std::lock_guard lock(db->dblock());
        db->writer().exec("INSERT INTO ben_1_0_keygenerator VALUES (1000000, 9000000, 1000000, 'bench', 1)");
    }
    std::vector<std::vector<mobile::Value>> data;
    data.reserve(static_cast<std::size_t>(rows));
    for (std::int64_t k = 1; k <= rows; ++k) data.push_back(makeRow(meta, k));
    // Back to empty tables and an empty log: no run meets a checkpoint that another run left due.
    auto clear = [&] {
        std::lock_guard lock(db->dblock());
        db->writer().exec(
            "DELETE FROM ben_1_0_row; DELETE FROM ben_1_0_row_os; DELETE FROM ben_1_0_operationreplay; PRAGMA "
            "wal_checkpoint(TRUNCATE)");
    };

    // 1. Applying delivered rows: the runtime's download path against prepared inserts in one transaction.
    sqlite3* raw = nullptr;
    // Opened as the runtime opens its connections (each serves one thread at a time, without SQLite's own lock),
    // and with the runtime's writer settings: the anchor does the same work, not a cheaper or a dearer one.
    raw = benchsupport::openRaw(*db, vault, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    exec(raw, "PRAGMA synchronous=FULL; PRAGMA temp_store=MEMORY; PRAGMA cache_size=-8192");
    std::string insert = meta.sql().insert;
    if (want("apply")) {
        // The anchor's rows: the same values as records (made untimed), bound member by member.
        std::vector<RowRecord> records;
        records.reserve(data.size());
        for (const auto& row : data) records.push_back(toRecord(meta, row));
        const RowColumns stored(meta, meta.storedAttributes());
        Side rawApply{clear, [&] {
                          exec(raw, "BEGIN IMMEDIATE");
                          sqlite3_stmt* s = nullptr;
                          sqlite3_prepare_v2(raw, insert.c_str(), -1, &s, nullptr);
                          for (const RowRecord& r : records) {
                              bindStored(s, stored, r);
                              sqlite3_step(s);
                              sqlite3_reset(s);
                          }
                          sqlite3_finalize(s);
                          exec(raw, "COMMIT");
                      }};
        // The runtime as a download applies rows its table does not hold (a plain insert, as the raw side's), alone and
        // inside the transaction of the group's exchange; and rows the table may hold (insert or replace).
        auto applied = [&](bool inDownload, bool mayBeHeld) {
            return [&, inDownload, mayBeHeld] {
                std::optional<mobile::Transaction> tx;
                if (inDownload) tx.emplace(db->beginTransaction());
                mobile::DeliveredRows apply(db, meta);
                for (const auto& row : data) mayBeHeld ? apply.upsert(row) : apply.insert(row);
                apply.commit();
                if (tx) tx->commit();
            };
        };
        Side runtimeApply{clear, applied(false, false)}, downloadApply{clear, applied(true, false)},
            upsertApply{clear, applied(false, true)};
        alternate(3, {&rawApply, &upsertApply, &downloadApply, &runtimeApply});
        const std::uint64_t runtimeApplied = digest(raw, meta.table(), "1");
        // From empty tables, as every timed run: over the runtime's rows every raw insert would fail, and leave them.
        clear();
        rawApply.work();
        const std::uint64_t rawApplied = digest(raw, meta.table(), "1");
        clear();
        auto show = [&](const char* how, const Side& side, const char* goal) {
            std::printf("apply %d delivered rows%s: raw %.3f s, runtime %.3f s, ratio %.2f%s; processor time ratio %.2f\n", rows,
                        how, rawApply.wall, side.wall, rawApply.wall / side.wall, goal, rawApply.cpu / side.cpu);
        };
        show("", runtimeApply, " (goal >= 1.0)");
        show(" inside a download's transaction", downloadApply, " (goal >= 1.0)");
        show(" the table may hold (insert or replace)", upsertApply, "");
        std::printf("apply: table left: raw %016llx, runtime %016llx\n", static_cast<unsigned long long>(rawApplied),
                    static_cast<unsigned long long>(runtimeApplied));
    }

    // 2. A finder materialising visible rows into objects, against a plain step loop, at each size in turn: the
    // ratios side by side show a size at which the runtime falls behind (a cache that no longer holds the table).
    if (want("find")) {
        const std::string findAll = "select " + meta.sql().selectText + " where " + meta.sql().visibility;
        const RowColumns c(meta, meta.selectedAttributes());
        std::vector<std::pair<int, double>> ratios;
        for (const int size : findSizes) {
            clear();
            {
                mobile::DeliveredRows apply(db, meta);
                for (int k = 1; k <= size; ++k) apply.upsert(makeRow(meta, k));
                apply.commit();
                auto tx = db->beginTransaction();
                for (std::int64_t k = 1; k <= size / 10; ++k) {  // one row in ten carries a pending change
                    auto o = SUP_BENROW::find(k * 10 - 5);
                    o->setNOTE(std::string("cambiado"));
                    o->CHANGE_ROW();
                }
                tx.commit();
            }
            std::size_t rawRows = 0, objectRows = 0;
            // The baseline: a plain typed loop, its statement prepared once, filling a RowRecord per row in place, into
            // a list whose storage is kept from one run to the next (as a raw program reusing its buffer would).
            std::vector<RowRecord> out;
            out.reserve(static_cast<std::size_t>(size));
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v3(raw, findAll.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
            auto rawFind = [&] {
                auto text = [s](int col, std::string& into) {
                    into.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, col)),
                                static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
                };
                auto optText = [s](int col, std::optional<std::string>& into) {
                    if (const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col)))
                        into.emplace(p, static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
                };
                out.clear();
                while (sqlite3_step(s) == SQLITE_ROW) {
                    RowRecord& r = out.emplace_back();
                    for (const auto& t : kTexts) text(c.*t.column, r.*t.member);
                    for (const auto& t : kOptionalTexts) optText(c.*t.column, r.*t.member);
                    if (sqlite3_column_type(s, c.visits) != SQLITE_NULL) r.visits = sqlite3_column_int(s, c.visits);
                    r.surrogateKey = sqlite3_column_int64(s, c.surrogate);
                    r.pending = sqlite3_column_int(s, c.pending) != 0;
                    r.pendingChange = static_cast<char>(sqlite3_column_text(s, c.change)[0]);
                    r.replayPending = sqlite3_column_int64(s, c.replayPending);
                    r.replayFailure = sqlite3_column_int64(s, c.replayFailure);
                    r.replayCounter = sqlite3_column_int64(s, c.replayCounter);
                    r.disableSubmit = sqlite3_column_int(s, c.disable) != 0;
                }
                sqlite3_reset(s);
                rawRows = out.size();
            };
            // In turn, a round of each, so that a busy spell of the machine falls on both sides alike.
            double rawWall = 1e100, rawCpu = 1e100, runtimeWall = 1e100, runtimeCpu = 1e100;
            long rawFaults = -1, runtimeFaults = -1;
            auto keepBest = [](double& wall, double& cpu, long& faults) {
                wall = std::min(wall, lastBest);
                cpu = std::min(cpu, lastBestCpu);
                faults = faults < 0 ? lastLeastFaults : std::min(faults, lastLeastFaults);
            };
            for (int round = 0; round < 15; ++round) {
                best(
                    1, [] {}, rawFind);
                keepBest(rawWall, rawCpu, rawFaults);
                best(
                    1, [] {}, [&] { objectRows = SUP_BENROW::findAll().size(); });
                keepBest(runtimeWall, runtimeCpu, runtimeFaults);
            }
            sqlite3_finalize(s);
            if (objectRows == 0 || objectRows != rawRows) {
                std::printf("finder materialising: runtime read %zu rows and raw %zu: nothing comparable measured\n", objectRows,
                            rawRows);
                return 1;
            }
            std::printf(
                "finder materialising %zu visible rows (%zu raw): raw %.4f s, runtime %.4f s, ratio %.2f (goal >= 0.85); "
                "processor time raw %.4f s, runtime %.4f s, ratio %.2f; page faults a call raw %ld, runtime %ld; runtime "
                "%.3f us a row\n",
                objectRows, rawRows, rawWall, runtimeWall, rawWall / runtimeWall, rawCpu, runtimeCpu, rawCpu / runtimeCpu,
                rawFaults, runtimeFaults, runtimeWall / std::max<double>(1, objectRows) * 1e6);
            ratios.emplace_back(size, rawWall / runtimeWall);
        }
        std::printf("finder materialising, ratio by size (goal >= 0.85 at each):");
        for (const auto& [size, ratio] : ratios) std::printf(" %dk %.2f", size / 1000, ratio);
        std::printf("\n");
        clear();
    }

    // 3. Recording and submitting pending updates (operation, original state, replay record each).
    if (want("changes")) {
        clear();
        {
            mobile::DeliveredRows apply(db, meta);
            for (int k = 0; k < changes && k < rows; ++k) apply.upsert(data[static_cast<std::size_t>(k)]);
            apply.commit();
        }
        auto loaded = SUP_BENROW::findAll();
        auto runtimeBatch = [&] {
            auto tx = db->beginTransaction();
            for (auto& o : loaded) {
                o->setFRONT(std::string("RC"));
                o->CHANGE_ROW();
                o->submitPending();
            }
            tx.commit();
        };
        runtimeBatch();  // once untimed, to start warm
        const std::string origTable = meta.table() + "_os";
        // What a run leaves in the three tables, to show that the anchor writes every row the runtime writes.
        auto changedDigest = [&] {
            return digest(raw, origTable, "1") ^ (digest(raw, meta.table(), "\"pending\" = 1") * 3) ^
                   (digest(raw, "ben_1_0_operationreplay", "1") * 7);
        };
        // Back to the delivered rows, with an empty log as clear() leaves it.
        auto clearChanges = [&] {
            exec(raw, "DELETE FROM \"" + meta.table() + "\" WHERE \"pending\" = 1; DELETE FROM \"" + origTable +
                          "\"; DELETE FROM ben_1_0_operationreplay; PRAGMA wal_checkpoint(TRUNCATE)");
        };
        // Back to the delivered rows, and the objects with them.
        auto resetObjects = [&] {
            clearChanges();
            for (auto& o : loaded) o->refresh();
        };
        // The anchor: a raw program holding the same rows as records, each change written with typed binds: the
        // original state copied by the runtime's statement (as any program must: the row may have changed since it
        // was read), the pending version, and the replay record with parameters it writes itself. Its ids go on
        // from where the runtime's first run took them, so that both sides leave the same tables.
        const mobile::EntityMetaData& replayMeta = *db->package().entity("OperationReplay");
        auto firstId = [&](const std::string& column, const std::string& table, const char* where) {
            sqlite3_stmt* q = nullptr;
            sqlite3_prepare_v2(raw, ("SELECT MIN(\"" + column + "\") FROM \"" + table + "\" WHERE " + where).c_str(), -1, &q,
                               nullptr);
            sqlite3_step(q);
            const std::int64_t v = sqlite3_column_int64(q, 0);
            sqlite3_finalize(q);
            return v;
        };
        resetObjects();
        runtimeBatch();
        const std::int64_t firstLocal =
            firstId(meta.attribute(meta.system().replayCounter).column(), meta.table(), "\"pending\" = 1");
        const std::int64_t firstRequest =
            firstId(replayMeta.attribute(replayMeta.attributeIndex("requestId")).column(), replayMeta.table(), "1");
        const std::uint64_t runtimeChanged = changedDigest();
        std::vector<RowRecord> held;
        held.reserve(loaded.size());
        for (const auto& o : loaded) {
            std::vector<mobile::Value> values;
            for (std::size_t i = 0; i < meta.attributes().size(); ++i) values.push_back(o->valueAt(static_cast<int>(i)));
            held.push_back(toRecord(meta, values));
        }
        const RowColumns stored(meta, meta.storedAttributes());
        const ReplayColumns queue(replayMeta);
        const std::size_t n = held.size();
        auto rawChanges = [&](std::size_t from, std::size_t to, bool eachDurable, const char* front) {
            sqlite3_stmt* o = nullptr;
            sqlite3_stmt* p = nullptr;
            sqlite3_stmt* q = nullptr;
            sqlite3_prepare_v2(raw, meta.sql().copyDeliveredToOriginal.c_str(), -1, &o, nullptr);
            sqlite3_prepare_v2(raw, meta.sql().insert.c_str(), -1, &p, nullptr);
            sqlite3_prepare_v2(raw, replayMeta.sql().insert.c_str(), -1, &q, nullptr);
            auto text = [q](int col, std::string_view t) {
                sqlite3_bind_text(q, col + 1, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
            };
            std::string parameters, key;
            if (!eachDurable) exec(raw, "BEGIN IMMEDIATE");
            for (std::size_t i = from; i < to; ++i) {
                if (eachDurable) exec(raw, "BEGIN IMMEDIATE");
                RowRecord& r = held[i];
                r.front = front;
                r.pending = true;
                r.pendingChange = 'U';
                r.replayCounter = r.replayPending = firstLocal + static_cast<std::int64_t>(i);
                r.replayFailure = 0;
                sqlite3_bind_int64(o, 1, r.surrogateKey);
                sqlite3_step(o);
                sqlite3_reset(o);
                bindStored(p, stored, r);
                sqlite3_step(p);
                sqlite3_reset(p);
                parameters.clear();
                appendReplayParameters(parameters, r);
                key.clear();
                appendJsonInteger(key, r.surrogateKey);
                text(queue.remoteId, ".");
                sqlite3_bind_int64(q, queue.requestId + 1, firstRequest + static_cast<std::int64_t>(i));
                text(queue.component, "BEN.ROW_rs");
                text(queue.entityKey, key);
                text(queue.attributes, "{}");
                text(queue.operation, "update");
                text(queue.parameters, parameters);
                sqlite3_bind_null(q, queue.replayLog + 1);
                sqlite3_bind_null(q, queue.exception + 1);
                sqlite3_bind_int(q, queue.completed + 1, 0);
                sqlite3_step(q);
                sqlite3_reset(q);
                if (eachDurable) exec(raw, "COMMIT");
            }
            if (!eachDurable) exec(raw, "COMMIT");
            sqlite3_finalize(o);
            sqlite3_finalize(p);
            sqlite3_finalize(q);
        };
        Side batch{resetObjects, runtimeBatch}, rawBatch{clearChanges, [&] { rawChanges(0, n, false, "RC"); }};
        alternate(3, {&batch, &rawBatch});
        const std::uint64_t rawChanged = changedDigest();
        std::printf(
            "record and submit %zu pending updates in one transaction: raw %.3f s, runtime %.3f s, %.0f changes/s, ratio %.2f "
            "(goal >= 0.8); processor time raw %.3f s, runtime %.3f s, ratio %.2f; tables left: raw %016llx, runtime %016llx\n",
            loaded.size(), rawBatch.wall, batch.wall, static_cast<double>(loaded.size()) / batch.wall, rawBatch.wall / batch.wall,
            rawBatch.cpu, batch.cpu, rawBatch.cpu / batch.cpu, static_cast<unsigned long long>(rawChanged),
            static_cast<unsigned long long>(runtimeChanged));

        // The first 200 (--durable) again, one change each made durable on its own (the runtime commits the change and its
        // submission, and syncs the pair once as the application makes it), against the same rows each committed on its own.
        const std::size_t single = std::min<std::size_t>({static_cast<std::size_t>(std::max(durable, 0)), loaded.size(), n});
        if (single > 0) {
            // Each form in turn, a few rounds, the best of each: a disk shared with other work makes single runs of
            // synchronous commits vary more than the forms differ.
            double alone = 1e100, rawAlone = 1e100, together = 1e100;
            for (int round = 0; round < 3; ++round) {
                resetObjects();
                alone = std::min(alone, seconds([&] {
                                     for (std::size_t i = 0; i < single; ++i) {
                                         mobile::DurableUnit unit(db);
                                         loaded[i]->setFRONT(std::string("FC"));
                                         loaded[i]->CHANGE_ROW();
                                         loaded[i]->submitPending();
                                         unit.finish();
                                     }
                                 }));
                clearChanges();
                rawAlone = std::min(rawAlone, seconds([&] { rawChanges(0, single, true, "FC"); }));
                // The same changes with each change and its submission in one transaction of the caller: one commit each, as
                // the raw program makes (the two calls above commit once each).
                resetObjects();
                together = std::min(together, seconds([&] {
                                        for (std::size_t i = 0; i < single; ++i) {
                                            auto tx = db->beginTransaction();
                                            loaded[i]->setFRONT(std::string("FC"));
                                            loaded[i]->CHANGE_ROW();
                                            loaded[i]->submitPending();
                                            tx.commit();
                                        }
                                    }));
            }
            std::printf(
                "record and submit %zu pending updates, each durable on its own: raw %.3f s, runtime %.3f s, %.0f changes/s, "
                "ratio %.2f (goal >= 0.8)\n",
                single, rawAlone, alone, static_cast<double>(single) / alone, rawAlone / alone);
            std::printf(
                "record and submit %zu pending updates, each change with its submission durable in one commit: raw %.3f s, "
                "runtime "
                "%.3f s, %.0f changes/s, ratio %.2f (goal >= 0.8)\n",
                single, rawAlone, together, static_cast<double>(single) / together, rawAlone / together);
        }
    }

    // 4. An exact sum over decimal text (the runtime's aggregate, on its read connection) against SQLite summing
    // the same values kept as REAL.
    const int sums = 200000;
    if (want("sum") || want("decimals")) {
        exec(raw, "CREATE TABLE IF NOT EXISTS bench_sum (t TEXT, r REAL); DELETE FROM bench_sum; BEGIN");
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(raw, "INSERT INTO bench_sum VALUES (?, ?)", -1, &ins, nullptr);
        for (int k = 1; k <= sums; ++k) {
            // Values in an order unrelated to the rows', as a sort meets them.
            const std::int64_t m = (static_cast<std::int64_t>(k) * 7919) % 200003 * 1234567 - 123456789000;
            const std::string t = mobile::Decimal::fromMantissa(m).toString();
            sqlite3_bind_text(ins, 1, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 2, std::stod(t));
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        exec(raw, "COMMIT");
    }
    if (want("sum")) {
        std::string exact, real;
        const double rawSum = best(
            7, [] {},
            [&] {
                sqlite3_stmt* q = nullptr;
                sqlite3_prepare_v2(raw, "SELECT SUM(r) FROM bench_sum", -1, &q, nullptr);
                sqlite3_step(q);
                real = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
                sqlite3_finalize(q);
            });
        const double runtimeSum = best(
            7, [] {},
            [&] {
                auto q = db->reader().prepare(std::string("SELECT ") + mobile::sqlnames::kDecimalSum + "(t) FROM bench_sum");
                q.step();
                exact = q.text(0);
            });
        std::printf(
            "exact sum of %d decimal texts: raw REAL sum %.4f s, runtime %.4f s, ratio %.2f (target >= 0.3); %s exact, %s as "
            "REAL\n",
            sums, rawSum, runtimeSum, rawSum / runtimeSum, exact.c_str(), real.c_str());
    }

    // 5. Sorting and filtering the same 200,000 decimal texts: the runtime sorts by a key made once a row and
    // compares the stored form digit by digit; "parse" is the former collation, which parsed both texts into
    // numbers at every comparison; "real" is SQLite on the same values kept as REAL.
    if (want("decimals")) {
        sqlite3_create_collation_v2(db->reader().handle(), "bench_decimal_parse", SQLITE_UTF8, nullptr, compareByParsing,
                                    nullptr);
        struct Form {
            const char* name;
            std::string sort, filter;
            bool onRaw;
        };
        const std::string bound = "'1234567.5'";
        const std::vector<Form> forms = {
            {"real", "SELECT r FROM bench_sum ORDER BY r", "SELECT COUNT(*) FROM bench_sum WHERE r > 1234567.5", true},
            {"key", std::string("SELECT t FROM bench_sum ORDER BY ") + mobile::sqlnames::kDecimalKey + "(t)",
             std::string("SELECT COUNT(*) FROM bench_sum WHERE t COLLATE ") + mobile::sqlnames::kDecimalCollation + " > " + bound,
             false},
            {"collation", std::string("SELECT t FROM bench_sum ORDER BY t COLLATE ") + mobile::sqlnames::kDecimalCollation, "",
             false},
            {"parse", "SELECT t FROM bench_sum ORDER BY t COLLATE bench_decimal_parse",
             "SELECT COUNT(*) FROM bench_sum WHERE t COLLATE bench_decimal_parse > " + bound, false},
        };
        auto timed = [&](const Form& f, const std::string& sql, int repeats) {
            if (sql.empty()) return 0.0;
            return best(
                repeats, [] {},
                [&] {
                    if (f.onRaw) {
                        sqlite3_stmt* q = nullptr;
                        sqlite3_prepare_v2(raw, sql.c_str(), -1, &q, nullptr);
                        while (sqlite3_step(q) == SQLITE_ROW) {
                        }
                        sqlite3_finalize(q);
                    } else {
                        auto q = db->reader().prepare(sql);
                        while (q.step()) {
                        }
                    }
                });
        };
        double sortReal = 0, filterReal = 0;
        for (const auto& f : forms) {
            if (!decimalOrder.empty() && decimalOrder != f.name) continue;
            const double sort = timed(f, f.sort, 3), filter = timed(f, f.filter, 5);
            if (std::string(f.name) == "real") {
                sortReal = sort;
                filterReal = filter;
                std::printf("decimal order of %d values, real: sort %.4f s, filter %.4f s\n", sums, sort, filter);
                continue;
            }
            std::printf("decimal order of %d texts, %s: sort %.4f s", sums, f.name, sort);
            if (sortReal > 0) std::printf(" (ratio to REAL %.2f)", sortReal / sort);
            if (filter > 0) {
                std::printf(", filter %.4f s", filter);
                if (filterReal > 0) std::printf(" (ratio to REAL %.2f)", filterReal / filter);
            }
            std::printf("\n");
        }
    }

    // 6. Walking a list of heads page by page in name order (the index on the name): skip and take step over
    // every row before the page, keyset paging starts at the last row of the page before.
    if (want("paging")) {
        const auto& hm = SUP_BENHEAD::metaData();
        {
            mobile::DeliveredRows apply(db, hm);
            for (std::int64_t k = 1; k <= objects; ++k) apply.upsert(makeHead(hm, k));
            apply.commit();
        }
        const int pageSize = 50;
        mobile::Query byName;
        byName.orderBy("NAME", mobile::SortOrder::Ascending, mobile::TextRule::Literal).take(pageSize);
        struct Walk {
            double total = 0, first = 0, last = 0;
            std::size_t rows = 0;
        };
        auto walk = [&](bool keyset) {
            Walk w;
            mobile::Query q = byName;
            if (keyset) q.keysetPaging();
            for (int skip = 0;; skip += pageSize) {
                if (!keyset) q.skip(skip);
                mobile::ObjectList<SUP_BENHEAD> page;
                const double t = seconds([&] { page = mobile::QueryRunner::findWithQuery<SUP_BENHEAD>(db, q); });
                w.total += t;
                if (skip == 0) w.first = t;
                if (page.empty()) break;
                w.last = t;
                w.rows += page.size();
                if (keyset) q = mobile::QueryRunner::pageAfter(q, *page.back());
            }
            return w;
        };
        auto bestWalk = [&](bool keyset) {
            Walk b;
            for (int i = 0; i < 3; ++i) {
                Walk w = walk(keyset);
                if (i == 0 || w.total < b.total) b = w;
            }
            return b;
        };
        Walk offset, keyset;
        if (paging.empty() || paging == "offset") offset = bestWalk(false);
        if (paging.empty() || paging == "keyset") keyset = bestWalk(true);
        auto show = [&](const char* name, const Walk& w) {
            if (w.rows == 0) return;
            std::printf(
                "walk %zu heads by pages of %d in name order, %s: %.4f s, first page %.3f ms, last page %.3f ms (last/first "
                "%.1f)\n",
                w.rows, pageSize, name, w.total, w.first * 1e3, w.last * 1e3, w.last / w.first);
        };
        show("skip/take", offset);
        show("keyset", keyset);
        if (offset.rows && keyset.rows) std::printf("walk ratio skip/take to keyset %.1f\n", offset.total / keyset.total);
    }
    sqlite3_close(raw);

    db->deleteDatabase();
    std::filesystem::remove_all(folder);
    return 0;
}
