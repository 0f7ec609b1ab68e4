// The finders of the alert and notice objects over delivered rows: the alert lists by priority and partner
// (latest expiry first, alerts without one last), the lookup by alert number with duplicates, comment lines
// in IND order as text, results and categories by type, authorisation by the pair, and the notice list.
#include "AlertsFixture.h"

#include "SUP_MIRVOALERT_CAT_CUST.h"
#include "SUP_MIRVOALERT_RESULT_CUST.h"
#include "SUP_MIRVOCRMDORD_AUTH_CUST.h"

using AlertFinderTest = AlertsTest;

namespace {
namespace FILE_LOCAL {

// The tests deliver rows in an order that differs from the expected one, call the static finders
// and compare one column of the result. texts() turns a list into the strings that get picks from
// its objects and keeps the list's order, so one comparison checks the members, their order and
// that none comes twice. Rows are delivered before the finder under test runs, and child rows need
// their parent's surrogate key, so parents are delivered first.
template <class T, class Get>
std::vector<std::string> texts(const mobile::ObjectList<T>& list, Get get) {
    std::vector<std::string> out;
    for (const auto& o : list) out.push_back(get(*o));
    return out;
}

std::vector<std::string> ids(const mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>& list) {
    return texts(list, [](const SUP_MIRVOALERT_ACTIVE& a) { return a.ALERT_ID(); });
}

// The rows mix two partners, three priorities and missing dates, so that a filter or sort on the
// wrong column gives a different list.
TEST_F(AlertFinderTest, AlertListsByPriorityAndPartnerPutTheLatestExpiryFirstAndMissingDatesLast) {
    const char* own = "0001000001";
    const char* other = "0001000002";
    deliverAlert(1, "A1", "1", mobile::Date(2026, 12, 20), own);
    deliverAlert(2, "A2", "1", std::nullopt, own);
    deliverAlert(3, "A3", "1", mobile::Date(2027, 1, 5), other);
    deliverAlert(4, "A4", "3", mobile::Date(2026, 12, 25), own);
    deliverAlert(5, "A5", "9", std::nullopt, other);
    // A local change: the alert is returned once, in its changed form.
    auto changed = SUP_MIRVOALERT_ACTIVE::findByAlertId("A4");
    // The alert now has its delivered state and a local change on top. A finder that read both
    // would return A4 twice.
    changed->setEXPIRY_DATE(mobile::Date(2027, 2, 1));
    changed->save();

    // find is a function, not a ready list, so the finder runs inside the loop, after the local
    // change to A4 is saved.
    struct Case {
        const char* what;
        std::function<mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>()> find;
        std::vector<std::string> expected;
    };
    // Priority 1 gives A3 (January), A1 (December), A2 (no date); skipping one and taking one
    // leaves A1. The swapped arguments must find nothing, which shows that partner and priority
    // are matched against their own columns.
    const Case cases[] = {
        {"priority 1", [] { return SUP_MIRVOALERT_ACTIVE::findByPriority("1"); }, {"A3", "A1", "A2"}},
        {"priority 3", [] { return SUP_MIRVOALERT_ACTIVE::findByPriority("3"); }, {"A4"}},
        {"priority 5", [] { return SUP_MIRVOALERT_ACTIVE::findByPriority("5"); }, {}},
        {"own partner", [&] { return SUP_MIRVOALERT_ACTIVE::findByBP(own); }, {"A4", "A1", "A2"}},
        {"partner and priority", [&] { return SUP_MIRVOALERT_ACTIVE::findByBpAndPriority(other, "9"); }, {"A5"}},
        {"priority as partner", [] { return SUP_MIRVOALERT_ACTIVE::findByBpAndPriority("1", "0001000002"); }, {}},
        {"page of priority 1", [] { return SUP_MIRVOALERT_ACTIVE::findByPriority("1", 1, 1); }, {"A1"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ids(c.find()), c.expected) << c.what;
    // A4 leads the partner's list with its old date, 25 December, as well as with the new one,
    // since A1 has 20 December. The order therefore does not prove which state was read, and this
    // check does.
    EXPECT_EQ(SUP_MIRVOALERT_ACTIVE::findByAlertId("A4")->EXPIRY_DATE(), mobile::Date(2027, 2, 1));
}

// Two alerts share the number D1 and differ in key and priority. The finder must still answer with
// one object; which of the two it is stays open, so the test checks the number and not the
// priority.
TEST_F(AlertFinderTest, FindByAlertIdAnswersOneRowOrNone) {
    deliverAlert(1, "A1");
    deliverAlert(2, "D1", "3");
    deliverAlert(3, "D1", "5");
    ASSERT_TRUE(SUP_MIRVOALERT_ACTIVE::findByAlertId("A1"));
    auto duplicate = SUP_MIRVOALERT_ACTIVE::findByAlertId("D1");
    ASSERT_TRUE(duplicate);
    EXPECT_EQ(duplicate->ALERT_ID(), "D1");
    EXPECT_FALSE(SUP_MIRVOALERT_ACTIVE::findByAlertId("A9"));
    EXPECT_FALSE(SUP_MIRVOALERT_ACTIVE::findByAlertId(""));
}

TEST_F(AlertFinderTest, CommentLinesComeInIndOrderAsText) {
    auto a = deliverAlert(1, "A1");
    auto b = deliverAlert(2, "B1");
    std::int64_t key = 10;
    // The lines of both alerts are mixed and out of order, so neither key order nor delivery order
    // gives the expected list. They carry the alert's number and its surrogate key: the finder is
    // asked by number, the alert's own list goes by the key.
    for (const auto& [alert, ind] : std::vector<std::pair<std::shared_ptr<SUP_MIRVOALERT_ACTIVE>, std::string>>{
             {a, "10"}, {a, "01"}, {b, "00"}, {a, "00"}, {a, "02"}}) {
        deliver<SUP_MIRVOA_ALERT_COMMENTS>(key++, [&](SUP_MIRVOA_ALERT_COMMENTS& c) {
            c.setALERT_ID(alert->ALERT_ID());
            c.setTEXTID("A001");
            c.setIND(ind);
            c.setTEXT("línea " + ind);
            c.setALERTACTIVE1FK(alert->surrogateKey());
        });
    }
    auto inds = [](const mobile::ObjectList<SUP_MIRVOA_ALERT_COMMENTS>& l) {
        return texts(l, [](const SUP_MIRVOA_ALERT_COMMENTS& c) { return c.IND(); });
    };
    EXPECT_EQ(inds(SUP_MIRVOA_ALERT_COMMENTS::findByAlertId("A1")), (std::vector<std::string>{"00", "01", "02", "10"}));
    EXPECT_EQ(inds(SUP_MIRVOA_ALERT_COMMENTS::findByAlertId("B1")), (std::vector<std::string>{"00"}));
    EXPECT_TRUE(SUP_MIRVOA_ALERT_COMMENTS::findByAlertId("C1").empty());
    // The parent's list goes by the foreign key and loads each line with its parent set, the alert unmarked.
    EXPECT_EQ(a->ALERTCOMMENTSs().size(), 4u);
    // This compares pointers: the line's parent must be the very object the test holds, not a
    // second copy loaded from the same row.
    EXPECT_EQ(a->ALERTCOMMENTSs().at(0)->ALERTACTIVE1(), a);
    // Setting the parent while loading must not count as a change, or merely reading the comments
    // would mark the alert as modified.
    EXPECT_FALSE(a->isDirty());
    EXPECT_EQ(a->ALERTCOMMENTSs().at(0), a->ALERTCOMMENTSs().at(0)) << "the held list, not a new load";
}

// The three value tables are filled with neighbours that share part of a key, so a finder that
// ignores one of its arguments returns a row where none is expected.
TEST_F(AlertFinderTest, ValueListsByTypeCategoryAndPair) {
    std::int64_t key = 1;
    for (const auto& [type, code, group] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"ZT10", "R2", "G1"}, {"ZT10", "R10", "G1"}, {"ZT10", "R01", "G2"}, {"ZT22", "P001", "ZPLAN001"}})
        deliver<SUP_MIRVOALERT_RESULT_CUST>(key++, [&](SUP_MIRVOALERT_RESULT_CUST& r) {
            r.setALERT_TYPE(type);
            r.setRESULT_CODE(code);
            r.setCODEGRUPPE(group);
            r.setRESULT_DESC("Resultado " + code);
        });
    for (const auto& [type, cat] :
         std::vector<std::pair<std::string, std::string>>{{"ZT22", "Z82"}, {"ZT22", "Z81"}, {"ZT10", "Z01"}})
        deliver<SUP_MIRVOALERT_CAT_CUST>(key++, [&](SUP_MIRVOALERT_CAT_CUST& c) {
            c.setALERT_TYPE(type);
            c.setALERT_CAT(cat);
            c.setALERT_CAT_DESC(type + "/" + cat);
        });
    for (const auto& [type, cat, gc] :
         std::vector<std::tuple<std::string, std::string, std::string>>{{"ZT10", "Z01", "02"}, {"ZT20", "Z02", "01"}})
        deliver<SUP_MIRVOCRMDORD_AUTH_CUST>(key++, [&](SUP_MIRVOCRMDORD_AUTH_CUST& a) {
            a.setCRMD_PROC_TYPE(type);
            a.setCATEGORY(cat);
            a.setGC_AUTH(gc);
            // GA_AUTH is 02 in both rows while GC_AUTH differs. For ZT20/Z02 the expected value is
            // 01, so reading the GA column by mistake would show.
            a.setGA_AUTH("02");
        });

    auto codes = [](const mobile::ObjectList<SUP_MIRVOALERT_RESULT_CUST>& l) {
        return texts(l, [](const SUP_MIRVOALERT_RESULT_CUST& r) { return r.RESULT_CODE(); });
    };
    // The codes sort as text: R10 comes before R2 because the character 1 is lower than 2. A
    // numeric order would give R01, R2, R10.
    EXPECT_EQ(codes(SUP_MIRVOALERT_RESULT_CUST::findByAlertType("ZT10")), (std::vector<std::string>{"R01", "R10", "R2"}));
    EXPECT_TRUE(SUP_MIRVOALERT_RESULT_CUST::findByAlertType("ZT99").empty());
    EXPECT_TRUE(SUP_MIRVOALERT_RESULT_CUST::findByAlertTypeAndResCode("ZT10", "R10", "G1"));
    // Group G2 exists for ZT10, but with R01, so type and code match here and the group alone
    // rules the row out.
    EXPECT_FALSE(SUP_MIRVOALERT_RESULT_CUST::findByAlertTypeAndResCode("ZT10", "R10", "G2")) << "the code group counts";

    auto cats =
        texts(SUP_MIRVOALERT_CAT_CUST::findByAlertType("ZT22"), [](const SUP_MIRVOALERT_CAT_CUST& c) { return c.ALERT_CAT(); });
    EXPECT_EQ(cats, (std::vector<std::string>{"Z81", "Z82"}));
    ASSERT_TRUE(SUP_MIRVOALERT_CAT_CUST::findByAlertTypeAndAlertCat("ZT22", "Z81"));
    EXPECT_EQ(SUP_MIRVOALERT_CAT_CUST::findByAlertTypeAndAlertCat("ZT22", "Z81")->ALERT_CAT_DESC(), "ZT22/Z81");
    EXPECT_FALSE(SUP_MIRVOALERT_CAT_CUST::findByAlertTypeAndAlertCat("ZT10", "Z81")) << "a category of another type";

    struct Auth {
        const char* type;
        const char* cat;
        std::optional<std::string> gc;
    };
    // The last two pairs cross the delivered ones: ZT10 and Z02 both occur, but not in the same
    // row. nullopt means that no row may be found.
    const Auth auths[] = {
        {"ZT10", "Z01", "02"}, {"ZT20", "Z02", "01"}, {"ZT10", "Z02", std::nullopt}, {"ZT20", "Z01", std::nullopt}};
    for (const auto& a : auths) {
        auto row = SUP_MIRVOCRMDORD_AUTH_CUST::findByPrimaryKey(a.type, a.cat);
        EXPECT_EQ(row ? std::optional<std::string>(row->GC_AUTH()) : std::nullopt, a.gc) << a.type << "/" << a.cat;
    }
}

TEST_F(AlertFinderTest, NoticesOldestFirstWithoutTheUnnamedOnes) {
    struct Row {
        const char* id;
        std::optional<mobile::Date> date;
        std::optional<mobile::Time> time;
    };
    // N2 and N3 share a date and are told apart by time. N1 has the latest time but an earlier
    // date, so sorting by time alone would put it last. The notice without an id is the oldest and
    // would lead the list if it were not left out.
    const Row rows[] = {{"N3", mobile::Date(2026, 12, 2), mobile::Time(9, 0, 0)},
                        {"N1", mobile::Date(2026, 11, 30), mobile::Time(18, 0, 0)},
                        {"", mobile::Date(2026, 11, 1), mobile::Time(8, 0, 0)},
                        {"N2", mobile::Date(2026, 12, 2), mobile::Time(8, 30, 0)}};
    std::int64_t key = 1;
    for (const auto& r : rows)
        deliver<SUP_MIRVONOTIFICATION>(key++, [&](SUP_MIRVONOTIFICATION& n) {
            n.setNOTIF_ID(r.id);
            n.setNOTIF_TYPE("ZN01");
            n.setNOTIF_CAT("ZA1");
            n.setSTATUS("E0001");
            n.setCREA_DATE(r.date);
            n.setCREA_TIME(r.time);
        });
    auto list = texts(SUP_MIRVONOTIFICATION::findAllOrderdByDate(), [](const SUP_MIRVONOTIFICATION& n) { return n.NOTIF_ID(); });
    EXPECT_EQ(list, (std::vector<std::string>{"N1", "N2", "N3"}));
    EXPECT_TRUE(SUP_MIRVONOTIFICATION::findByNotifId("")) << "the unnamed notice is still found by its empty id";
    EXPECT_FALSE(SUP_MIRVONOTIFICATION::findByNotifId("N9"));

    // The notice is loaded first because the comment lines need its surrogate key as their foreign
    // key.
    auto n1 = SUP_MIRVONOTIFICATION::findByNotifId("N1");
    for (const auto& [textId, ind] :
         std::vector<std::pair<std::string, std::string>>{{"A001", "01"}, {"A002", "00"}, {"A001", "00"}})
        deliver<SUP_MIRVONOTIF_COMMENTS>(key++, [&](SUP_MIRVONOTIF_COMMENTS& c) {
            c.setNOTIF_ID("N1");
            c.setTEXTID(textId);
            c.setIND(ind);
            c.setTEXT(textId + "/" + ind);
            c.setNOTIFICATION1FK(n1->surrogateKey());
        });
    // The line A002/00 belongs to the same notice and must be left out by its text id; the other
    // two were delivered in reverse order of IND.
    auto lines = texts(SUP_MIRVONOTIF_COMMENTS::findByNotifAndTextId("N1", "A001"),
                       [](const SUP_MIRVONOTIF_COMMENTS& c) { return c.TEXT(); });
    EXPECT_EQ(lines, (std::vector<std::string>{"A001/00", "A001/01"}));
    // The notice's own list is not limited to one text id, so all three lines are in it, although
    // n1 was loaded before they were delivered.
    EXPECT_EQ(n1->NOTIFCOMMENTSs().size(), 3u);
    EXPECT_TRUE(n1->NOTIFRESPONSIBLEs().empty());
}

}  // namespace FILE_LOCAL
}  // namespace
