// Query objects on the test package: the SQL of each test kind (values bound, names from the
// metadata), what each kind selects over a small fixture, the visibility of pending changes, joins,
// aggregates, counts and paging, and the refusal of names the metadata does not know.
#include "runtime/RuntimeFixture.h"

#include "SUP_TSTPackage.h"
#include "mobile/core/PersistenceError.h"
#include "mobile/query/InitialCounts.h"
#include "mobile/query/QueryRunner.h"

#include <set>

using mobile::Query;
using mobile::TestCriteria;
using mobile::Value;

// The fixture holds five measures with keys 1 to 5, in the order of the rows below, and GoogleTest
// runs SetUp before each test. The expected sets, counts and sums of the tests are worked out from
// these rows, so a changed value here can break several of them: the prices, for instance, add up
// to the 119.8 of the aggregate test.
class QueryTest : public RuntimeTest {
protected:
    // GoogleTest calls just this override, so the base SetUp has to be called by hand, and before
    // the first delivery.
    void SetUp() override {
        RuntimeTest::SetUp();
        // The values tell the rules apart. As text "10" and "100" sort before "9.5", by value
        // after it; "Bar Sol" and "bar" differ in case and length; "50% dto" holds a LIKE
        // wildcard; nube has neither a description nor a COUNT_OPT, so comparisons also meet
        // nulls.
        struct Row {
            const char* name;
            std::optional<std::string> description;
            std::int32_t count;
            std::optional<std::int32_t> countOpt;
            // Held as text and read by Decimal::fromText, so 0.1 and 0.2 do not start out as
            // binary doubles, which cannot hold them exactly.
            const char* price;
            const char* day;
            bool flag;
        } rows[] = {
            {"Ñandú", "Bar Sol", 3, 1, "9.5", "2024-01-10", true},
            {"nube", std::nullopt, 12, std::nullopt, "10", "2024-02-01", false},
            {"Zeta", "50% dto", 7, 2, "0.1", "2023-12-31", false},
            {"alba", "Peña", 0, 2, "0.2", "2024-01-01", false},
            {"Álvaro", "bar", 5, std::nullopt, "100", "2024-03-15", false},
        };
        // Keys follow the row order, so nube is 2 and Álvaro is 5. The keyset test relies on this
        // and starts its own rows at 10 to stay clear of them.
        std::int64_t key = 1;
        for (const auto& r : rows)
            deliver<SUP_TSTMEASURE>(key++, [&](SUP_TSTMEASURE& m) {
                m.setNAME(r.name);
                m.setDescription_(r.description);
                m.setCOUNT(r.count);
                m.setCOUNT_OPT(r.countOpt);
                m.setPRICE(mobile::Decimal::fromText(r.price));
                // The parse result is dereferenced unchecked, so a day in the rows has to be a
                // valid date.
                m.setDAY(*mobile::Date::parse(r.day));
                m.setFLAG(r.flag);
            });
    }

    // A set drops order and repeats, so a row returned twice would go unseen here. Tests that care
    // about either collect into a vector or look at the size of the list.
    std::set<std::string> names(const Query& q) {
        std::set<std::string> out;
        for (const auto& m : mobile::QueryRunner::findWithQuery<SUP_TSTMEASURE>(db, q)) out.insert(m->NAME());
        return out;
    }
    std::set<std::string> names(const TestCriteria& t) { return names(Query().where(t)); }
};

