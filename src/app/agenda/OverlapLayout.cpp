/*
 * Groups activities that overlap, directly or through others, and gives each a sub-column and the
 * group a shared column count. `layoutWeek` sorts the week, then starts `widthForNode` from each
 * activity not yet placed; `calcularPorcionMaxima` evens out the counts, and `width` and `blockX`
 * turn the records into measures on the grid. `relayoutAfterMove` repeats the walk for one group.
 * The walk holds pointers into the week's vector, which must not be sorted or resized meanwhile.
 */
#include "app/agenda/OverlapLayout.h"

#include "app/agenda/PlannerGeometry.h"

#include <algorithm>

namespace {

bool contains(const std::vector<const PlannerActivity*>& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const PlannerActivity* p) { return p->id == id; });
}

const LayoutRecord* find(const std::vector<LayoutRecord>& records, const std::string& id) {
    const auto it = std::find_if(records.begin(), records.end(), [&](const LayoutRecord& r) { return r.actId == id; });
    return it == records.end() ? nullptr : &*it;
}

int largestWidth(const std::vector<LayoutRecord>& records) {
    int w = 0;
    for (const auto& r : records) w = std::max(w, r.actWidth);
    return w;
}

void appendAll(std::vector<LayoutRecord>& to, std::vector<LayoutRecord>&& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

// Dates are left out and a missing time counts as 00:00, so 23:00 to 01:00 gives 3600 - 82800 =
// -79200 and sorts behind positive spans.
long long OverlapLayout::timeSpan(const PlannerActivity& a) {
    const auto secs = [](const std::optional<mobile::Time>& t) {
        return t ? t->hour() * 3600LL + t->minute() * 60LL + t->second() : 0;
    };
    return secs(a.timeFin) - secs(a.timeIni);
}

bool OverlapLayout::overlaps(const PlannerActivity& a, const PlannerActivity& o) {
    if (o.id == a.id || !a.dateIni || !o.dateIni) return false;
    if (a.dateIni->year() != o.dateIni->year() || a.dateIni->month() != o.dateIni->month()) return false;
    // A missing end date matches no pair.
    const bool sameDay = a.dateIni->day() == o.dateIni->day() || (a.dateFin && o.dateIni->day() == a.dateFin->day()) ||
                         (a.dateFin && o.dateFin && a.dateFin->day() == o.dateFin->day());
    if (!sameDay) return false;
    const auto aS = PlannerGeometry::startOf(a);
    const auto aE = PlannerGeometry::endOf(a);
    const auto oS = PlannerGeometry::startOf(o);
    const auto oE = PlannerGeometry::endOf(o);
    if (!aS || !aE || !oS || !oE) return false;
    // The last test matters only when `a` does not end after it starts: with `a` at 10:00-10:00
    // and `o` at 9:00-10:00 the first three fail and it alone matches. For 9:00-10:00 against
    // 10:00-11:00 all four fail.
    return (*oS >= *aS && *oS < *aE) || (*oE > *aS && *oE <= *aE) || (*aS >= *oS && *aS < *oE) || (*oE <= *aS && *oE >= *aE);
}

std::vector<const PlannerActivity*> OverlapLayout::intersecting(const std::vector<PlannerActivity>& week,
                                                                const PlannerActivity& a,
                                                                const std::vector<const PlannerActivity*>& without) {
    std::vector<const PlannerActivity*> result;
    for (const auto& o : week)
        if (overlaps(a, o) && !contains(without, o.id)) result.push_back(&o);
    return result;
}

// Example, longest first: A 9:00-12:00, C 9:30-11:00, B 9:00-10:00. From A the walk goes to C and
// from C to B, which has nothing left to meet and answers width 3, position 2. C then takes width
// 3, position 1, and A width 3, position 0; A's loop skips B because its record is there already.
std::vector<LayoutRecord> OverlapLayout::widthForNode(const std::vector<PlannerActivity>& week, const PlannerActivity& n,
                                                      std::vector<const PlannerActivity*>& path) {
    std::vector<LayoutRecord> result;
    if (path.empty()) {
        const auto overlapping = intersecting(week, n);
        if (overlapping.empty()) return {LayoutRecord{n.id, 1, 0, 0}};
        std::vector<const PlannerActivity*> below{&n};
        for (const auto* d : overlapping)
            if (!find(result, d->id)) appendAll(result, widthForNode(week, *d, below));
        const int w = largestWidth(result);
        result.push_back(LayoutRecord{n.id, w, 0, 0});
        return result;
    }
    const auto overlapping = intersecting(week, n, path);
    const int depth = static_cast<int>(path.size());
    if (overlapping.empty()) return {LayoutRecord{n.id, depth + 1, depth, 0}};
    for (const auto* c : overlapping) {
        if (contains(path, c->id)) continue;
        // `n` is on the path only while a neighbour is walked: the walk below can't return to it,
        // and the pop leaves the depth right for the next neighbour.
        path.push_back(&n);
        if (!find(result, c->id)) appendAll(result, widthForNode(week, *c, path));
        path.pop_back();
    }
    const int w = largestWidth(result);
    result.push_back(LayoutRecord{n.id, w, depth, 0});
    return result;
}

void OverlapLayout::calcularPorcionMaxima(std::vector<LayoutRecord>& group) {
    // Branches can differ in depth: if one reaches three columns and another two, the shallower
    // one is also drawn in thirds, so that sub-columns line up.
    const int pm = largestWidth(group);
    for (auto& r : group) r.actPM = pm;
}

std::vector<LayoutRecord> OverlapLayout::layoutWeek(std::vector<PlannerActivity>& week) {
    // Reorders the caller's vector. Groups are thus started from their longest activity, which
    // gets position 0; equal spans keep their order.
    std::stable_sort(week.begin(), week.end(),
                     [](const PlannerActivity& l, const PlannerActivity& r) { return timeSpan(l) > timeSpan(r); });
    std::vector<LayoutRecord> result;
    for (const auto& a : week) {
        if (find(result, a.id)) continue;
        std::vector<const PlannerActivity*> path;
        auto group = widthForNode(week, a, path);
        calcularPorcionMaxima(group);
        appendAll(result, std::move(group));
    }
    return result;
}

const PlannerActivity& OverlapLayout::actividadMasLarga(const std::vector<PlannerActivity>& week, const PlannerActivity& a) {
    // `a` isn't in its own list, so it is the answer only when nothing overlaps it. The result
    // refers into `week` or to `a` and lives no longer than they do.
    auto overlapping = intersecting(week, a);
    if (overlapping.empty()) return a;
    const auto span = [](const PlannerActivity* p) {
        const auto s = PlannerGeometry::startOf(*p);
        const auto e = PlannerGeometry::endOf(*p);
        return s && e ? PlannerGeometry::secondsBetween(*s, *e) : 0;
    };
    std::stable_sort(overlapping.begin(), overlapping.end(),
                     [&](const PlannerActivity* l, const PlannerActivity* r) { return span(l) > span(r); });
    return *overlapping.front();
}

std::vector<LayoutRecord> OverlapLayout::relayoutAfterMove(const std::vector<PlannerActivity>& week, const PlannerActivity& moved,
                                                           std::vector<LayoutRecord>& records) {
    // The walk takes the times from `week`, which must already hold the moved activity's new ones.
    // Records outside this group stay as they are.
    const PlannerActivity& root = actividadMasLarga(week, moved);
    std::vector<const PlannerActivity*> path;
    auto group = widthForNode(week, root, path);
    calcularPorcionMaxima(group);
    for (const auto& r : group) {
        const auto it = std::find_if(records.begin(), records.end(), [&](const LayoutRecord& x) { return x.actId == r.actId; });
        if (it != records.end())
            *it = r;
        else
            records.push_back(r);
    }
    return group;
}

double OverlapLayout::width(const std::vector<LayoutRecord>& records, const std::string& id) {
    const auto* r = find(records, id);
    return r && r->actPM > 0 ? PlannerGeometry::kBlockArea / r->actPM : PlannerGeometry::kBlockArea;
}

int OverlapLayout::xPos(const std::vector<LayoutRecord>& records, const std::string& id) {
    const auto* r = find(records, id);
    return r ? r->actXPos : 0;
}

int OverlapLayout::minimumSize(const std::vector<LayoutRecord>& records, const std::string& id) {
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (it->actId == id) return it->actPM;
    return 0;
}

double OverlapLayout::blockX(const std::vector<LayoutRecord>& records, const std::string& id, int weekday) {
    const int n = std::max(1, minimumSize(records, id));
    // Multiplied before the integer division: with an area of 100, position 1 of 3 would give 33,
    // whereas dividing 1 by 3 first would give 0.
    return PlannerGeometry::columnX(weekday) + (xPos(records, id) * static_cast<int>(PlannerGeometry::kBlockArea)) / n;
}
