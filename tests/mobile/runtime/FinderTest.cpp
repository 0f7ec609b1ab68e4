// Finders: every generated finder runs, paging, one-object and result-set finders, key lookups with
// their traces, JSON lists, the text form, setters and generic accessors, and objects read from rows as a new
// object loaded from them.
#include "runtime/RuntimeFixture.h"

#include "SUP_TSTLogRecordImpl.h"
#include "SUP_TSTQUOTA_LOCAL.h"
#include "SUP_TSTSURVEY.h"
#include "SUP_TSTSURVEYRESPOND_SURVEYOperation.h"
#include "SUP_TSTSURVEY_QUESTION.h"
#include "mobile/core/HeapRetention.h"
#include "mobile/core/PersistenceError.h"
#include "mobile/query/QueryRunner.h"
#include "mobile/trace/Trace.h"

#include <sqlite3.h>

#include <sys/resource.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

class FinderTest : public RuntimeTest {
protected:
    void TearDown() override {
        mobile::Trace::shared().setLevel(0);
        mobile::Trace::shared().setEnabled(false);
        mobile::Trace::shared().clear();
        RuntimeTest::TearDown();
    }
    void colors() {
        const char* codes[][2] = {{"RD", "red"}, {"BL", "blue"}, {"GR", "green"}, {"BK", "black"}};
        std::int64_t key = 1;
        for (auto& c : codes)
            deliver<SUP_TSTCOLOR_CUST>(key++, [&](SUP_TSTCOLOR_CUST& x) {
                x.setCOLOR_COD(c[0]);
                x.setCOLOR_DESC(std::string(c[1]));
            });
    }
};

// Each finder the generator wrote runs against the schema, empty and filled.
TEST_F(FinderTest, EveryGeneratedFinderRuns) {
    const std::function<std::size_t()> finders[] = {
        [] { return SUP_TSTORDER::findAll().size(); },
        [] { return SUP_TSTORDER::findByPrimaryKey("K") ? 1u : 0u; },
        [] { return SUP_TSTORDER::findByCustomer(std::string("C")).size(); },
        [] { return SUP_TSTORDER_ITEM::findBySku("S").size(); },
        [] { return SUP_TSTORDER_ITEM::getITEMs_for_ORDER(std::int64_t{1}).size(); },
        [] { return SUP_TSTORDER_NOTE::getNOTEs_for_ORDER(std::int64_t{1}).size(); },
        [] { return SUP_TSTHEAD::findAll().size(); },
        [] { return SUP_TSTHEAD::findByFront(std::string("FA")).size(); },
        [] { return SUP_TSTHEAD::findAllOrderedByName().size(); },
        [] { return SUP_TSTHEAD::findWithOpenVisit().size(); },
        [] { return SUP_TSTVISIT::findAll().size(); },
        [] { return SUP_TSTCOLOR_CUST::findAllOrdered().size(); },
        [] { return SUP_TSTCOLOR_CUST::findMaxCode().size(); },
        [] { return SUP_TSTMEASURE::findByPrice(mobile::Decimal(1)).size(); },
        [] { return SUP_TSTSURVEY_QUESTION::getQUESTIONs_for_SURVEY(std::int64_t{1}).size(); },
        [] { return SUP_TSTQUOTA_LOCAL::findByQuota("Q").size(); },
        [] { return SUP_TSTSURVEYRESPOND_SURVEYOperation::findAll().size(); },
        [] { return SUP_TSTLogRecordImpl::findByEntity(std::string("ORDER"), std::string("1")).size(); },
        [] { return SUP_TSTOperationReplay::findReadyToFinish().size(); },
        [] { return SUP_TSTORDER::getPendingObjects().size(); },
    };
    for (const auto& f : finders) EXPECT_NO_THROW(f());
    colors();
    deliverOrder(500, "K");
    EXPECT_EQ(finders[0](), 1u);
    EXPECT_EQ(finders[1](), 1u);
    EXPECT_EQ(finders[11](), 4u);
}