// Each test kind as SQL: the metadata's columns, the functions of the Spanish rules, decimals by
// value, and nothing of the values in the text.
TEST_F(QueryTest, TranslatesEachTestKind) {
    // The values are the bound parameters in the order of their question marks. A null is not
    // bound: equality with it becomes IS NULL, and the list {1, null} binds just "1" and adds OR
    // IS NULL. Empty lists become constants: notIn of nothing is 1, true for any row, and any of
    // nothing is 0, true for none.
    struct Case {
        TestCriteria test;
        std::string where;
        std::vector<std::string> values;
    } cases[] = {
        {TestCriteria::equal("NAME", Value("nube")), R"(x."a" = ?)", {"nube"}},
        {TestCriteria::equal("description", Value()), R"(x."b" IS NULL)", {}},
        {TestCriteria::notEqual("COUNT", Value("3")), R"(x."c" <> ?)", {"3"}},
        {TestCriteria::lessThan("PRICE", Value("10")), R"(x."i" COLLATE mobile_decimal < ?)", {"10"}},
        {TestCriteria::greaterEqual("DAY", Value("2024-01-01")), R"(x."l" >= ?)", {"2024-01-01"}},
        {TestCriteria::contains("description", "50%"), R"(mobile_es_contains(x."b", ?))", {"50%"}},
        {TestCriteria::contains("description", "Bar", mobile::TextRule::Literal), R"(instr(x."b", ?) > 0)", {"Bar"}},
        {TestCriteria::like("NAME", "n%"), R"(mobile_es_like(x."a", ?, '\'))", {"n%"}},
        {TestCriteria::notLike("NAME", "n%", mobile::TextRule::Literal), R"(NOT mobile_like(x."a", ?, '\'))", {"n%"}},
        {TestCriteria::in("COUNT", {Value(3), Value(7)}), R"(x."c" IN (?,?))", {"3", "7"}},
        {TestCriteria::in("COUNT_OPT", {Value(1), Value()}), R"((x."d" IN (?) OR x."d" IS NULL))", {"1"}},
        {TestCriteria::notIn("COUNT", {}), "1", {}},
        {TestCriteria::isNull("description"), R"(x."b" IS NULL)", {}},
        {TestCriteria::notNull("description"), R"(x."b" IS NOT NULL)", {}},
        {TestCriteria::match("description", "bar or \"x\""), R"((mobile_es_contains(x."b", ?) OR x."b" = ?))", {"bar", "x"}},
        {TestCriteria::match("COUNT", "3..7"), R"((x."c" >= ? AND x."c" <= ?))", {"3", "7"}},
        {TestCriteria::equal("NAME", Value("x")) && !TestCriteria::isNull("NAME"),
         R"((x."a" = ? AND NOT (x."a" IS NULL)))",
         {"x"}},
        {TestCriteria::any({}), "0", {}},
    };
    for (auto& c : cases) {
        auto st = mobile::QuerySql::objects(db->package(), SUP_TSTMEASURE::metaData(), Query().where(c.test));
        // The text after the first " WHERE ", seven characters long, is compared to its very end,
        // so an extra clause such as an ORDER BY would fail the case. The assertion stops the test
        // when there is no WHERE, since npos + 7 would wrap round to 6 and cut at a meaningless
        // place.
        auto at = st.sql.find(" WHERE ");
        ASSERT_NE(at, std::string::npos) << st.sql;
        EXPECT_EQ(st.sql.substr(at + 7), c.where) << c.test.toString();
        std::vector<std::string> values;
        // Compared as text, so a case fixes which value is bound and where, but not its type:
        // Value(3) and Value("3") both read "3".
        for (const auto& v : st.values) values.push_back(v.toText());
        EXPECT_EQ(values, c.values) << c.test.toString();
    }
}

