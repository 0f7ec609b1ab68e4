// Delivered rows as their table stores them: every column of every row written from that row alone (decimals and
// days as their stored texts, each its own), whatever the row before held, and never as a pending version.
#include "runtime/RuntimeFixture.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

using DeliveredRowsTest = RuntimeTest;

namespace {
namespace FILE_LOCAL {

struct Stored {
    std::string key;
    std::optional<std::string> customer, amount, due;
    std::int64_t pending = -1;
    std::string change;
};

std::vector<mobile::Value> orderRow(std::int64_t key, const std::string& orderKey, std::optional<std::string> customer,
                                    std::optional<mobile::Decimal> amount, std::optional<mobile::Date> due) {
    auto o = SUP_TSTORDER::getInstance();
    o->setSurrogateKey(key);
    o->setORDER_KEY(orderKey);
    o->setCUSTOMER(customer);
    o->setAMOUNT(amount);
    o->setDUE(due);
    const auto& m = SUP_TSTORDER::metaData();
    std::vector<mobile::Value> row;
    for (std::size_t i = 0; i < m.attributes().size(); ++i) row.push_back(o->valueAt(static_cast<int>(i)));
    // What a sender put there counts for nothing: a delivered row is never pending.
    row[static_cast<std::size_t>(m.system().pending)] = true;
    row[static_cast<std::size_t>(m.system().pendingChange)] = char16_t{u'U'};
    return row;
}

// How the rows go in: inserted one by one, inserted in batches sorted by their key (values of every kind held
// meanwhile), or upserted.
enum class Writing { Insert, InKeyOrder, Upsert };
constexpr Writing kWritings[] = {Writing::Insert, Writing::InKeyOrder, Writing::Upsert};

const char* nameOf(Writing w) {
    return w == Writing::Insert ? "insert" : w == Writing::InKeyOrder ? "insert in key order" : "upsert";
}

void prepare(mobile::DeliveredRows& rows, Writing w, const mobile::EntityMetaData& m) {
    if (w == Writing::InKeyOrder) rows.insertInKeyOrder(m.keys().front(), 2, std::size_t{1} << 20);
}

TEST_F(DeliveredRowsTest, EachRowIsStoredFromItsOwnValues) {
    for (const Writing writing : kWritings) {
        SCOPED_TRACE(nameOf(writing));
        const bool insert = writing != Writing::Upsert;
        {
            auto tx = db->beginTransaction();
            db->writer().exec("DELETE FROM tst_1_0_order");
            tx.commit();
        }
        const auto& m = SUP_TSTORDER::metaData();
        mobile::DeliveredRows rows(db, m);
        prepare(rows, writing, m);
        auto apply = [&](const std::vector<mobile::Value>& row) { insert ? rows.insert(row) : rows.upsert(row); };
        // A row with a decimal and a day, then one without them: the second keeps nothing of the first.
        apply(orderRow(3, "K3", "BETA", mobile::Decimal::fromText("7"), mobile::Date(2026, 3, 9)));
        apply(orderRow(1, "K1", "ACME", mobile::Decimal::fromText("-12.5"), mobile::Date(2024, 2, 29)));
        apply(orderRow(2, "K2", std::nullopt, std::nullopt, std::nullopt));
        rows.commit();

        auto column = [&](int attribute) { return "\"" + m.attribute(attribute).column() + "\""; };
        auto named = [&](const char* attribute) { return column(m.attributeIndex(attribute)); };
        auto s = db->reader().prepare("SELECT " + named("ORDER_KEY") + ", " + named("CUSTOMER") + ", " + named("AMOUNT") + ", " +
                                      named("DUE") + ", " + column(m.system().pending) + ", " + column(m.system().pendingChange) +
                                      " FROM tst_1_0_order ORDER BY " + named("ORDER_KEY"));
        std::vector<Stored> stored;
        while (s.step()) {
            auto opt = [&](int c) { return s.isNull(c) ? std::nullopt : std::optional<std::string>(s.text(c)); };
            stored.push_back({s.text(0), opt(1), opt(2), opt(3), s.int64(4), s.text(5)});
        }
        ASSERT_EQ(stored.size(), 3u);
        const Stored expected[] = {{"K1", "ACME", "-12.5", "2024-02-29", 0, "N"},
                                   {"K2", std::nullopt, std::nullopt, std::nullopt, 0, "N"},
                                   {"K3", "BETA", "7", "2026-03-09", 0, "N"}};
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(expected[i].key);
            EXPECT_EQ(stored[i].key, expected[i].key);
            EXPECT_EQ(stored[i].customer, expected[i].customer);
            EXPECT_EQ(stored[i].amount, expected[i].amount);
            EXPECT_EQ(stored[i].due, expected[i].due);
            EXPECT_EQ(stored[i].pending, expected[i].pending);
            EXPECT_EQ(stored[i].change, expected[i].change);
        }
    }
}

// Rows held back for key order in a small room, texts of every length among them: the room is never outgrown (a batch
// goes in before the row that would pass it), and every row is stored.
TEST_F(DeliveredRowsTest, RowsHeldForKeyOrderKeepWithinTheirRoom) {
    const auto& m = SUP_TSTORDER::metaData();
    constexpr std::size_t kRoom = 4096;
    constexpr std::int64_t kRows = 300;
    mobile::DeliveredRows rows(db, m);
    rows.insertInKeyOrder(m.attributeIndex("surrogateKey"), 100000, kRoom);
    const std::size_t reserved = rows.heldCapacity();
    ASSERT_GE(reserved, kRoom);
    for (std::int64_t i = 0; i < kRows; ++i) {
        const std::int64_t key = (i * 7919) % kRows + 1;  // out of order
        rows.insert(orderRow(key, "K" + std::to_string(key), std::string(static_cast<std::size_t>(key % 97) * 20, 'x'),
                             std::nullopt, std::nullopt));
        ASSERT_EQ(rows.heldCapacity(), reserved) << "after row " << i;
    }
    rows.commit();
    auto s = db->reader().prepare("SELECT COUNT(*) FROM tst_1_0_order");
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.int64(0), kRows);
}