TEST_F(FinderTest, PagingOrderAndOneObjectFinders) {
    colors();
    auto ordered = SUP_TSTCOLOR_CUST::findAllOrdered();
    ASSERT_EQ(ordered.size(), 4u);
    EXPECT_EQ(ordered[0]->COLOR_DESC(), "black");
    EXPECT_EQ(ordered[3]->COLOR_DESC(), "red");
    auto page = SUP_TSTCOLOR_CUST::findAllOrdered(1, 2);
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0]->COLOR_DESC(), "blue");
    EXPECT_EQ(page[1]->COLOR_DESC(), "green");
    EXPECT_EQ(SUP_TSTCOLOR_CUST::findAllOrdered(3, 10).size(), 1u);
    EXPECT_TRUE(SUP_TSTCOLOR_CUST::findAllOrdered(0, 0).empty());
    EXPECT_EQ(SUP_TSTCOLOR_CUST::findAll().size(), SUP_TSTCOLOR_CUST::findAll(0, 2147483647).size());
    EXPECT_EQ(SUP_TSTCOLOR_CUST::findByPrimaryKey("GR")->COLOR_DESC(), "green");
    EXPECT_FALSE(SUP_TSTCOLOR_CUST::findByPrimaryKey("ZZ"));
    // A declared column beyond the select list reads as null.
    auto rs = SUP_TSTCOLOR_CUST::findMaxCode();
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs.value(0, "MAX_COD").string(), "RD");
    EXPECT_TRUE(rs.value(0, "EXTRA").isNull());
}

TEST_F(FinderTest, KeyLookupsAndTheirTraces) {
    auto& trace = mobile::Trace::shared();
    trace.setEnabled(true);
    EXPECT_FALSE(SUP_TSTORDER::find(404));
    ASSERT_EQ(trace.requests().size(), 1u);
    EXPECT_EQ(trace.requests()[0].functionName, "find");
    EXPECT_EQ(trace.requests()[0].className, "SUP_TSTORDER");
    EXPECT_EQ(trace.requests()[0].group, "SyncGrpOrders");
    EXPECT_EQ(trace.requests()[0].context, "404");
    EXPECT_EQ(trace.requests()[0].count, 1);
    EXPECT_TRUE(trace.errors().empty());
    EXPECT_THROW(SUP_TSTORDER::load(404), mobile::ObjectNotFoundError);

    // A failing lookup is recorded and raised again.
    {
        std::lock_guard lock(db->dblock());
        db->writer().exec("DROP TABLE tst_1_0_order_os");
    }
    EXPECT_THROW(SUP_TSTORDER::find(1), mobile::PersistenceError);
    ASSERT_EQ(trace.errors().size(), 1u);
    EXPECT_EQ(trace.errors()[0].rfind("fail in SUP_TSTORDER--find: PersistenceError:no such table", 0), 0u) << trace.errors()[0];
}

TEST_F(FinderTest, FinderTracesCarryTheirParameters) {
    auto& trace = mobile::Trace::shared();
    trace.setLevel(1);
    SUP_TSTORDER::findAll();
    SUP_TSTORDER::findByCustomer(std::string("A;B"), 2, 3);
    SUP_TSTORDER::findByPrimaryKey("K");
    trace.setLevel(2);
    SUP_TSTORDER::findByCustomer(std::nullopt);
    auto r = trace.requests();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].context, "skip=0;take=2147483647");
    EXPECT_EQ(r[1].context, "A;B;skip=2;take=3");
    EXPECT_EQ(r[2].context, "K;");
    EXPECT_TRUE(r[3].detailed);
    EXPECT_EQ(r[3].parameters, "(null);skip=0;take=2147483647");
    EXPECT_EQ(r[3].sql.rfind("select  x.\"a\"", 0), 0u);
}

TEST_F(FinderTest, TextFormJsonListsAndSetters) {
    auto c = SUP_TSTCOLOR_CUST::getInstance();
    EXPECT_EQ(
        c->toString(),
        "\tCOLOR_CUST = \n\t    COLOR_COD = (null),\n\t    COLOR_DESC = (null),\n\t    surrogateKey = 0,\n\t    isNew = 1,\n"
        "        isDirty = 0,\n        isDeleted = 0,\n\t\n");
    c->setCOLOR_COD("RD");
    EXPECT_TRUE(c->isDirty());
    c->setSurrogateKey(9);
    c->save();
    EXPECT_FALSE(c->isNew());
    c->setCOLOR_COD("RD");  // an equal value leaves the object clean
    EXPECT_FALSE(c->isDirty());
    c->setSurrogateKey(10);  // a key marks it new
    EXPECT_TRUE(c->isNew());
    EXPECT_FALSE(c->isDirty());

    auto list = SUP_TSTCOLOR_CUST::toJSONList({c});
    EXPECT_EQ(list.dump(), R"([{"COLOR_COD":"RD","COLOR_DESC":null,"surrogateKey":10}])");
    auto back = SUP_TSTCOLOR_CUST::fromJSONList(list);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[0]->COLOR_COD(), "RD");
    EXPECT_FALSE(SUP_TSTCOLOR_CUST::fromJSONList(nullptr));
    EXPECT_EQ(SUP_TSTCOLOR_CUST::toJSONList({}).dump(), "[]");

    // A changeable object's JSON carries its pending-change letter and its metadata name.
    auto o = SUP_TSTORDER::getInstance();
    auto j = o->toJson();
    EXPECT_EQ(j["_op"], "C");
    EXPECT_EQ(j["?"], "ORDER");
    EXPECT_TRUE(j["cvpOperation"].is_null());
    EXPECT_FALSE(j.contains("ITEMs"));
}

