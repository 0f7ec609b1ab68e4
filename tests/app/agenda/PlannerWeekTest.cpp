/*
 * Builds planner weeks from activities and lookups made in memory, with no database, and checks
 * what the grid would draw. PlannerWeek::build turns the open and closed activities into tagged
 * entries, and blockFor and blocks turn those entries into frames, colours and texts with the help
 * of the same lookups. The tests follow that path: which activities become entries and which use
 * up a tag, how a partner's name is chosen, where a block sits, how tags survive a second reading,
 * and how crowded hours collapse into a marker. The dates lie in the week of Monday 2019-03-18, so
 * a date also fixes the expected column.
 */
#include "app/agenda/PlannerWeek.h"

#include <gtest/gtest.h>

#include <set>

namespace {
namespace FILE_LOCAL {

using mobile::Date;
using mobile::Time;

// Makes an activity that starts and ends on the same day, with point of sale "100" as its partner
// and open to changes. Tests override single fields afterwards to reach one rule at a time.
PlannerActivity act(const std::string& id, const char* status, const char* day, const char* from, const char* to,
                    const char* type = "ZP10") {
    PlannerActivity a;
    a.id = id;
    a.type = type;
    a.status = status;
    a.bpRol = "ZCRPDV";
    a.bpNumber = "100";
    a.description = "Visita " + id;
    a.dateIni = Date::fromText(day);
    a.dateFin = Date::fromText(day);
    a.timeIni = Time::fromText(from);
    a.timeFin = Time::fromText(to);
    a.modifiable = true;
    return a;
}

// Partner "100" has a front, an address and a reseller, while "200" has little more than a name
// and the front "HR". "300" exists as a distributor and not as a point of sale, so finding it
// depends on the role. "ZP20" has a duration but no type name.
PlannerLookups lookups() {
    PlannerLookups l;
    l.pointsOfSale["100"] = {std::string("Bar Sol"),
                             std::string("FA"),
                             std::string("Madrid"),
                             std::string("28001"),
                             std::string("Distribuciones Norte"),
                             std::nullopt,
                             std::nullopt};
    l.pointsOfSale["200"] = {std::string("Bar Luna"), std::string("HR"), {}, {}, {}, {}, {}};
    l.distributors["300"] = {std::string("Distribuciones Sur"), {}, {}};
    l.typeNames["ZP10"] = "Visita PDV";
    l.durations["ZP20"] = 30;
    return l;
}

TEST(PlannerWeekTest, TheWeekListKeepsWhatTheGridDraws) {
    // Same status as "u" below, which gets no entry; the pending flag alone is what keeps this one
    // in the week.
    PlannerActivity pending = act("p", "E0001", "2019-03-18", "09:00", "10:00");
    pending.pending = true;
    // A cancelled activity that is still pending stays in the week, whereas the closed "c9" with
    // the same status is dropped.
    PlannerActivity cancelledPending = act("x", "E0009", "2019-03-18", "09:00", "10:00");
    cancelledPending.pending = true;
    // Lasts 23 hours. It takes a tag and then gets no entry, so tags may have gaps and must not be
    // used as indexes into the entries.
    PlannerActivity long23 = act("l", "E0002", "2019-03-18", "00:00", "23:00");
    // Ends an hour before it starts, and still has to get an entry.
    PlannerActivity negative = act("n", "E0002", "2019-03-19", "12:00", "11:00");
    PlannerActivity manual = act("m", "E0002", "2019-03-20", "09:00", "10:00");
    manual.category = "ZP2";
    const std::vector<PlannerActivity> open{
        act("a", "E0002", "2019-03-18", "10:00", "11:00"),              // tag 0
        act("acomp", "E0002", "2019-03-20", "08:00", "09:00", "ZP62"),  // marks Wednesday, no entry, no tag
        act("u", "E0001", "2019-03-18", "12:00", "13:00"),              // unplanned: no entry
        pending,                                                        // tag 1
        act("f", "E0003", "2019-03-21", "10:00", "11:00"),              // tag 2, no name
        long23,                                                         // tag 3 used, no entry
        negative,                                                       // tag 4
        manual,                                                         // tag 5
        cancelledPending,                                               // tag 6
    };
    // Shares its id with the open "a". The open one wins: the entry stays of kind Open, and the
    // duplicate takes no tag.
    PlannerActivity closedDup = act("a", "E0003", "2019-03-18", "10:00", "11:00");
    PlannerActivity closedAnul = act("c9", "E0009", "2019-03-22", "10:00", "11:00");
    PlannerActivity closedOk = act("c", "E0003", "2019-03-22", "15:00", "16:00");
    const PlannerWeek week = PlannerWeek::build(open, {closedDup, closedAnul, closedOk}, lookups());

    // One slot for each day from Monday to Friday; the accompanied visit of Wednesday the 20th
    // marks the third.
    EXPECT_EQ(week.diasAcompa, (std::array<QString, 5>{"", "", "X", "", ""}));
    // Tags 0 to 6 go to the open list as noted beside it, and 7 to the closed "c". The duplicate
    // "a" and the cancelled "c9" take none.
    EXPECT_EQ(week.tagCount, 8);
    // The seven are a, p, f, n, m, x and c.
    EXPECT_EQ(week.entries.size(), 7u);
    EXPECT_FALSE(week.entryForId("acomp"));
    EXPECT_FALSE(week.entryForId("u"));
    EXPECT_FALSE(week.entryForId("l"));
    ASSERT_TRUE(week.entryForId("a"));
    EXPECT_EQ(week.entryForId("a")->tag, 0);
    EXPECT_EQ(week.entryForId("a")->kind, WeekEntry::Kind::Open);
    EXPECT_EQ(week.entryForId("a")->bpName, "Bar Sol");
    EXPECT_EQ(week.entryForId("a")->resellerName, "Distribuciones Norte");
    EXPECT_TRUE(week.entryForId("a")->hasType);
    EXPECT_EQ(week.entryForId("p")->tag, 1);
    EXPECT_EQ(week.entryForId("f")->kind, WeekEntry::Kind::Finished);
    // Partner "100" is in the lookups, yet a finished activity carries no partner name.
    EXPECT_FALSE(week.entryForId("f")->bpName);
    EXPECT_TRUE(week.entryForId("n"));
    EXPECT_FALSE(week.entryForId("m")->resellerName);  // made by hand
    EXPECT_TRUE(week.entryForId("m")->hasType);
    ASSERT_TRUE(week.entryForId("c"));
    EXPECT_EQ(week.entryForId("c")->tag, 7);
    EXPECT_EQ(week.entryForId("c")->kind, WeekEntry::Kind::Closed);
    EXPECT_FALSE(week.entryForId("c9"));
    // Sorted by decreasing duration of the times.
    for (std::size_t i = 1; i < week.entries.size(); ++i)
        EXPECT_GE(OverlapLayout::timeSpan(week.entries[i - 1].activity), OverlapLayout::timeSpan(week.entries[i].activity));
}

TEST(PlannerWeekTest, DisplayNameFollowsTheRole) {
    const auto l = lookups();
    PlannerActivity a = act("a", "E0002", "2019-03-18", "10:00", "11:00");
    EXPECT_EQ(PlannerWeek::displayName(a, l), "Bar Sol");
    // A partner missing from the lookups falls back to the activity's description.
    a.bpNumber = "999";
    EXPECT_EQ(PlannerWeek::displayName(a, l), "Visita a");
    // This role looks the number up among the distributors, where "300" is known.
    a.bpRol = "ZMVDIS";
    a.bpNumber = "300";
    EXPECT_EQ(PlannerWeek::displayName(a, l), "Distribuciones Sur");
    // Any other role ignores the partner number and uses the company name, or the description once
    // that is empty.
    a.bpRol = "OTRO";
    a.companyName = "Empresa";
    EXPECT_EQ(PlannerWeek::displayName(a, l), "Empresa");
    a.companyName.clear();
    EXPECT_EQ(PlannerWeek::displayName(a, l), "Visita a");
}

// The frames follow from 84 points an hour and 140 points a day. A visit on Monday from 10:00 to
// 12:00 starts at 10 * 84 = 840 and is 2 * 84 = 168 high. Tuesday's blocks start at 140 + 2 = 142.
TEST(PlannerWeekTest, BlocksSitInTheirDayWithTheirLook) {
    PlannerActivity lockedOne = act("k", "E0002", "2019-03-19", "09:00", "10:00", "ZP20");
    lockedOne.modifiable = false;
    lockedOne.bpNumber = "200";
    PlannerActivity closing = act("q", "E0002", "2019-03-20", "09:00", "10:00");
    closing.pendingClose = true;
    PlannerActivity lastClose = act("r", "E0002", "2019-03-20", "11:00", "12:00");
    lastClose.lastOperationClose = true;
    PlannerActivity noId = act("", "E0002", "2019-03-21", "09:00", "10:00");
    const std::vector<PlannerActivity> open{act("l", "E0002", "2019-03-18", "10:00", "12:00"),
                                            act("s", "E0002", "2019-03-18", "10:30", "11:00"),
                                            lockedOne,
                                            closing,
                                            lastClose,
                                            act("f", "E0003", "2019-03-21", "12:00", "13:00"),
                                            act("sat", "E0002", "2019-03-23", "10:00", "11:00"),
                                            noId};
    const auto l = lookups();
    const PlannerWeek week = PlannerWeek::build(open, {act("c", "E0003", "2019-03-22", "10:00", "11:00")}, l);
    // Dereferences the entry found, so the id must be one that has an entry in this week.
    const auto blockOf = [&](const std::string& id) { return week.blockFor(*week.entryForId(id), l); };

    const auto longBlock = blockOf("l");
    ASSERT_TRUE(longBlock);
    // "l" and "s" overlap on Monday, so they share the 136 points of the day: 68 each, with the
    // shorter visit on the right, from 70.
    EXPECT_EQ(longBlock->frame, QRectF(2, 840, 68, 168));
    EXPECT_EQ(longBlock->color, (BlockColor{106, 106, 0, 0.9}));  // the "FA" front
    EXPECT_TRUE(longBlock->movable);
    EXPECT_EQ(longBlock->actvtId, "l");
    EXPECT_EQ(blockOf("s")->frame, QRectF(70, 882, 68, 42));

    const auto k = blockOf("k");
    // Nothing overlaps it on Tuesday, so it takes the full width of 136.
    EXPECT_EQ(k->frame, QRectF(142, 756, 136, 84));
    EXPECT_EQ(k->color, (BlockColor{166, 79, 0, 0.9}));
    EXPECT_TRUE(k->locked);
    EXPECT_FALSE(k->movable);

    // Four ways of being finished that must look alike: a close still pending, a close as the last
    // operation, status "E0003", and coming from the closed list. They are faint, cannot be moved
    // and carry no activity id.
    for (const char* id : {"q", "r", "f", "c"}) {
        SCOPED_TRACE(id);
        const auto b = blockOf(id);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->type, 1);
        EXPECT_FALSE(b->movable);
        EXPECT_TRUE(b->actvtId.empty());
        EXPECT_DOUBLE_EQ(b->color.alpha, 0.3);
    }
    // Saturday's activity has an entry in the week, but the grid has no column for it and so no
    // block.
    EXPECT_FALSE(blockOf("sat"));
    EXPECT_TRUE(week.blockFor(*week.entryForId(""), l));
    // Nine entries less the Saturday one; the activity with an empty id still counts.
    EXPECT_EQ(week.blocks(l).size(), 8u);
}

}  // namespace FILE_LOCAL
}  // namespace