TEST_F(QueryTest, EachTestKindSelects) {
    // Nulls follow the three-valued logic of SQL. The description of nube is null, so contains
    // "bar" is null for it and so is the negation, which leaves Zeta and alba under !contains. A
    // null inside a list matches null rows and nothing else: no COUNT is null, so {3, 7, null}
    // still selects just Ñandú and Zeta.
    struct Case {
        TestCriteria test;
        std::set<std::string> expected;
    } cases[] = {
        {TestCriteria::equal("NAME", Value("nube")), {"nube"}},
        {TestCriteria::equal("NAME", Value("NUBE")), {}},  // codes and keys compare the whole value as it is
        {TestCriteria::notEqual("COUNT", Value(3)), {"nube", "Zeta", "alba", "Álvaro"}},
        {TestCriteria::lessThan("PRICE", Value("10")), {"Ñandú", "Zeta", "alba"}},  // 9.5 < 10 < 100 by value
        {TestCriteria::greaterEqual("PRICE", Value("10.00")), {"nube", "Álvaro"}},
        {TestCriteria::lessEqual("DAY", Value("2024-01-01")), {"Zeta", "alba"}},
        {TestCriteria::contains("description", "BAR"), {"Ñandú", "Álvaro"}},
        {TestCriteria::contains("description", "peña"), {"alba"}},
        {TestCriteria::contains("description", "pena"), {}},
        {TestCriteria::contains("description", "%"), {"Zeta"}},
        {TestCriteria::contains("description", "Bar", mobile::TextRule::Literal), {"Ñandú"}},
        {TestCriteria::like("NAME", "n%"), {"nube"}},
        {TestCriteria::like("NAME", "ñ%"), {"Ñandú"}},
        {TestCriteria::like("NAME", "_lvaro"), {"Álvaro"}},
        {TestCriteria::notLike("NAME", "%a%"), {"nube"}},
        {TestCriteria::match("description", "bar or peña"), {"Ñandú", "Álvaro", "alba"}},
        {TestCriteria::match("description", "\"bar\""), {"Álvaro"}},
        {TestCriteria::match("description", "null"), {"nube"}},
        {TestCriteria::match("description", "like 50\\%%"), {"Zeta"}},
        {TestCriteria::match("COUNT", ">5"), {"nube", "Zeta"}},
        {TestCriteria::match("COUNT", "3..7"), {"Ñandú", "Zeta", "Álvaro"}},
        {TestCriteria::match("PRICE", "<1"), {"Zeta", "alba"}},
        {TestCriteria::match("NAME", "%"), {}},
        {TestCriteria::match("NAME", "_"), {}},
        {TestCriteria::match("NAME", "'; DROP TABLE tst_1_0_measure; --"), {}},
        {TestCriteria::match("NAME", "x' OR '1'='1"), {}},
        {TestCriteria::in("COUNT", {Value(3), Value(7), Value()}), {"Ñandú", "Zeta"}},
        {TestCriteria::in("COUNT_OPT", {Value()}), {"nube", "Álvaro"}},
        {TestCriteria::notIn("COUNT", {Value(3), Value(7)}), {"nube", "alba", "Álvaro"}},
        {TestCriteria::isNull("COUNT_OPT"), {"nube", "Álvaro"}},
        {TestCriteria::notNull("description"), {"Ñandú", "Zeta", "alba", "Álvaro"}},
        {TestCriteria::equal("FLAG", Value(true)), {"Ñandú"}},
        {TestCriteria::all({}), {"Ñandú", "nube", "Zeta", "alba", "Álvaro"}},
        {TestCriteria::contains("description", "bar") && TestCriteria::lessThan("COUNT", Value(4)), {"Ñandú"}},
        {TestCriteria::contains("description", "bar") || TestCriteria::equal("NAME", Value("nube")), {"Ñandú", "nube", "Álvaro"}},
        {!TestCriteria::contains("description", "bar"), {"Zeta", "alba"}},
    };
    for (const auto& c : cases) EXPECT_EQ(names(c.test), c.expected) << c.test.toString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tst_1_0_measure"), 5);  // no value reached the SQL text
}