// What a row of the test below must leave in its table.
struct Expected {
    std::optional<std::string> customer, status, amount, due;
    std::int64_t counter = 0;
};

// Columns that repeat for runs of rows, change at every row, come and go as null, and texts longer than a short
// string's own room: the patterns a statement that leaves unchanged parameters bound must get right.
Expected expectedFor(std::int64_t k) {
    Expected e;
    if (k % 7) e.customer = "Cliente " + std::to_string(k / 10) + " de la zona norte con nombre largo";
    e.status = k < 40 ? "A" : (k % 2 ? "B" : "C");
    if (k % 3) e.amount = std::to_string(k / 5);
    if (k % 11) e.due = mobile::Date(2024, 1 + static_cast<int>(k / 20) % 12, 1).toString();
    e.counter = k / 25;
    return e;
}

// One buffer for every row, as a download reads them, its texts changed in place: each row is stored from its own
// values, whether a column repeats, changes at every row or comes and goes; a row delivered again on the way is
// replaced, and the rows after it are still stored whole.
TEST_F(DeliveredRowsTest, RowsFromOneReusedBufferAreEachStoredWhole) {
    const auto& m = SUP_TSTORDER::metaData();
    auto at = [&](const char* attribute) { return static_cast<std::size_t>(m.attributeIndex(attribute)); };
    const std::size_t customer = at("CUSTOMER"), status = at("STATUS"), amount = at("AMOUNT"), due = at("DUE"),
                      key = at("surrogateKey"), orderKey = at("ORDER_KEY"),
                      counter = static_cast<std::size_t>(m.system().replayCounter);
    constexpr std::int64_t kRows = 150, kAgain = 20, kAgainAfter = 100;
    for (const Writing writing : kWritings) {
        SCOPED_TRACE(nameOf(writing));
        const bool insert = writing != Writing::Upsert;
        {
            auto tx = db->beginTransaction();
            db->writer().exec("DELETE FROM tst_1_0_order");
            tx.commit();
        }
        std::map<std::int64_t, Expected> expected;
        mobile::DeliveredRows rows(db, m);
        prepare(rows, writing, m);
        std::vector<mobile::Value> row = orderRow(1, "K", std::nullopt, std::nullopt, std::nullopt);
        auto fill = [&](std::int64_t k, const Expected& e) {
            auto text = [&](std::size_t i, const std::optional<std::string>& t) {
                if (t)
                    row[i].setText(*t);  // the same string, rewritten in place
                else
                    row[i].setNull();
            };
            row[key] = k;
            text(orderKey, "K" + std::to_string(k));
            text(customer, e.customer);
            text(status, e.status);
            row[amount] = e.amount ? mobile::Value(mobile::Decimal::fromText(*e.amount)) : mobile::Value();
            row[due] = e.due ? mobile::Value(mobile::Date::fromText(*e.due)) : mobile::Value();
            row[counter] = e.counter;
            insert ? rows.insert(row) : rows.upsert(row);
            expected[k] = e;
        };
        for (std::int64_t i = 0; i < kRows; ++i) {
            const std::int64_t k = i * 37 % kRows + 1;  // every key once, out of order
            fill(k, expectedFor(k));
            if (k == kAgainAfter) {
                Expected again = expectedFor(kAgain + 1);
                again.customer = "Otro cliente";
                fill(kAgain, again);
            }
        }
        rows.commit();

        auto column = [&](std::size_t attribute) { return "\"" + m.attribute(static_cast<int>(attribute)).column() + "\""; };
        auto s = db->reader().prepare("SELECT " + column(key) + ", " + column(customer) + ", " + column(status) + ", " +
                                      column(amount) + ", " + column(due) + ", " + column(counter) + " FROM tst_1_0_order");
        std::size_t seen = 0;
        while (s.step()) {
            ++seen;
            auto opt = [&](int c) { return s.isNull(c) ? std::nullopt : std::optional<std::string>(s.text(c)); };
            const std::int64_t k = s.int64(0);
            SCOPED_TRACE(k);
            ASSERT_TRUE(expected.count(k));
            const Expected& e = expected[k];
            EXPECT_EQ(opt(1), e.customer);
            EXPECT_EQ(opt(2), e.status);
            EXPECT_EQ(opt(3), e.amount);
            EXPECT_EQ(opt(4), e.due);
            EXPECT_EQ(s.int64(5), e.counter);
        }
        EXPECT_EQ(seen, static_cast<std::size_t>(kRows));
    }
}

}  // namespace FILE_LOCAL
}  // namespace