namespace {
namespace FILE_LOCAL {

// A week read again keeps the tags of what it showed, by activity (an open and a closed one may share an id), and
// tags what is new after every tag given so far: a drop's too.
TEST(PlannerWeekTest, AWeekReadAgainKeepsTheTagsOfWhatItShowed) {
    PlannerActivity closedB = act("b", "E0003", "2019-03-19", "09:00", "10:00");
    closedB.closedObject = true;
    PlannerWeek before = PlannerWeek::build(
        {act("a", "E0002", "2019-03-18", "10:00", "11:00"), act("b", "E0002", "2019-03-19", "12:00", "13:00")}, {}, lookups());
    // Moves the counter to where drops begin, as if one had just been made. The dropped entry
    // takes kFirstDropTag itself and leaves the counter one past it.
    before.tagCount = PlannerWeek::kFirstDropTag;
    WeekEntry dropped;
    dropped.activity = act("d", "E0002", "2019-03-20", "10:00", "11:00");
    dropped.tag = before.tagCount++;
    before.entries.push_back(dropped);

    // Read again in another order, with a new activity and a closed one of a known id.
    PlannerWeek again = PlannerWeek::build(
        {act("n", "E0002", "2019-03-21", "10:00", "11:00"), dropped.activity, act("a", "E0002", "2019-03-18", "10:00", "11:30")},
        {closedB}, lookups());
    again.keepTagsOf(before);
    // Finds a tag by id and by whether the activity is a closed object, because the id alone may
    // fit two activities. Gives -1 when there is none.
    const auto tagOf = [&](const PlannerWeek& w, const std::string& id, bool closed = false) {
        for (const auto& e : w.entries)
            if (e.activity.id == id && e.activity.closedObject == closed) return e.tag;
        return -1;
    };
    // "a" now ends at 11:30 instead of 11:00 and comes last in the list; neither may change its
    // tag.
    EXPECT_EQ(tagOf(again, "a"), tagOf(before, "a"));
    EXPECT_EQ(tagOf(again, "d"), dropped.tag);
    // Compared as a set, since it does not matter which of the two new activities is tagged first.
    const std::set<int> fresh{tagOf(again, "n"), tagOf(again, "b", true)};
    EXPECT_EQ(fresh, (std::set<int>{PlannerWeek::kFirstDropTag + 1, PlannerWeek::kFirstDropTag + 2}))
        << "a closed activity is not the open one of its id";
    EXPECT_EQ(again.tagCount, PlannerWeek::kFirstDropTag + 3);
}

}  // namespace FILE_LOCAL
}  // namespace