TEST_F(QueryTest, SortsSpanishOrLiterallyAndPages) {
    // Keeps the rows in the order the query returned them, which names() would lose.
    auto ordered = [&](Query q) {
        std::vector<std::string> out;
        for (const auto& m : mobile::QueryRunner::findWithQuery<SUP_TSTMEASURE>(db, q)) out.push_back(m->NAME());
        return out;
    };
    EXPECT_EQ(ordered(Query().orderBy("NAME")), (std::vector<std::string>{"alba", "Álvaro", "nube", "Ñandú", "Zeta"}));
    // Literal order goes by UTF-8 bytes: Z is 5A, a is 61 and n is 6E, while Á and Ñ both start
    // with C3 and so come after the ASCII letters.
    EXPECT_EQ(ordered(Query().orderBy("NAME", mobile::SortOrder::Ascending, mobile::TextRule::Literal)),
              (std::vector<std::string>{"Zeta", "alba", "nube", "Álvaro", "Ñandú"}));
    EXPECT_EQ(ordered(Query().orderBy("PRICE", mobile::SortOrder::Descending)),
              (std::vector<std::string>{"Álvaro", "nube", "Ñandú", "alba", "Zeta"}));
    // By value the prices run 0.1, 0.2, 9.5, 10, 100; skipping one and taking two leaves 0.2 and
    // 9.5.
    EXPECT_EQ(ordered(Query().orderBy("PRICE").skip(1).take(2)), (std::vector<std::string>{"alba", "Ñandú"}));

    const auto& meta = SUP_TSTMEASURE::metaData();
    EXPECT_EQ(mobile::QueryRunner::getSize(db, meta, Query()), 5);
    EXPECT_EQ(mobile::QueryRunner::getSize(db, meta, Query().where(TestCriteria::contains("description", "bar"))), 2);
    // The size counts what the query would return, paging included: skipping 3 of 5 leaves 2, and
    // taking 1 caps the count at 1.
    EXPECT_EQ(mobile::QueryRunner::getSize(db, meta, Query().skip(3)), 2);
    EXPECT_EQ(mobile::QueryRunner::getSize(db, meta, Query().take(1)), 1);
}

// One aggregate comes back in the attribute it names; decimals are compared and summed exactly.
TEST_F(QueryTest, AggregateComesBackInItsAttribute) {
    // Runs one aggregate over the five rows and returns the object that carries it. An empty list
    // makes at(0) throw, which fails the test, where plain indexing would be undefined behaviour.
    auto first = [&](const std::string& item) {
        auto list = mobile::QueryRunner::findWithQuery<SUP_TSTMEASURE>(db, Query().from("MEASURE", "p").select(item));
        EXPECT_EQ(list.size(), 1u) << item;
        return list.at(0);
    };
    EXPECT_EQ(first("MAX(p.PRICE)")->PRICE(), mobile::Decimal(100));
    EXPECT_EQ(first("min(p.PRICE)")->PRICE(), mobile::Decimal::fromText("0.1"));
    // 9.5 + 10 + 0.1 + 0.2 + 100 is exactly 119.8; a sum of doubles could leave a tiny remainder
    // and miss the equality.
    EXPECT_EQ(first("sum(p.PRICE)")->PRICE(), mobile::Decimal::fromText("119.8"));
    // Nulls are not counted: Ñandú, Zeta and alba have a COUNT_OPT, nube and Álvaro have none.
    EXPECT_EQ(first("count(p.COUNT_OPT)")->COUNT_OPT(), 3);
    EXPECT_EQ(first("count(p.NAME)")->NAME(), "5");  // a count read by a text attribute
    EXPECT_EQ(first("MAX(p.DAY)")->DAY(), *mobile::Date::parse("2024-03-15"));
    // No measure is called nadie, yet an aggregate without grouping still yields one row, holding
    // null. So the list has one object, and its price is read through getAttributeValue, whose
    // result can be asked whether it is null.
    auto none = mobile::QueryRunner::findWithQuery<SUP_TSTMEASURE>(
        db, Query().from("MEASURE", "p").select("MAX(p.PRICE)").where(TestCriteria::equal("p.NAME", Value("nadie"))));
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none[0]->getAttributeValue("PRICE").isNull());
}

