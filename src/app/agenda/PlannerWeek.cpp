/*
 * Builds the week's entries from activities and turns them into blocks to draw. The build step
 * marks accompaniment days, filters and tags the activities, sorts them longest first and has
 * OverlapLayout produce the records. Drawing goes through blockFor for each entry, after which
 * blocks narrows crowded groups and folds the surplus behind markers. Frames find their layout by
 * activity id, so the entries and records must come from the same build. Tags tie blocks to
 * entries, and keepTagsOf carries them over to a newly read week.
 */
#include "app/agenda/PlannerWeek.h"
#include "app/common/OptionalText.h"

#include <algorithm>
#include <cmath>

namespace {

// An activity of 23 hours or more is no block of a working week.
bool shortEnough(const PlannerActivity& a) {
    const auto s = PlannerGeometry::startOf(a);
    const auto e = PlannerGeometry::endOf(a);
    // Without both dates there is no length to judge, so the entry passes; blockFor still gives no
    // block when the start is missing.
    if (!s || !e) return true;
    // 08:00 to 07:00 the next day is exactly 23 hours and is left out. An end before the start
    // gives a negative length and passes.
    return PlannerGeometry::secondsBetween(*s, *e) / 3600.0 < 23;
}

void mark(std::array<QString, 5>& dias, const PlannerActivity& a) {
    if (!PlannerColors::necesitaAcompa(a)) return;
    if (const auto slot = PlannerColors::acompaSlot(a)) dias[static_cast<std::size_t>(*slot)] = QStringLiteral("X");
}

}  // namespace

QString PlannerWeek::displayName(const PlannerActivity& a, const PlannerLookups& lookups) {
    std::optional<QString> name;
    // The role picks a single source. A kZPDV or kZDIS partner that is not found goes straight to
    // the description; the company name is tried for other roles only.
    if (a.bpRol == plannercodes::kZPDV) {
        if (const auto it = lookups.pointsOfSale.find(a.bpNumber); it != lookups.pointsOfSale.end())
            name = nonEmptyText(it->second.name);
    } else if (a.bpRol == plannercodes::kZDIS) {
        if (const auto it = lookups.distributors.find(a.bpNumber); it != lookups.distributors.end())
            name = nonEmptyText(it->second.name);
    } else {
        name = nonEmptyText(a.companyName);
    }
    return name.value_or(QString::fromStdString(a.description));
}

PlannerWeek PlannerWeek::build(const std::vector<PlannerActivity>& open, const std::vector<PlannerActivity>& closed,
                               const PlannerLookups& lookups) {
    PlannerWeek week;
    for (const auto& a : open) {
        // Runs before the filters, so that an accompaniment marks its day although it gets no
        // entry.
        mark(week.diasAcompa, a);
        if (plannercodes::isAccompaniment(a.type)) continue;
        WeekEntry e;
        e.activity = a;
        // Besides planned activities, one with the pending flag set is listed as open in any
        // status but the final one.
        if (a.status == plannercodes::kStatusPlani || (a.pending && a.status != plannercodes::kStatusFinal)) {
            e.kind = WeekEntry::Kind::Open;
            e.bpName = displayName(a, lookups);
            if (a.category != plannercodes::kManualCreation) {
                if (const auto it = lookups.pointsOfSale.find(a.bpNumber); it != lookups.pointsOfSale.end())
                    e.resellerName = nonEmptyText(it->second.firstResellerName);
            }
            e.hasType = lookups.typeNames.count(a.type) > 0;
        } else if (a.status == plannercodes::kStatusFinal) {
            e.kind = WeekEntry::Kind::Finished;
        } else {
            continue;
        }
        // The tag is taken before the length test, so a dropped activity leaves a gap: tagCount is
        // the next free tag, not the number of entries.
        e.tag = week.tagCount++;
        if (shortEnough(a)) week.entries.push_back(std::move(e));
    }
    for (const auto& c : closed) {
        mark(week.diasAcompa, c);
        // The open activities are already in, so a closed one with the same id as an entry is
        // skipped and the open one stands.
        if (plannercodes::isAccompaniment(c.type) || week.entryForId(c.id) || c.status == plannercodes::kStatusAnul) continue;
        WeekEntry e;
        e.activity = c;
        e.activity.closedObject = true;
        e.kind = WeekEntry::Kind::Closed;
        e.bpName = displayName(c, lookups);
        e.tag = week.tagCount++;
        if (shortEnough(c)) week.entries.push_back(std::move(e));
    }
    // Must precede the layout, which receives the activities in entry order. The stable sort keeps
    // equal spans in the order built.
    std::stable_sort(week.entries.begin(), week.entries.end(), [](const WeekEntry& l, const WeekEntry& r) {
        return OverlapLayout::timeSpan(l.activity) > OverlapLayout::timeSpan(r.activity);
    });
    auto activities = week.activities();
    week.records = OverlapLayout::layoutWeek(activities);
    return week;
}