TEST_F(FinderTest, GenericAccessorsById) {
    auto m = SUP_TSTMEASURE::getInstance();
    m->setAttributeString(310, "n");
    EXPECT_EQ(m->NAME(), "n");
    m->setAttributeNullableDecimal(319, mobile::Decimal::fromText("2.5"));
    EXPECT_EQ(m->PRICE_OPT()->toString(), "2.5");
    EXPECT_EQ(m->getAttributeChar(317), u'\0');
    EXPECT_THROW(m->getAttributeLong(310), mobile::UnrecognizedRequestError);      // wrong family
    EXPECT_THROW(m->getAttributeString(99999), mobile::UnrecognizedRequestError);  // unknown id
    auto o = deliverOrder(500, "K");
    EXPECT_EQ(o->getAttributeLong(105), 500);
    EXPECT_FALSE(o->getAttributeBoolean(20001));  // the system attributes by their fixed ids
    o->SET_STATUS("S", std::nullopt);
    EXPECT_TRUE(o->getAttributeJson(190).is_null());  // the operation header never travels as JSON
    EXPECT_EQ(o->getAttributeJson(20002), "U");
    auto items = o->getAttributeObject(106, false);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(items));  // not loaded without the load flag
    EXPECT_TRUE(std::holds_alternative<mobile::EntityList>(o->getAttributeObject(106, true)));
}

TEST_F(FinderTest, CompositeKeysAndDeviceOnlyRows) {
    auto q = SUP_TSTQUOTA_LOCAL::getInstance();
    q->setQUOTA_ID("Q1");
    q->setPARTNER("P1");
    q->setUSED(mobile::Decimal(4));
    q->save();
    auto key = q->_pk();
    EXPECT_EQ(key->QUOTA_ID(), "Q1");
    auto found = SUP_TSTQUOTA_LOCAL::find(*key);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->USED()->toString(), "4");
    found->setUSED(mobile::Decimal(5));
    found->save();
    EXPECT_EQ(SUP_TSTQUOTA_LOCAL::load(*key)->USED()->toString(), "5");
    found->delete_();
    EXPECT_FALSE(SUP_TSTQUOTA_LOCAL::find(*key));
}

TEST_F(FinderTest, LocalParentsAndOperationClasses) {
    auto survey = deliver<SUP_TSTSURVEY>(1, [](SUP_TSTSURVEY& s) { s.setID_SURVEY("S1"); });
    deliver<SUP_TSTSURVEY_QUESTION>(2, [](SUP_TSTSURVEY_QUESTION& q) {
        q.setID_QU("001");
        q.setSURVEY1FK(std::int64_t{1});
    });
    auto questions = survey->QUESTIONs();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0]->SURVEY1(), survey);

    // The program fills the operation's parameters, creates it and submits it.
    auto op = SUP_TSTSURVEYRESPOND_SURVEYOperation::getInstance();
    op->setIM_ID_SURVEY("S1");
    auto line = SUP_TSTANSWER_LINE::getInstance();
    line->setID_QU("001");
    line->setRESP(std::string("X"));
    op->setIM_LINES({line});
    op->create();
    op->submitPending();
    EXPECT_GE(op->id_(), 1000);  // from the server key generator
    auto stored = SUP_TSTSURVEYRESPOND_SURVEYOperation::find(op->id_());
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->IM_LINES().size(), 1u);
    EXPECT_EQ(stored->IM_LINES()[0]->RESP(), "X");
    EXPECT_TRUE(stored->isSubmitted());
}

TEST_F(FinderTest, HandWrittenPartialsJoinTheGeneratedClass) {
    auto o = deliverOrder(500, "K7", "ACME");
    EXPECT_EQ(o->summary(), "K7 ACME -");
}

