// Finders against a small data set of two points of sale: filters, order, absent parameters,
// paging, and which version of a row the finders show while it has a pending change.
#include "PdvFixture.h"

#include <algorithm>
#include <functional>

namespace {
namespace FILE_LOCAL {

// Point of sale kA is stored under surrogate key 500 and kB under 600. The expectations further
// down name rows by surrogate key, while most finders are called with these texts.
const std::string kA = "0001000123";
const std::string kB = "0001000999";

// Keeps the order in which the finder returned the rows, so a case with a fixed order can compare
// the sequence as it stands.
template <class List>
std::vector<std::int64_t> keysOf(const List& list) {
    std::vector<std::int64_t> out;
    for (const auto& o : list) out.push_back(o->surrogateKey());
    return out;
}

// Gives a single-object finder the same result shape as a list finder: a null pointer, meaning
// nothing was found, becomes an empty vector and compares equal to {}.
template <class T>
std::vector<std::int64_t> keyOf(const std::shared_ptr<T>& o) {
    return o ? std::vector<std::int64_t>{o->surrogateKey()} : std::vector<std::int64_t>{};
}

// The rows are chosen to overlap between the two points of sale, so a finder that drops one of its
// filters returns a row too many and fails its case. Adding a row here can change the expected
// keys and sizes in the tests below.
class FinderTest : public PdvTest {
protected:
    void SetUp() override {
        PdvTest::SetUp();
        a = deliverRoot(500, kA);
        b = deliverRoot(600, kB);
        auto comment = [&](std::int64_t key, const SUP_MIRVOPDV& root, const char* ind, const char* text) {
            deliverChild<SUP_MIRVOPDV_COMMENT>(key, root, [&](SUP_MIRVOPDV_COMMENT& c) {
                c.setBP_NUMBER(root.PDV_KEY());
                c.setIND(ind);
                c.setTEXT(std::string(text));
            });
        };
        // The "01" line has the lower key and is delivered first. Sorting by IND must therefore
        // give 602, 601, which neither key order nor delivery order would produce.
        comment(601, *a, "01", "y cierra los lunes");
        comment(602, *a, "00", "Terraza grande");
        comment(603, *b, "00", "Otro");
        auto contact = [&](std::int64_t key, const SUP_MIRVOPDV& root, const char* number) {
            deliverChild<SUP_MIRVOPDV_CONTACT_PERSON>(key, root, [&](SUP_MIRVOPDV_CONTACT_PERSON& c) {
                c.setBP_NUMBER(root.PDV_KEY());
                c.setCP_NUMBER(number);
            });
        };
        // Contact number 0000000001 exists under both points of sale and 0000000002 only under kA.
        // Looking up 0000000001 with kB must give 613, and 0000000002 with kB must give nothing.
        contact(611, *a, "0000000001");
        contact(612, *a, "0000000002");
        contact(613, *b, "0000000001");
        auto origin = [&](std::int64_t key, const SUP_MIRVOPDV& root, const char* clid, const char* id) {
            deliverChild<SUP_MIRVOORIGINS>(key, root, [&](SUP_MIRVOORIGINS& o) {
                o.setPDV_KEY(root.PDV_KEY());
                o.setCLID(clid);
                o.setBP_ID(id);
            });
        };
        // Code 12345 occurs under both roots, so the search by BP_ID must return 621 and 623. For
        // kA, "ZDOR" and "99" both occur but on different rows, so asking for them together must
        // find nothing.
        origin(621, *a, "ZDOR", "12345");
        origin(622, *a, "ZSAP", "99");
        origin(623, *b, "ZSAP", "12345");
        // Takes the foreign key apart from the business partner number, and as an optional, so
        // that a row can have the two disagree or have no root at all.
        auto address = [&](std::int64_t key, std::optional<std::int64_t> fk, const std::string& bp) {
            deliver<SUP_MIRVOPDV_ADDRESS>(key, [&](SUP_MIRVOPDV_ADDRESS& x) {
                x.setPDV1FK(fk);
                x.setBP_NUMBER(bp);
                x.setADDRNUMBER(std::to_string(key));
            });
        };
        // With these four rows the two address finders give different answers: by number 631, 632
        // and 634, by foreign key 631, 632 and 633.
        address(631, 500, kA);
        address(632, 500, kA);
        address(633, 500, "0009999999");  // linked to A, another business partner's number
        address(634, std::nullopt, kA);   // A's number, linked to no root
        deliverChild<SUP_MIRVOOTHER_DATA>(641, *a, [](SUP_MIRVOOTHER_DATA& o) { o.setPDV_KEY(kA); });
        deliverChild<SUP_MIRVOOTHER_DATA>(642, *b, [](SUP_MIRVOOTHER_DATA& o) { o.setPDV_KEY(kB); });
        // Requestor and status are delivered for kA alone; kB serves as the case where the finder
        // has no row to return.
        deliverChild<SUP_MIRVOREQUESTOR>(651, *a, [](SUP_MIRVOREQUESTOR& r) { r.setPDV_KEY(kA); });
        deliverChild<SUP_MIRVOSTATUS>(661, *a, [](SUP_MIRVOSTATUS& s) { s.setPDV_KEY(kA); });
        deliverChild<SUP_MIRVOPDV_RESELLER>(671, *a, [](SUP_MIRVOPDV_RESELLER& r) {
            r.setPDV_KEY(kA);
            r.setRESELLER_COD("D1");
        });
        deliverChild<SUP_MIRVOPDV_RESELLER>(672, *a, [](SUP_MIRVOPDV_RESELLER& r) {
            r.setPDV_KEY(kA);
            r.setRESELLER_COD("D2");
        });
    }