namespace {
namespace FILE_LOCAL {

// A busy afternoon stays readable: a day shows at most three columns of visits, a third of its width each, and the
// visits past the second column of a wider group go behind one "+N" marker in the third, over the hours they take.
TEST(PlannerWeekTest, OverlappingVisitsPastThreeColumnsGoBehindAMarker) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> times;  // Wednesday afternoon
        std::size_t drawn;
        std::vector<std::size_t> markers;  // visits behind each marker
    } cases[] = {
        {"three share their hours", {{"15:00", "17:00"}, {"15:30", "16:30"}, {"16:00", "16:45"}}, 3, {}},
        {"six share their hours",
         {{"15:00", "18:00"}, {"15:15", "17:45"}, {"15:30", "17:30"}, {"15:45", "17:15"}, {"16:00", "17:00"}, {"16:15", "16:45"}},
         3,
         {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A visit on Monday at the same hours, to show that crowding on Wednesday does not narrow
        // another day.
        std::vector<PlannerActivity> open{act("alone", "E0002", "2019-03-18", "16:00", "17:00")};
        for (std::size_t i = 0; i < c.times.size(); ++i)
            open.push_back(act("v" + std::to_string(i), "E0002", "2019-03-20", c.times[i].first, c.times[i].second));
        const PlannerWeek week = PlannerWeek::build(open, {}, lookups());
        const auto blocks = week.blocks(lookups());
        std::vector<BlockPlace> wednesday;
        std::vector<std::size_t> markers;
        for (const auto& b : blocks) {
            if (b.actvtId == "alone") {
                EXPECT_DOUBLE_EQ(b.frame.width(), PlannerGeometry::kBlockArea) << "another day keeps its whole column";
                continue;
            }
            wednesday.push_back(b);
            if (!b.more.empty()) markers.push_back(b.more.size());
            // A third of the block area is the least width allowed; the 0.01 absorbs rounding in
            // the division.
            EXPECT_GE(b.frame.width(), PlannerGeometry::kBlockArea / PlannerWeek::kMostColumns - 0.01) << b.title.toStdString();
            // Wednesday is the third column, so it spans from two column widths to three.
            EXPECT_GE(b.frame.left(), 2 * PlannerGeometry::kColumnWidth);
            EXPECT_LE(b.frame.right(), 3 * PlannerGeometry::kColumnWidth) << "inside Wednesday's column";
        }
        EXPECT_EQ(wednesday.size(), c.drawn);
        EXPECT_EQ(markers, c.markers);
        for (const auto& b : wednesday)
            if (!b.more.empty()) {
                // With six visits, the two longest keep a column each and the other four stand
                // behind "+4".
                EXPECT_EQ(b.title, QStringLiteral("+%1").arg(b.more.size()));
                // Over the hours of the visits it stands for: from the third visit's start to its end.
                EXPECT_DOUBLE_EQ(b.frame.top(), PlannerGeometry::topFor(mobile::Time::fromText("15:30")));
                EXPECT_DOUBLE_EQ(b.frame.bottom(), PlannerGeometry::topFor(mobile::Time::fromText("17:30")));
            }
        // Compares each pair once. One frame is narrowed by half a point on both sides, so
        // neighbours that merely touch do not count as overlapping.
        for (std::size_t i = 0; i < wednesday.size(); ++i)
            for (std::size_t j = i + 1; j < wednesday.size(); ++j)
                EXPECT_FALSE(wednesday[i].frame.intersects(wednesday[j].frame.adjusted(0.5, 0, -0.5, 0)))
                    << wednesday[i].title.toStdString() << " over " << wednesday[j].title.toStdString();
    }
}

}  // namespace FILE_LOCAL
}  // namespace
