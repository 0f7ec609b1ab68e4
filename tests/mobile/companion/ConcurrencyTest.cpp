// Finders and writes at the same time: one thread changes rows, subscriptions and synchronization
// parameters while others run query objects, counts, joins and the companions' look-ups. Readers
// never see an object twice (its pending version and its delivered row), never block on the writer,
// and the handed-out synchronization parameters are one object for every thread. Meant to run under
// ThreadSanitizer as well (MIRVODA_SANITIZE=thread).
#include "companion/CompanionFixture.h"

#include "mobile/companion/CompanionRows.h"
#include "mobile/entity/DeliveredRows.h"
#include "mobile/query/QueryRunner.h"

#include <atomic>
#include <set>
#include <thread>

using mobile::Query;
using mobile::TestCriteria;
using mobile::Value;

TEST_F(CompanionTest, FindersRunWhileAnotherThreadWrites) {
    constexpr int kDelivered = 40;
    constexpr int kRounds = 60;
    {
        mobile::DeliveredRows rows(db, SUP_QRYSHOP::metaData());
        for (int i = 1; i <= kDelivered; ++i) {
            auto s = SUP_QRYSHOP::getInstance();
            s->setSurrogateKey(i);
            s->setSHOP_KEY("S" + std::to_string(i));
            s->setNAME(std::string(i % 2 ? "Bar Ñandú " : "Café ") + std::to_string(i));
            rows.upsert(*s);
        }
        rows.commit();
    }
    std::atomic<bool> writing{true};
    std::atomic<int> failures{0};
    std::shared_ptr<SUP_QRYSHOPSynchronizationParameters> handedOut[4];

    std::thread writer([&] {
        mobile::DatabaseScope scope(db);
        try {
            for (int r = 0; r < kRounds; ++r) {
                auto s = SUP_QRYSHOP::find(1 + r % kDelivered);
                s->setNAME(std::string("Bar cambiado ") + std::to_string(r));
                s->save();  // a pending update beside the delivered row
                auto fresh = SUP_QRYSHOP::getInstance();
                fresh->setSHOP_KEY("N" + std::to_string(r));
                fresh->setNAME(std::string("Nuevo ñ ") + std::to_string(r));
                fresh->save();
                auto sub = SUP_QRYSHOPSubscription::getInstance();
                sub->setPUserId("V" + std::to_string(r % 5));
                SUP_QRYSHOP::addSubscription(sub);
                auto p = SUP_QRYSHOP::getSynchronizationParameters();
                p->setPUserId("U" + std::to_string(r % 3));
                p->save();
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << "writer: " << e.what();
        }
        writing = false;
    });

    auto reader = [&](int n) {
        mobile::DatabaseScope scope(db);
        handedOut[n] = SUP_QRYSHOP::getSynchronizationParameters();
        Query bars;
        bars.where(TestCriteria::match("NAME", "bar or ñ")).orderBy("NAME");
        Query join;
        join.from("SHOP", "s").join("SHOP_NOTE", "n", "s.surrogateKey", "n.SHOP1FK").select("s.SHOP_KEY");
        try {
            do {
                std::set<std::int64_t> keys;
                for (const auto& s : SUP_QRYSHOP::findWithQuery(bars))
                    if (!keys.insert(s->surrogateKey()).second) ++failures;  // a row seen twice
                const auto all = SUP_QRYSHOP::findAll();
                std::set<std::int64_t> every;
                for (const auto& s : all) every.insert(s->surrogateKey());
                if (every.size() != all.size() || all.size() < static_cast<std::size_t>(kDelivered)) ++failures;
                if (SUP_QRYSHOP::getSize(Query()) < kDelivered) ++failures;
                if (!SUP_QRYQRYDB::executeQuery(join)) ++failures;
                SUP_QRYSHOP::getSubscriptions();
                SUP_QRYSHOP_pull_pq::findSub(std::string("REP01"), std::string("V1"));
                mobile::CompanionRows::pullQueryRows(db);
                db->personalizationKey("PK_USERID");
            } while (writing);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "reader: " << e.what();
        }
    };
    std::vector<std::thread> readers;
    for (int n = 0; n < 4; ++n) readers.emplace_back(reader, n);
    writer.join();
    for (auto& t : readers) t.join();

    EXPECT_EQ(failures.load(), 0);
    for (const auto& h : handedOut) EXPECT_EQ(h, handedOut[0]);
    EXPECT_EQ(static_cast<int>(SUP_QRYSHOP::findAll().size()), kDelivered + kRounds);
    EXPECT_EQ(SUP_QRYSHOP::getSubscriptions().size(), 6u);  // V0..V4 and the parameters' value
}