    // Kept as shared pointers because the tests link further changes to the same root object
    // through setPDV1.
    std::shared_ptr<SUP_MIRVOPDV> a, b;
};

TEST_F(FinderTest, FiltersOrderAndPaging) {
    struct Case {
        const char* what;
        // Deferred as a function so that the finder runs inside the loop, under the trace that
        // names its case, and not while the table is being built.
        std::function<std::vector<std::int64_t>()> run;
        std::vector<std::int64_t> expected;
        bool ordered;  // the finder fixes the order; otherwise compared as a set
    };
    // An absent foreign key must match no rows, rather than switch the filter off and return every
    // comment.
    const std::optional<std::int64_t> none;
    // The paging arguments are rows to skip, then the most rows to return. With two roots,
    // findAll(1, 5) skips one and returns the one left; for the comment lines sorted as 602, 601,
    // the arguments 1, 1 leave 601.
    const Case cases[] = {
        {"roots", [] { return keysOf(SUP_MIRVOPDV::findAll()); }, {500, 600}, false},
        // Paging without an order: how many, not which.
        {"roots paged (count)",
         [] { return std::vector<std::int64_t>{std::int64_t(SUP_MIRVOPDV::findAll(1, 5).size())}; },
         {1},
         true},
        {"root by key", [] { return keyOf(SUP_MIRVOPDV::findByPrimaryKey(kB)); }, {600}, true},
        {"root of an unknown key", [] { return keyOf(SUP_MIRVOPDV::findByPrimaryKey("0000000000")); }, {}, true},
        {"comment lines by IND", [] { return keysOf(SUP_MIRVOPDV_COMMENT::findByBP_NUMBER(kA)); }, {602, 601}, true},
        {"comment lines paged", [] { return keysOf(SUP_MIRVOPDV_COMMENT::findByBP_NUMBER(kA, 1, 1)); }, {601}, true},
        {"comment lines of a root", [] { return keysOf(SUP_MIRVOPDV_COMMENT::getPDVCOMMENTs_for_PDV(500)); }, {601, 602}, false},
        {"children of no root", [&] { return keysOf(SUP_MIRVOPDV_COMMENT::getPDVCOMMENTs_for_PDV(none)); }, {}, true},
        {"contacts of a point of sale",
         [] { return keysOf(SUP_MIRVOPDV_CONTACT_PERSON::findByBP_NUMBER(kA)); },
         {611, 612},
         false},
        {"contact by both keys",
         [] { return keyOf(SUP_MIRVOPDV_CONTACT_PERSON::findByPrimaryKey("0000000001", kB)); },
         {613},
         true},
        {"contact number of another point of sale",
         [] { return keyOf(SUP_MIRVOPDV_CONTACT_PERSON::findByPrimaryKey("0000000002", kB)); },
         {},
         true},
        {"in-house origins", [] { return keysOf(SUP_MIRVOORIGINS::findByPDV_KEY_CLID(kA, "ZDOR")); }, {621}, true},
        {"no in-house origin: an empty list", [] { return keysOf(SUP_MIRVOORIGINS::findByPDV_KEY_CLID(kB, "ZDOR")); }, {}, true},
        {"origins by customer code", [] { return keysOf(SUP_MIRVOORIGINS::findByBP_ID("12345")); }, {621, 623}, false},
        {"origins of a point of sale", [] { return keysOf(SUP_MIRVOORIGINS::findByPDV_KEY(kA)); }, {621, 622}, false},
        {"origin by its three keys", [] { return keyOf(SUP_MIRVOORIGINS::findByPrimaryKey(kA, "ZSAP", "99")); }, {622}, true},
        {"origin keys that do not meet", [] { return keyOf(SUP_MIRVOORIGINS::findByPrimaryKey(kA, "ZDOR", "99")); }, {}, true},
        {"addresses by business partner",
         [] { return keysOf(SUP_MIRVOPDV_ADDRESS::findByBP_NUMBER(kA)); },
         {631, 632, 634},
         false},
        {"addresses by foreign key",
         [] { return keysOf(SUP_MIRVOPDV_ADDRESS::getPDVADDRESSs_for_PDV(500)); },
         {631, 632, 633},
         false},
        {"other data by key", [] { return keyOf(SUP_MIRVOOTHER_DATA::findByPrimaryKey(kB)); }, {642}, true},
        {"other data of an unknown key", [] { return keyOf(SUP_MIRVOOTHER_DATA::findByPrimaryKey("x")); }, {}, true},
        {"requestor", [] { return keyOf(SUP_MIRVOREQUESTOR::findByPrimaryKey(kA)); }, {651}, true},
        {"no requestor", [] { return keyOf(SUP_MIRVOREQUESTOR::findByPrimaryKey(kB)); }, {}, true},
        {"status", [] { return keyOf(SUP_MIRVOSTATUS::findByPrimaryKey(kA)); }, {661}, true},
        {"no status rows of a root", [] { return keysOf(SUP_MIRVOSTATUS::getSTATUSs_for_PDV(600)); }, {}, true},
        {"distributors of a root", [] { return keysOf(SUP_MIRVOPDV_RESELLER::getPDVRESELLERs_for_PDV(500)); }, {671, 672}, false},
        {"distributors paged (count)",
         [] { return std::vector<std::int64_t>{std::int64_t(SUP_MIRVOPDV_RESELLER::getPDVRESELLERs_for_PDV(500, 1, 9).size())}; },
         {1},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto got = c.run();
        // Copied because the table is const and the sort below works in place.
        auto expected = c.expected;
        // Both sides are sorted, so the comparison ignores order but still counts duplicates: a
        // row returned twice fails the case.
        if (!c.ordered) {
            std::sort(got.begin(), got.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(got, expected);
    }
}

// A row with a pending change is shown once, as its pending version; its delivered state stays
// readable through getDownloadState. A request row is visible beside delivered rows.
TEST_F(FinderTest, PendingVersionsReplaceTheirDeliveredRows) {
    auto other = SUP_MIRVOOTHER_DATA::findByPrimaryKey(kA);
    other->setREST_DAY(std::string("Domingo"));
    other->setPDV1(a);
    other->UPDATE_PDV_OTHER_DATA();

    // Read again through the finder, so the checks look at what was stored and not at the object
    // edited above.
    auto shown = SUP_MIRVOOTHER_DATA::findByPrimaryKey(kA);
    EXPECT_EQ(shown->REST_DAY(), "Domingo");
    EXPECT_TRUE(shown->isUpdated());
    // The two rows are the pending version of 641 and the delivered 642. A size of three would
    // mean that 641 appears in both versions.
    EXPECT_EQ(SUP_MIRVOOTHER_DATA::findAll().size(), 2u);
    EXPECT_EQ(a->OTHERDATA().size(), 1u);
    ASSERT_TRUE(shown->getDownloadState());
    // Row 641 was delivered without a REST_DAY, so its delivered state must still have none
    // although the pending version says "Domingo".
    EXPECT_FALSE(shown->getDownloadState()->REST_DAY());

    // A new delivery of the row while the change waits does not replace what the user sees.
    deliverChild<SUP_MIRVOOTHER_DATA>(641, *a, [](SUP_MIRVOOTHER_DATA& o) {
        o.setPDV_KEY(kA);
        o.setREST_DAY(std::string("Sábado"));
    });
    EXPECT_EQ(SUP_MIRVOOTHER_DATA::findByPrimaryKey(kA)->REST_DAY(), "Domingo");

    // A request row shows among the delivered lines of its point of sale (the callers skip it).
    auto request = SUP_MIRVOPDV_COMMENT::getInstance();
    // IND is left unset on purpose; the row is stored with the empty text, which decides its place
    // in the sorted list.
    request->setBP_NUMBER(kA);
    request->setPDV1(a);
    request->LOAD_PDV_COMMENTS();
    auto lines = SUP_MIRVOPDV_COMMENT::findByBP_NUMBER(kA);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->IND(), "");  // the empty IND sorts first
    EXPECT_TRUE(lines[0]->isCreated());

    // Cancelling the change shows the delivered row again, with its newest delivered values.
    shown->cancelPending();
    // The value comes from the second delivery, not from the first, which had no REST_DAY. A
    // delivery that arrives during a pending change must therefore be kept, even though it is not
    // shown.
    EXPECT_EQ(SUP_MIRVOOTHER_DATA::findByPrimaryKey(kA)->REST_DAY(), "Sábado");
}

// Values come back as stored: the calendar days of the status dates, exact coordinates.
TEST_F(FinderTest, DatesAndDecimalsReadBackExactly) {
    // Delivers key 661 again over the row from the set-up, so the lookup by kA still has a single
    // status to find.
    deliverChild<SUP_MIRVOSTATUS>(661, *a, [](SUP_MIRVOSTATUS& s) {
        s.setPDV_KEY(kA);
        // A leap day: a shift of one day in storing or reading would come back as 28 February or 1
        // March.
        s.setCREATION_DATE(mobile::Date(2004, 2, 29));
        s.setREASON(std::string("Cierre"));
    });
    deliver<SUP_MIRVOPDV_ADDRESS>(631, [](SUP_MIRVOPDV_ADDRESS& x) {
        // deliver is given no root, so the foreign key has to be set here to keep the row linked
        // to 500.
        x.setPDV1FK(std::int64_t{500});
        x.setBP_NUMBER(kA);
        x.setADDRNUMBER("631");
        x.setLATITUDE(mobile::Decimal::fromText("40.41677541"));
        x.setLONGITUDE(mobile::Decimal::fromText("-3.70379012"));
    });
    auto status = SUP_MIRVOSTATUS::findByPrimaryKey(kA);
    EXPECT_EQ(status->CREATION_DATE(), mobile::Date(2004, 2, 29));
    // A date that was never set must read back as absent, not as some default day.
    EXPECT_FALSE(status->LEAVING_DATE());
    // Looks the row up by surrogate key, since kA has several addresses.
    auto address = SUP_MIRVOPDV_ADDRESS::find(631);
    // Compared as text, so that a rounded or dropped digit among the eight decimals fails the
    // test.
    EXPECT_EQ(address->LATITUDE()->toString(), "40.41677541");
    EXPECT_EQ(address->LONGITUDE()->toString(), "-3.70379012");
}

}  // namespace FILE_LOCAL
}  // namespace
