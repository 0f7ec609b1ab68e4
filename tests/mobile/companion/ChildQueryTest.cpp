// A parent's child-list filters run the caller's query narrowed to the parent's children, on a copy:
// a query reused for another parent, or for the same one again, selects as it did the first time.
#include "companion/CompanionFixture.h"

using mobile::Query;
using mobile::TestCriteria;
using mobile::Value;

TEST_F(CompanionTest, FilterByLeavesTheCallersQueryAlone) {
    auto shop = [](const char* key) {
        auto s = SUP_QRYSHOP::getInstance();
        s->setSHOP_KEY(key);
        s->save();
        return s;
    };
    auto note = [](const std::shared_ptr<SUP_QRYSHOP>& parent, const char* kind) {
        auto n = SUP_QRYSHOP_NOTE::getInstance();
        n->setKIND(std::string(kind));
        n->setSHOP1(parent);
        n->save();
    };
    auto a = shop("A");
    auto b = shop("B");
    note(a, "X");
    note(a, "Y");
    note(a, "X");
    note(b, "X");

    Query q;
    q.where(TestCriteria::equal("KIND", Value("X")));
    const std::string before = q.testCriteria()->toString();
    EXPECT_EQ(a->getNOTEsFilterBy(q).size(), 2u);
    EXPECT_EQ(a->getNOTEsFilterBy(q).size(), 2u);        // the same query again
    EXPECT_EQ(b->getNOTEsFilterBy(q).size(), 1u);        // and for another parent
    EXPECT_EQ(a->getNOTEsFilterBy(q, 1, 1).size(), 2u);  // skip and take do not page the children
    EXPECT_EQ(a->getNOTEsSize(q), 2);
    EXPECT_EQ(q.testCriteria()->toString(), before);
    EXPECT_EQ(a->getNOTEsSize(Query()), 3);
    EXPECT_EQ(SUP_QRYSHOP_NOTE::getSize(q), 3);
}
