// Delivered rows as their table stores them: every column of every row written from that row alone (decimals and
// days as their stored texts, each its own), whatever the row before held, and never as a pending version.
#include "runtime/RuntimeFixture.h"

#include <optional>
#include <string>
#include <vector>

using DeliveredRowsTest = RuntimeTest;

namespace {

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

}  // namespace

TEST_F(DeliveredRowsTest, EachRowIsStoredFromItsOwnValues) {
    for (const bool insert : {true, false}) {
        SCOPED_TRACE(insert ? "insert" : "upsert");
        {
            auto tx = db->beginTransaction();
            db->writer().exec("DELETE FROM tst_1_0_order");
            tx.commit();
        }
        const auto& m = SUP_TSTORDER::metaData();
        mobile::DeliveredRows rows(db, m);
        auto apply = [&](const std::vector<mobile::Value>& row) { insert ? rows.insert(row) : rows.upsert(row); };
        // A row with a decimal and a day, then one without them: the second keeps nothing of the first.
        apply(orderRow(1, "K1", "ACME", mobile::Decimal::fromText("-12.5"), mobile::Date(2024, 2, 29)));
        apply(orderRow(2, "K2", std::nullopt, std::nullopt, std::nullopt));
        apply(orderRow(3, "K3", "BETA", mobile::Decimal::fromText("7"), mobile::Date(2026, 3, 9)));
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