TEST_F(FinderTest, GenericAccessByNameAndLargeObjects) {
    auto m = SUP_TSTMEASURE::getInstance();
    m->setAttributeValue("PRICE", mobile::Value("3.25"));  // converted to the attribute's type
    EXPECT_EQ(m->PRICE().toString(), "3.25");
    EXPECT_EQ(m->getAttributeValue("PRICE").kind(), mobile::ValueKind::Decimal);
    m->setAttributeValue(312, mobile::Value(std::int64_t{9}));
    EXPECT_EQ(m->COUNT(), 9);
    EXPECT_THROW(m->setAttributeValue("PRICE", mobile::Value("abc")), mobile::PersistenceError);
    EXPECT_THROW(m->getAttributeValue("NOPE"), mobile::UnrecognizedRequestError);

    auto o = deliverOrder(500, "K");
    o->SET_STATUS("S", std::nullopt);
    EXPECT_EQ(o->getAttributeLargeObject(190, false), nullptr);  // the flag clear: nothing, though there is a text
    auto* header = o->getAttributeLargeObject(190, true);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->table(), "tst_1_0_order");
    EXPECT_EQ(header->column(), "cvp_operation_header");
    EXPECT_EQ(header->attributeName(), "cvpOperation");
    EXPECT_FALSE(header->isNull());
    o->setAttributeLargeObject(190);  // drops the holder; the column still has the text
    EXPECT_EQ(o->getLastOperation(), "SET_STATUS");
    EXPECT_THROW(o->getAttributeLargeObject(100, true), mobile::UnrecognizedRequestError);
}

// The objects of a list share blocks of memory, yet each lives and dies on its own: one kept after its list is
// gone stays whole and usable (its children find it as their parent), the others die with their last
// reference even though kept ones share their block.
TEST_F(FinderTest, ObjectsOfAListLiveOnTheirOwn) {
    const int orders = 300;  // several blocks
    for (std::int64_t k = 1; k <= orders; ++k) deliverOrder(k, "K" + std::to_string(k), "C" + std::to_string(k));
    deliver<SUP_TSTORDER_ITEM>(1000, [](SUP_TSTORDER_ITEM& i) {
        i.setORDER_KEY("K150");
        i.setSKU("S1");
        i.setORDER1FK(std::int64_t{150});
    });
    std::vector<std::shared_ptr<SUP_TSTORDER>> kept;
    std::vector<std::weak_ptr<SUP_TSTORDER>> released;
    {
        auto all = SUP_TSTORDER::findAll();
        ASSERT_EQ(all.size(), static_cast<std::size_t>(orders));
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (i % 75 == 0 || all[i]->surrogateKey() == 150)
                kept.push_back(all[i]);
            else
                released.push_back(all[i]);
        }
    }
    for (const auto& w : released) EXPECT_TRUE(w.expired());
    ASSERT_GE(kept.size(), 5u);
    for (const auto& o : kept) {
        EXPECT_EQ(o->ORDER_KEY(), "K" + std::to_string(o->surrogateKey()));
        EXPECT_EQ(o->CUSTOMER(), "C" + std::to_string(o->surrogateKey()));
    }

    auto& changed = kept.front();
    changed->setCUSTOMER(std::string("NEW"));
    changed->save();
    EXPECT_EQ(SUP_TSTORDER::findByPrimaryKey(changed->ORDER_KEY())->CUSTOMER(), "NEW");

    auto parent = *std::find_if(kept.begin(), kept.end(), [](const auto& o) { return o->surrogateKey() == 150; });
    auto items = parent->ITEMs();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->ORDER1(), parent);
}

// A stored text that is no value of its column's type stops the list read with the bad-value error, wherever the
// row falls among the list's blocks (the objects made before it are freed with their blocks), and the next read,
// the text mended, finds every row.
TEST_F(FinderTest, ABadStoredTextStopsTheListWithTheBadValueError) {
    const int orders = 300;  // several blocks
    for (std::int64_t k = 1; k <= orders; ++k) deliverOrder(k, "K" + std::to_string(k));
    const auto& meta = SUP_TSTORDER::metaData();
    const std::string& keyColumn = meta.attribute("surrogateKey")->column();
    const struct {
        const char* attribute;
        const char* text;
        std::int64_t row;
    } cases[] = {{"AMOUNT", "12,5", 1},
                 {"AMOUNT", "1e40", 150},
                 {"AMOUNT", "doce", orders},
                 {"DUE", "2024-02-30", 150},
                 {"DUE", "ayer", orders}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + " " + c.text + " at row " + std::to_string(c.row));
        const std::string set = "UPDATE " + meta.table() + " SET " + meta.attribute(c.attribute)->column() + " = ";
        const std::string where = " WHERE " + keyColumn + " = " + std::to_string(c.row);
        auto write = [&](const std::string& value) {
            std::lock_guard lock(db->dblock());
            db->writer().exec(set + value + where);
        };
        write("'" + std::string(c.text) + "'");
        try {
            SUP_TSTORDER::findAll();
            ADD_FAILURE() << "the list was read";
        } catch (const mobile::PersistenceError& e) {
            EXPECT_EQ(e.code(), mobile::errc::kBadValue) << e.message();
        }
        write("NULL");
        EXPECT_EQ(SUP_TSTORDER::findAll().size(), static_cast<std::size_t>(orders));
    }
}