// Every alias over a changeable entity gets the visibility clause: a pending change shows once.
TEST_F(QueryTest, PendingChangeShowsOnceAndJoinsSeeIt) {
    auto order = deliverOrder(1, "O1", "ACME");
    deliverOrder(2, "O2", "Other");
    deliver<SUP_TSTORDER_ITEM>(10, [](SUP_TSTORDER_ITEM& i) {
        i.setORDER_KEY("O1");
        i.setSKU("S-1");
    });
    order->setCUSTOMER(std::string("ACME Ibérica"));
    order->save();  // a pending update beside the delivered row

    // The delivered row still reads ACME and the pending one ACME Ibérica, and both contain
    // "acme". A single result with the new text shows that the delivered row gives way to its
    // pending change.
    auto found = mobile::QueryRunner::findWithQuery<SUP_TSTORDER>(
        db, Query().from("ORDER", "o").where(TestCriteria::contains("o.CUSTOMER", "acme")));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->CUSTOMER(), std::optional<std::string>("ACME Ibérica"));
    // O1 and O2: the pending row of O1 does not raise the count to 3.
    EXPECT_EQ(mobile::QueryRunner::getSize(db, SUP_TSTORDER::metaData(), Query()), 2);

    Query join;
    // The builder calls change the object itself, so the returned value can be dropped and the
    // test added in a later statement.
    join.from("ORDER", "o").join("ORDER_ITEM", "i", "o.ORDER_KEY", "i.ORDER_KEY").select("i.SKU").select("o.CUSTOMER");
    // The word stands in the pending row alone, so the item is found only if the join reads
    // pending changes too.
    join.where(TestCriteria::match("o.CUSTOMER", "ibérica"));
    auto st = mobile::QuerySql::resultSet(db->package(), join);
    // Both aliases need the clause. Without it on o, the delivered row of O1 would stay visible
    // beside its pending change; without it on i, the same would happen to a changed item.
    EXPECT_NE(st.sql.find(R"(o."pending" = 1 or not exists (select o_os.)"), std::string::npos) << st.sql;
    EXPECT_NE(st.sql.find(R"(i."pending" = 1 or not exists (select i_os.)"), std::string::npos) << st.sql;
    auto rs = mobile::QueryRunner::executeQuery(db, join);
    ASSERT_TRUE(rs.has_value());
    ASSERT_EQ(rs->size(), 1u);
    EXPECT_EQ(rs->value(0, 0).string(), "S-1");
    EXPECT_EQ(rs->value(0, "CUSTOMER").string(), "ACME Ibérica");
    // Columns carry the attribute name without the alias, which is why the lookup by "CUSTOMER"
    // above finds the second one.
    EXPECT_EQ(rs->columnNames(), (std::vector<std::string>{"SKU", "CUSTOMER"}));

    Query counted;
    counted.from("ORDER_ITEM", "i").select("count(*)");
    auto n = mobile::QueryRunner::executeQuery(db, counted);
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(n->value(0, 0).asLong(), 1);
}

