/*
 * Decides which pending activities pass the filter popover. `apply` cleans the criteria once and
 * runs `meets` on each candidate; a criterion that isn't set is skipped, one that is set rejects a
 * candidate without the value. The result holds indexes, so it fits only the candidate vector it
 * was made from.
 */
#include "app/agenda/PendingFilter.h"

#include "app/agenda/PlannerActivity.h"
#include "mobile/text/SpanishText.h"

namespace {

// `text` must be set: it is dereferenced without a check, and `meets` tests the criterion first.
bool containsText(const std::optional<std::string>& value, const std::optional<QString>& text) {
    return value && mobile::text::containsSpanish(*value, text->toStdString());
}

bool likeName(const std::optional<std::string>& value, const std::optional<QString>& text) {
    return value && mobile::text::likeSpanish(*value, PendingFilter::namePattern(*text), U'\\');
}

}  // namespace

std::optional<QString> FilterCriteria::fieldValue(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    return text;
}

FilterCriteria FilterCriteria::normalized() const {
    FilterCriteria c = *this;
    for (auto* field : {&c.localidad, &c.cp, &c.distrib, &c.nomPdv, &c.nomGC, &c.appGC}) *field = fieldValue(*field);
    // A value outside 0 to 2 switches the time window off: 7 becomes -1.
    if (c.fecha < 0 || c.fecha > 2) c.fecha = -1;
    return c;
}

bool FilterCriteria::anySet() const {
    const FilterCriteria c = normalized();
    return c.localidad || c.cp || c.distrib || c.nomPdv || c.nomGC || c.appGC || c.fecha >= 0;
}

std::string PendingFilter::namePattern(const QString& text) {
    // The text is escaped before the outer wildcards are added: `50%` becomes `%50\%%`, where only
    // the first and last `%` are wildcards.
    return "%" + mobile::text::escapeLike(text.toStdString(), '\\') + "%";
}

bool PendingFilter::meets(const PendingCandidate& c, const FilterCriteria& criteria, const mobile::Date& weekFirst,
                          const mobile::Date& weekLast, const mobile::DateTime& now) {
    const FilterCriteria f = criteria.normalized();
    if (f.localidad && !containsText(c.city, f.localidad)) return false;
    if (f.cp && !containsText(c.postalCode, f.cp)) return false;
    if (f.distrib && !likeName(c.resellerName, f.distrib)) return false;
    if (f.nomPdv && !likeName(c.pdvName, f.nomPdv)) return false;
    if (f.fecha >= 0) {
        if (!c.dateMaxIni) return false;
        const mobile::DateTime start(*c.dateMaxIni, mobile::Time());
        // The date counts from its 00:00: at 9:00 today, a date of today is already past, and
        // future begins with tomorrow's.
        const bool met = f.fecha == 0   ? start < now
                         : f.fecha == 1 ? *c.dateMaxIni >= weekFirst && *c.dateMaxIni <= weekLast
                                        : start > now;
        if (!met) return false;
    }
    // The manager criteria need the point-of-sale role: a distributor fails them whatever its
    // manager fields hold.
    const bool pdv = c.bpRol == plannercodes::kZPDV;
    if (f.nomGC && !(pdv && containsText(c.gcFname, f.nomGC))) return false;
    if (f.appGC && !(pdv && containsText(c.gcLname, f.appGC))) return false;
    return true;
}

std::vector<std::size_t> PendingFilter::apply(const std::vector<PendingCandidate>& candidates, const FilterCriteria& criteria,
                                              const mobile::Date& weekFirst, const mobile::Date& weekLast,
                                              const mobile::DateTime& now) {
    const FilterCriteria f = criteria.normalized();
    std::vector<std::size_t> result;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (meets(candidates[i], f, weekFirst, weekLast, now)) result.push_back(i);
    return result;
}