// A list is freed whole; the next one of its size reuses its memory instead of having every page mapped in again
// (the allocator would otherwise hand the freed top of the heap back to the system, once it is larger than a
// threshold that it raises by itself up to 64 MiB). A database turns the keeping on.
TEST_F(FinderTest, MemoryOfAFreedListStaysMapped) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator keeps memory by its own rules";
#endif
    ASSERT_TRUE(mobile::HeapRetention::kept());
    constexpr std::size_t blocks = 80 * 1024, bytes = 1024;  // 80 MiB in small allocations, as a list's objects
    auto faults = [] {
        rusage u{};
        getrusage(RUSAGE_THREAD, &u);
        return u.ru_minflt + u.ru_majflt;
    };
    std::vector<std::unique_ptr<char[]>> list(blocks);
    auto fill = [&] {
        for (auto& b : list) {
            b = std::make_unique<char[]>(bytes);
            b[0] = b[bytes - 1] = 1;
        }
    };
    fill();
    for (auto& b : list) b.reset();
    const long before = faults();
    fill();
    const long again = faults() - before;
    for (auto& b : list) b.reset();
    EXPECT_LT(again, static_cast<long>(blocks * bytes / 4096 / 20)) << again << " pages mapped in again";
}

// An object read from a row holds what a new object of its class holds once the row is loaded into it: the row's
// values where the row carries them, the class's initial values elsewhere (relationship flags, large texts the
// object leaves in the database), on each road a row takes into an object: typed lists, key look-ups, the
// generic factory of every class with rows.
TEST_F(FinderTest, AnObjectReadFromARowHoldsWhatANewOneLoadedFromItHolds) {
    deliverOrder(1, "K1", "C1");
    deliverOrder(2, "K2", "C2")->SET_STATUS("S", std::nullopt);  // a pending change: large texts in the row
    deliver<SUP_TSTORDER_ITEM>(3, [](SUP_TSTORDER_ITEM& i) {
        i.setORDER_KEY("K1");
        i.setSKU("S1");
        i.setORDER1FK(std::int64_t{1});
    });
    colors();
    auto same = [](const mobile::LocalEntity& read, const mobile::LocalEntity& loaded) {
        SCOPED_TRACE(loaded.metaData().name() + " " + loaded.keyText());
        for (const auto& a : loaded.metaData().attributes())
            EXPECT_EQ(read.valueAt(a.index()), loaded.valueAt(a.index())) << a.name();
        EXPECT_EQ(std::make_tuple(read.isNew(), read.isDirty(), read.isDeleted()),
                  std::make_tuple(loaded.isNew(), loaded.isDirty(), loaded.isDeleted()));
    };

    // The visible objects as a new one loaded from each row makes them, by class and key.
    std::map<std::string, std::shared_ptr<mobile::LocalEntity>> loaded;
    std::set<std::string> classesRead;
    for (const auto& entry : db->package().classes()) {
        const mobile::EntityMetaData* meta = entry.entity();
        if (!meta || !entry.registered || meta->table().empty()) continue;
        const auto make = mobile::Finder::factoryFor(db, entry.name);
        const auto& sql = meta->sql();
        mobile::Finder::run(*db, "select " + sql.selectText + (sql.visibility.empty() ? "" : " where " + sql.visibility), {}, 0,
                            mobile::Finder::kAll, [&](const mobile::Statement& row) {
                                auto fresh = make();
                                fresh->loadRow(row);
                                same(*make.read(row), *fresh);
                                loaded[entry.name + " " + fresh->keyText()] = fresh;
                                classesRead.insert(entry.name);
                            });
    }
    EXPECT_EQ(classesRead, (std::set<std::string>{"ORDER", "ORDER_ITEM", "COLOR_CUST", "KeyGenerator"}));

    auto expectLoaded = [&](const auto& objects) {
        ASSERT_FALSE(objects.empty());
        for (const auto& o : objects) {
            const auto it = loaded.find(o->metaData().name() + " " + o->keyText());
            ASSERT_NE(it, loaded.end()) << o->keyText();
            same(*o, *it->second);
        }
    };
    expectLoaded(SUP_TSTORDER::findAll());
    expectLoaded(SUP_TSTORDER_ITEM::findBySku("S1"));
    expectLoaded(SUP_TSTCOLOR_CUST::findAllOrdered());
    expectLoaded(std::vector{SUP_TSTORDER::find(std::int64_t{2}), SUP_TSTORDER::findByPrimaryKey("K1")});
    expectLoaded(std::vector{SUP_TSTORDER::load(std::int64_t{1})});
}