// Names reach the SQL only from the metadata: anything it does not know is refused.
TEST_F(QueryTest, RefusesUnknownNamesAndForms) {
    // These queries are built outside the try below, so the builder has to accept them; the
    // refusal is expected when they run. With no from() the alias is x, so z.NAME belongs to
    // nothing. The joined MEASURE takes an alias already in use. Two aggregates, avg, a sum over a
    // text and an unclosed parenthesis are select forms that are not accepted, and "abc" cannot be
    // a COUNT.
    const Query refused[] = {
        Query().where(TestCriteria::equal("NOPE", Value(1))),
        Query().where(TestCriteria::equal("z.NAME", Value(1))),
        Query().from("MEASURE", "x; DROP TABLE t").where(TestCriteria::isNull("NAME")),
        Query().from("MEASURE", "x").join("MEASURE", "x", "x.NAME", "x.NAME"),
        Query().from("NOPE", "x"),
        Query().from("COLOR_CUST", "c"),  // not the class it runs on
        Query().orderBy("NAME\" DESC; --"),
        Query().select("max(x.PRICE)").select("min(x.PRICE)"),
        Query().select("avg(x.PRICE)"),
        Query().select("sum(x.NAME)"),
        Query().select("max(x.PRICE").where(TestCriteria::isNull("NAME")),
        Query().where(TestCriteria::equal("COUNT", Value("abc"))),
    };
    for (const auto& q : refused) {
        try {
            mobile::QueryRunner::findWithQuery<SUP_TSTMEASURE>(db, q);
            ADD_FAILURE() << "accepted a query it should refuse";
        } catch (const mobile::PersistenceError& e) {
            // Either code passes for any entry, so the test fixes that a query is refused, not for
            // which of the two reasons. An exception of another type is not caught here and fails
            // the test.
            EXPECT_TRUE(e.code() == mobile::errc::kBadQuery || e.code() == mobile::errc::kBadValue) << e.message();
        }
    }
    // A relationship is no column.
    EXPECT_THROW(mobile::QueryRunner::findWithQuery<SUP_TSTORDER>(db, Query().where(TestCriteria::isNull("ITEMs"))),
                 mobile::PersistenceError);
    // The package-level form answers none, which callers treat as a failure.
    EXPECT_FALSE(mobile::QueryRunner::executeQuery(db, Query().from("NOPE", "n").select("n.X")).has_value());
    // With no from(), this form has no class to supply the entity behind x, as findWithQuery has.
    EXPECT_FALSE(mobile::QueryRunner::executeQuery(db, Query().select("x.NAME")).has_value());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tst_1_0_measure"), 5);
}

// A join repeats a row for each match; distinct gives it once, in the list and in the count.
TEST_F(QueryTest, DistinctRemovesRowsAJoinRepeats) {
    deliverOrder(1, "O1", "ACME");
    deliverOrder(2, "O2", "Other");
    // Both items belong to O1 and none to O2, so the join gives O1 twice and leaves O2 out: the
    // size of 2 below is one order repeated, not two orders.
    for (std::int64_t k : {10, 11})
        deliver<SUP_TSTORDER_ITEM>(k, [](SUP_TSTORDER_ITEM& i) {
            i.setORDER_KEY("O1");
            i.setSKU("S");
        });
    Query q;
    q.from("ORDER", "o").join("ORDER_ITEM", "i", "o.ORDER_KEY", "i.ORDER_KEY").select("o.*");
    EXPECT_EQ(mobile::QueryRunner::findWithQuery<SUP_TSTORDER>(db, q).size(), 2u);
    // Changes q in place, so the list and the count that follow are both distinct.
    q.distinct();
    auto once = mobile::QueryRunner::findWithQuery<SUP_TSTORDER>(db, q);
    ASSERT_EQ(once.size(), 1u);
    EXPECT_EQ(once[0]->ORDER_KEY(), "O1");
    EXPECT_EQ(mobile::QueryRunner::getSize(db, SUP_TSTORDER::metaData(), q), 1);
}