std::optional<BlockPlace> PlannerWeek::blockFor(const WeekEntry& entry, const PlannerLookups& lookups) const {
    const PlannerActivity& a = entry.activity;
    // An activity without an id is exempt from this status test.
    if (a.status != plannercodes::kStatusPlani && a.status != plannercodes::kStatusFinal && !a.id.empty()) return std::nullopt;
    if (!a.closedObject && a.status == plannercodes::kStatusAnul) return std::nullopt;
    const auto start = PlannerGeometry::startOf(a);
    if (!start) return std::nullopt;
    const int wd = PlannerGeometry::weekday(start->date());
    if (wd >= 7) return std::nullopt;

    BlockPlace b;
    b.tag = entry.tag;
    b.title = displayName(a, lookups);
    const double x = OverlapLayout::blockX(records, a.id, wd);
    b.frame = QRectF(x + PlannerGeometry::kBlockMargin, PlannerGeometry::topFor(start->time()),
                     OverlapLayout::width(records, a.id), PlannerGeometry::blockHeight(a, lookups.durations));
    bool frontFA = false;
    if (const auto it = lookups.pointsOfSale.find(a.bpNumber); it != lookups.pointsOfSale.end())
        frontFA = it->second.front == std::optional<std::string>("FA");
    // An open activity takes the closed look as soon as its close is waiting. Such a block gets no
    // actvtId and is neither movable nor locked.
    const bool closedLook = a.closedObject || a.status == plannercodes::kStatusFinal || a.lastOperationClose || a.pendingClose;
    b.type = closedLook ? 1 : 0;
    b.color = PlannerColors::obtenerColorParaActividad(a.type, b.type, frontFA);
    if (!closedLook) {
        b.actvtId = a.id;
        b.movable = a.modifiable;
        b.locked = !a.modifiable;
    }
    return b;
}

std::vector<BlockPlace> PlannerWeek::blocks(const PlannerLookups& lookups) const {
    constexpr double kColumn = PlannerGeometry::kBlockArea / kMostColumns;
    std::vector<BlockPlace> result;
    std::vector<BlockPlace> behind;
    for (const auto& e : entries) {
        auto b = blockFor(e, lookups);
        if (!b) continue;
        const int columns = OverlapLayout::minimumSize(records, e.activity.id);
        if (columns > kMostColumns) {
            // The day's start: a block never reaches past its own day's column.
            const double day = std::floor(b->frame.x() / PlannerGeometry::kColumnWidth) * PlannerGeometry::kColumnWidth;
            const int column = OverlapLayout::xPos(records, e.activity.id);
            // The last column is kept for the marker: in a group four wide, columns 0 and 1 stay
            // visible while 2 and 3 go behind.
            if (column >= kMostColumns - 1) {
                // Gives all hidden frames of a day the same x, which the sort and the grouping
                // below compare exactly; their y and height stay.
                b->frame.moveLeft(day);
                behind.push_back(std::move(*b));
                continue;
            }
            // For the day starting at 420, column 1 begins at 420 + 2 + 45.33 = 467.33.
            b->frame = QRectF(day + PlannerGeometry::kBlockMargin + column * kColumn, b->frame.y(), kColumn, b->frame.height());
        }
        result.push_back(std::move(*b));
    }
    // One marker for each run of hidden visits of a day that meet one another.
    std::stable_sort(behind.begin(), behind.end(), [](const BlockPlace& l, const BlockPlace& r) {
        return std::pair(l.frame.x(), l.frame.y()) < std::pair(r.frame.x(), r.frame.y());
    });
    int tag = kFirstMoreTag;
    // The inner loop does the advancing. It takes at least the frame it starts from, because block
    // heights are above zero, so the outer loop ends.
    for (std::size_t i = 0; i < behind.size();) {
        BlockPlace marker;
        marker.tag = tag++;
        QRectF span = behind[i].frame;
        // Touching counts as meeting. Visits at 9:00-10:00, 9:30-11:00 and 11:00-11:30 span 756 to
        // 840, then 924, then 966, and share one "+3" marker 210 points high.
        for (; i < behind.size() && behind[i].frame.x() == span.x() && behind[i].frame.y() <= span.bottom(); ++i) {
            span = span.united(behind[i].frame);
            marker.more.push_back(behind[i].tag);
        }
        marker.frame =
            QRectF(span.x() + PlannerGeometry::kBlockMargin + (kMostColumns - 1) * kColumn, span.y(), kColumn, span.height());
        marker.title = QStringLiteral("+%1").arg(marker.more.size());
        marker.color = BlockColor{90, 90, 90, 1};
        result.push_back(std::move(marker));
    }
    return result;
}

// The pointer leads into the entries vector, so adding, removing or sorting entries makes it
// invalid. The searches by tag share this.
const WeekEntry* PlannerWeek::entryForId(const std::string& id) const {
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const WeekEntry& e) { return e.activity.id == id; });
    return it == entries.end() ? nullptr : &*it;
}

const WeekEntry* PlannerWeek::entryForTag(int tag) const {
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const WeekEntry& e) { return e.tag == tag; });
    return it == entries.end() ? nullptr : &*it;
}

WeekEntry* PlannerWeek::entryForTag(int tag) {
    // Casting const away is valid because this overload is called on a non-const week.
    return const_cast<WeekEntry*>(static_cast<const PlannerWeek&>(*this).entryForTag(tag));
}

std::vector<PlannerActivity> PlannerWeek::activities() const {
    std::vector<PlannerActivity> result;
    result.reserve(entries.size());
    for (const auto& e : entries) result.push_back(e.activity);
    return result;
}

void PlannerWeek::keepTagsOf(const PlannerWeek& before) {
    // The key includes the closed flag, so an activity that was open before and is closed now
    // counts as new and gets a fresh tag.
    std::map<std::pair<std::string, bool>, int> kept;
    for (const auto& e : before.entries) kept.emplace(std::pair(e.activity.id, e.activity.closedObject), e.tag);
    int next = before.tagCount;
    // An entry may carry a tag beyond the count: with a tagCount of 12 and an entry tagged 21400,
    // new tags start at 21401.
    for (const auto& e : before.entries) next = std::max(next, e.tag + 1);
    for (auto& e : entries) {
        const auto it = kept.find({e.activity.id, e.activity.closedObject});
        e.tag = it != kept.end() ? it->second : next++;
    }
    // Stored so that the next reading continues after the tags given here.
    tagCount = next;
}