// A read repeated with other values runs the statement compiled the first time: new values (a page further on,
// another key) neither compile it again nor add a statement of their own to the connection.
TEST_F(FinderTest, ARepeatedReadIsCompiledOnce) {
    colors();
    for (std::int64_t k = 1; k <= 6; ++k) deliverOrder(k, "K" + std::to_string(k));
    auto stale = SUP_TSTORDER::findAll();
    ASSERT_EQ(stale.size(), 6u);
    struct Compiled {
        int statements = 0, recompiled = 0;
    };
    auto compiled = [&] {
        Compiled out;
        sqlite3* reader = db->reader().handle();
        for (sqlite3_stmt* s = sqlite3_next_stmt(reader, nullptr); s; s = sqlite3_next_stmt(reader, s)) {
            ++out.statements;
            out.recompiled += sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0);
        }
        return out;
    };
    const struct {
        const char* read;
        std::function<std::size_t(int)> run;  // the n-th call, with values of its own
    } cases[] = {
        {"refresh", [&](int n) { return (stale[static_cast<std::size_t>(n % 6)]->refresh(), std::size_t{1}); }},
        {"find", [](int n) { return SUP_TSTORDER::find(n % 6 + 1) ? std::size_t{1} : 0; }},
        {"findByPrimaryKey", [](int n) { return SUP_TSTCOLOR_CUST::findByPrimaryKey(n % 2 ? "RD" : "BL") ? std::size_t{1} : 0; }},
        {"a finder's pages", [](int n) { return SUP_TSTCOLOR_CUST::findAllOrdered(n % 3, 1 + n % 2).size(); }},
        {"a query's pages",
         [&](int n) {
             return mobile::QueryRunner::findWithQuery<SUP_TSTORDER>(db, mobile::Query().skip(n % 4).take(1 + n % 3)).size();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        ASSERT_EQ(c.run(0), 1u);
        const Compiled first = compiled();
        for (int n = 1; n <= 6; ++n) ASSERT_GT(c.run(n), 0u);
        const Compiled after = compiled();
        EXPECT_EQ(after.statements, first.statements);
        EXPECT_EQ(after.recompiled, first.recompiled);
    }
}

// A list of a few MiB, more than SQLite keeps by default, read a second time: the read connection finds every page
// in its cache, as the writer would, instead of reading and decrypting them all again.
TEST_F(FinderTest, AListReadAgainComesFromTheReadersCache) {
    const int notes = 15000;  // about 4 MiB of pages
    {
        mobile::DeliveredRows rows(db, SUP_TSTORDER_NOTE::metaData());
        for (int k = 1; k <= notes; ++k) {
            auto n = SUP_TSTORDER_NOTE::getInstance();
            n->setSurrogateKey(k);
            n->setTEXT(std::string(200, static_cast<char>('a' + k % 26)));
            rows.upsert(*n);
        }
        rows.commit();
    }
    auto misses = [&] {
        int current = 0, highest = 0;
        sqlite3_db_status(db->reader().handle(), SQLITE_DBSTATUS_CACHE_MISS, &current, &highest, 0);
        return current;
    };
    ASSERT_EQ(SUP_TSTORDER_NOTE::findAll().size(), static_cast<std::size_t>(notes));
    const int first = misses();
    ASSERT_GT(first, 500);  // the first read did read the pages
    ASSERT_EQ(SUP_TSTORDER_NOTE::findAll().size(), static_cast<std::size_t>(notes));
    EXPECT_EQ(misses() - first, 0);
}