// Keyset paging walks the query's whole order once, page after page, whatever the order: texts by either rule,
// decimals by value, descending terms, nulls, and ties broken by the key. A pending change shows on its page once.
TEST_F(QueryTest, KeysetPagesWalkTheOrderOnce) {
    // Two more rows called nube give three equal names with the fixture's own, so an order by name
    // has ties that the key must break.
    std::int64_t key = 10;
    for (const char* name : {"nube", "alba", "Alba", "nube"})
        deliver<SUP_TSTMEASURE>(key++, [&](SUP_TSTMEASURE& m) {
            m.setNAME(name);
            // The lambda holds key by reference and runs after key++ has taken effect, so it sees
            // the next number. Row 10 tests 11 and gets 9.5 and a COUNT_OPT of 2; row 11 tests 12
            // and gets 10 and null; rows 12 and 13 get 9.5 and 10, both with a COUNT_OPT of 2.
            m.setPRICE(mobile::Decimal::fromText(key % 2 ? "9.5" : "10"));
            m.setCOUNT_OPT(key % 3 ? std::optional<std::int32_t>(2) : std::nullopt);
            m.setDAY(*mobile::Date::parse("2024-01-01"));
        });
    auto keysOf = [&](const Query& q) {
        std::vector<std::int64_t> out;
        for (const auto& m : mobile::QueryRunner::findWithQuery<SUP_TSTMEASURE>(db, q)) out.push_back(m->keyValue().asLong());
        return out;
    };
    const auto desc = mobile::SortOrder::Descending;
    // With nine rows in the table, some terms tie heavily: COUNT_OPT is 2 in five rows and null in
    // three, so page borders fall inside a run of equal values. The last query has no term at all
    // and is ordered by the key alone.
    const std::vector<Query> orders = {
        Query().orderBy("NAME"),
        Query().orderBy("NAME", mobile::SortOrder::Ascending, mobile::TextRule::Literal),
        Query().orderBy("PRICE").orderBy("NAME", desc),
        Query().orderBy("PRICE", desc),
        Query().orderBy("COUNT_OPT"),
        Query().orderBy("COUNT_OPT", desc).orderBy("description"),
        Query().orderBy("description", desc).where(TestCriteria::notEqual("NAME", Value("Zeta"))),
        Query(),
    };
    for (const auto& order : orders) {
        Query first = order;
        first.keysetPaging().take(3);
        Query whole = order;
        whole.keysetPaging();
        std::vector<std::int64_t> walked;
        auto page = mobile::QueryRunner::findWithQuery<SUP_TSTMEASURE>(db, first);
        // Nine rows make pages of 3, 3 and 3, and an empty fourth ends the loop. The guard turns a
        // position that does not advance into a failed comparison instead of an endless loop.
        for (int guard = 0; !page.empty() && guard < 10; ++guard) {
            for (const auto& m : page) walked.push_back(m->keyValue().asLong());
            // The next page is built from first again, not from the previous page's query, with
            // the last row shown as its position. That row is read before the assignment replaces
            // the list holding it.
            page = mobile::QueryRunner::findWithQuery<SUP_TSTMEASURE>(db, mobile::QueryRunner::pageAfter(first, *page.back()));
        }
        // The pages joined must equal the unlimited keyset query, order included; that query must
        // have as many rows as the plain one, so paging neither adds nor loses any; and the set
        // check shows that no key comes twice.
        const auto all = keysOf(whole);
        EXPECT_EQ(walked, all);
        EXPECT_EQ(all.size(), keysOf(order).size());
        EXPECT_EQ(std::set<std::int64_t>(all.begin(), all.end()).size(), all.size());
    }
    // The key closes the order: equal names come in key order.
    EXPECT_EQ(keysOf(Query().orderBy("NAME").keysetPaging().where(TestCriteria::equal("NAME", Value("nube")))),
              (std::vector<std::int64_t>{2, 10, 13}));
    // The order has one term, but the position comes with an empty first list and a lone 1. It is
    // refused with an error instead of answering with some page.
    EXPECT_THROW(keysOf(Query().orderBy("NAME").after({}, {Value(std::int64_t{1})})), mobile::PersistenceError);
}

