/*
 * Answers questions about an activity from the values passed in, keeping no state, so calls can
 * come in any order. Permission to change builds on the manager test and adds the pending, status
 * and type checks. Type questions are exact lookups in fixed code lists, where an absent code is
 * in none. Date arithmetic goes through Qt and back, and both the planning window and the
 * device-made identifiers rest on it.
 */
#include "app/activityrules/ActivityRules.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {
namespace FILE_LOCAL {

// The three lists are independent, so a new code must be added to each one it belongs to. "ZP62",
// for instance, is only in kAmVisit and stays modifiable, while "ZP80" only loses the partner
// detail.
constexpr std::array<const char*, 6> kNotModifiable = {"ZP60", "ZA60", "ZS60", "ZP61", "ZA61", "ZS61"};
constexpr std::array<const char*, 16> kNoPartnerDetail = {"ZP60", "ZA60", "ZS60", "ZP61", "ZA61", "ZS61", "ZP80", "ZS80",
                                                          "ZA80", "ZP70", "ZS70", "ZA70", "ZG01", "ZP40", "ZA40", "ZS40"};
constexpr std::array<const char*, 12> kAmVisit = {"ZP60", "ZA60", "ZS60", "ZP61", "ZA61", "ZS61",
                                                  "ZP62", "ZA62", "ZS62", "ZP63", "ZA63", "ZS63"};

template <std::size_t N>
bool among(const std::optional<std::string>& code, const std::array<const char*, N>& codes) {
    // An absent code is in no list, so an activity without type counts as modifiable and with
    // partner detail.
    if (!code) return false;
    return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return *code == c; });
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// accented bytes can be.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Wall-clock arithmetic: the stored values are local times without a zone, so no daylight-saving jump applies.
QDateTime toQt(const mobile::DateTime& t) {
    return QDateTime(QDate(t.date().year(), t.date().month(), t.date().day()),
                     QTime(t.time().hour(), t.time().minute(), t.time().second()), Qt::UTC);
}

// Goes through text in whole seconds, so milliseconds are not carried over.
mobile::DateTime fromQt(const QDateTime& q) {
    return mobile::DateTime::fromText(q.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
}

}  // namespace FILE_LOCAL
}  // namespace

// The user must already come in upper case; only the responsible's id is converted here. The open
// test has to stay first: a closed activity has no responsible list and would otherwise pass as
// the user's own.
bool ActivityRules::esGestorPrincipal(const ActivityFacts& activity, const std::string& upperCaseUser) {
    if (!activity.open) return false;
    // An open activity without responsibles is the user's own.
    if (activity.responsibles.empty()) return true;
    return std::any_of(activity.responsibles.begin(), activity.responsibles.end(), [&](const ResponsibleFacts& r) {
        return r.isMain.has_value() && FILE_LOCAL::upper(r.userId) == upperCaseUser;
    });
}

// Every condition can only refuse. An absent status is not equal to kFinished and so does not
// block the change.
bool ActivityRules::puedeModificarActividad(const ActivityFacts& activity, const std::string& upperCaseUser) {
    if (activity.replayPending != 0) return false;
    if (!esGestorPrincipal(activity, upperCaseUser)) return false;
    if (activity.status == kFinished || activity.pendingClose) return false;
    return !noModificable(activity.type);
}

bool ActivityRules::tieneDetalleBP(const std::optional<std::string>& type) {
    return !FILE_LOCAL::among(type, FILE_LOCAL::kNoPartnerDetail);
}
bool ActivityRules::esVisitaAM(const std::optional<std::string>& type) { return FILE_LOCAL::among(type, FILE_LOCAL::kAmVisit); }
bool ActivityRules::noModificable(const std::optional<std::string>& type) {
    return FILE_LOCAL::among(type, FILE_LOCAL::kNotModifiable);
}

// Matching is exact and case-sensitive: "RF" gives "ZS10", "RP" gives "ZS20", and an unknown or
// absent front gives no type.
std::optional<std::string> ActivityRules::obtenerTipoActPorFrente(const std::optional<std::string>& front) {
    if (!front) return std::nullopt;
    if (*front == "FA" || *front == "RF" || *front == "RC") return std::string("ZS10");
    if (*front == "FC" || *front == "RP") return std::string("ZS20");
    return std::nullopt;
}

bool ActivityRules::isOperation(const std::optional<std::string>& lastOperation, const std::string& name) {
    return lastOperation && *lastOperation == name;
}

// Cuts the decimals off without rounding: "40.75" gives 40. Without a point the whole text is
// converted, and text that is no number or does not fit an int gives 0.
int ActivityRules::wholeMinutes(const std::optional<mobile::Decimal>& duration) {
    if (!duration) return 0;
    const std::string text = duration->toString();
    const auto point = text.find('.');
    try {
        return std::stoi(text.substr(0, point));
    } catch (const std::exception&) {
        return 0;
    }
}

// The product is computed in 64 bits, and negative minutes go back in time.
mobile::DateTime ActivityRules::plusMinutes(const mobile::DateTime& start, std::int64_t minutes) {
    return FILE_LOCAL::fromQt(FILE_LOCAL::toQt(start).addSecs(minutes * 60));
}

mobile::DateTime ActivityRules::plusDays(const mobile::DateTime& start, int days) {
    return FILE_LOCAL::fromQt(FILE_LOCAL::toQt(start).addDays(days));
}

// Adding the duration can move both dates. A start on 16 March at 23:40 with 40 minutes ends after
// midnight, so the window runs from 2 March to 1 April, not from 1 to 31 March.
PlanningWindow ActivityRules::planningWindow(const mobile::DateTime& start, int durationMinutes) {
    return {plusMinutes(plusDays(start, -kWindowDays), durationMinutes).date(),
            plusMinutes(plusDays(start, kWindowDays), durationMinutes).date()};
}

// 5 March at 14:07:09 gives "0503140709". The year is not part of it, so the same moment of
// another year gives the same identifier.
std::string ActivityRules::virtualId(const mobile::DateTime& moment) {
    char text[24];
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d", moment.date().day(), moment.date().month(), moment.time().hour(),
                  moment.time().minute(), moment.time().second());
    return text;
}

// With 14:07:09 and 14:07:10 taken, the identifier of 14:07:11 is returned. An empty `taken`
// accepts the first one. The result may therefore name a later moment than the one passed in.
std::string ActivityRules::uniqueVirtualId(const mobile::DateTime& moment, const std::function<bool(const std::string&)>& taken) {
    mobile::DateTime at = moment;
    // A day of seconds: beyond it the identifiers would repeat a year later anyway.
    for (int i = 0; i < 86400; ++i) {
        const std::string id = virtualId(at);
        if (!taken || !taken(id)) return id;
        at = FILE_LOCAL::fromQt(FILE_LOCAL::toQt(at).addSecs(1));
    }
    return virtualId(moment);
}