TEST_F(QueryTest, KeysetPagesShowAPendingChangeOnceWhereItNowSorts) {
    const char* names[] = {"Bar A", "Bar B", "Bar C", "Bar D", "Bar E"};
    for (std::int64_t k = 1; k <= 5; ++k)
        deliver<SUP_TSTHEAD>(k, [&](SUP_TSTHEAD& h) {
            h.setHEAD_KEY("H" + std::to_string(k));
            h.setNAME(std::string(names[k - 1]));
        });
    // Record 2 moves from second place to last while its delivered row still reads Bar B. It has
    // to leave the first page and turn up on the final one.
    auto moved = SUP_TSTHEAD::find(2);
    moved->setNAME(std::string("Bar Z"));
    moved->CHANGE_FRONT();
    Query first = Query().orderBy("NAME").keysetPaging().take(2);
    std::vector<std::string> walked;
    auto page = mobile::QueryRunner::findWithQuery<SUP_TSTHEAD>(db, first);
    // Pages of two give A and C, then D and E, then Z by itself; the fourth is empty and ends the
    // loop.
    while (!page.empty()) {
        for (const auto& h : page) walked.push_back(*h->NAME());
        page = mobile::QueryRunner::findWithQuery<SUP_TSTHEAD>(db, mobile::QueryRunner::pageAfter(first, *page.back()));
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"Bar A", "Bar C", "Bar D", "Bar E", "Bar Z"}));
}

// The initials of a list in letter sections: one group per first character in literal order (nulls first, the
// empty text apart), the test applied, a pending change counted once under its new initial, and an initial whose
// only row a pending change moved away gone.
TEST_F(QueryTest, InitialCountsGroupByFirstCharacterInLiteralOrder) {
    const std::optional<std::string> names[] = {"Bar A", "bodega", "Ábaco", "", std::nullopt, "Bar B", "Ñu", "Bar C", "Ôpera"};
    for (std::int64_t k = 1; k <= 9; ++k)
        deliver<SUP_TSTHEAD>(k, [&](SUP_TSTHEAD& h) {
            h.setHEAD_KEY("H" + std::to_string(k));
            h.setNAME(names[k - 1]);
        });
    // Record 6 goes from Bar B to Zeta, so B loses one and Z appears. Record 9 goes from Ôpera to
    // Bar D, so B gains one and Ô, left without a row, has to vanish.
    auto moved = SUP_TSTHEAD::find(6);
    moved->setNAME(std::string("Zeta"));
    moved->CHANGE_FRONT();
    auto gone = SUP_TSTHEAD::find(9);
    gone->setNAME(std::string("Bar D"));
    gone->CHANGE_FRONT();
    auto counts = [&](const Query& q) {
        std::vector<std::pair<std::string, std::int64_t>> out;
        // A null initial is written as <null> to keep it apart from the empty text, which forms a
        // group of its own.
        for (const auto& c : mobile::InitialCounts::read(db, SUP_TSTHEAD::metaData(), q, "NAME"))
            out.emplace_back(c.initial.value_or("<null>"), c.rows);
        return out;
    };
    using Counts = std::vector<std::pair<std::string, std::int64_t>>;
    // Bar A, Bar C and Bar D make the 3 under B. The counts add up to 9, the number of records, so
    // none is lost or counted twice. B and Z come before b by their bytes, and Á and Ñ are
    // separate groups although both begin with the byte C3.
    const Counts all{{"<null>", 1}, {"", 1}, {"B", 3}, {"Z", 1}, {"b", 1}, {"Á", 1}, {"Ñ", 1}};
    // Without a test the name index is walked; with one that every row passes, the rows are grouped: one answer.
    EXPECT_EQ(counts(Query()), all);
    EXPECT_EQ(counts(Query().where(TestCriteria::notNull("HEAD_KEY"))), all);
    // The match ignores case and accents but the groups do not, so bodega and Ábaco are counted
    // under b and Á. Record 6 no longer matches, although its delivered row still reads Bar B.
    EXPECT_EQ(counts(Query().where(TestCriteria::contains("NAME", "b"))), (Counts{{"B", 3}, {"b", 1}, {"Á", 1}}));
    // COUNT is a number and has no first character to group by, so it is refused.
    EXPECT_THROW(mobile::InitialCounts::read(db, SUP_TSTMEASURE::metaData(), Query(), "COUNT"), mobile::PersistenceError);
}
