/*
 * Decides whether to propose a synchronization and with which text. The entry point is decide: it
 * first rules out the states in which no prompt may appear, then takes the interval from the
 * pushed setting and tries the daily rule before the pending one. The smaller rules only compare
 * seconds since 1970, while storedTime turns a stored value into the optional that decide expects.
 */
#include "app/sync/SyncPromptRules.h"

#include "foundation/Calendar.h"
#include "foundation/Dates.h"
#include "foundation/UserDefaults.h"

#include <charconv>
#include <cmath>

const QString SyncPromptRules::kDailyTitle = QStringLiteral("Sincronización Diaria");
const QString SyncPromptRules::kDailyMessage = QStringLiteral(
    "Es necesario realizar una sincronización para obtener los datos actualizados. ¿Quieres lanzar la "
    "sincronización?");
const QString SyncPromptRules::kPendingTitle = QStringLiteral("Sincronización");
const QString SyncPromptRules::kPendingMessage = QStringLiteral("Existen operaciones pendientes, ¿Quieres sincronizar?.");
const QString SyncPromptRules::kAnswerNo = QStringLiteral("No");
const QString SyncPromptRules::kAnswerYes = QStringLiteral("Si");

namespace {
namespace FILE_LOCAL {

// The number a text starts with (after blanks and an optional sign), independent of the process locale.
std::optional<double> leadingNumber(const QString& text) {
    const QByteArray bytes = text.trimmed().toUtf8();
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    // std::from_chars reads a minus sign but not a plus, so the plus is skipped by hand. Reading
    // stops at the first character that does not fit: "+3600 s" gives 3600.
    if (begin != end && *begin == '+') ++begin;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr == begin) return std::nullopt;
    return value;
}

}  // namespace FILE_LOCAL
}  // namespace

double SyncPromptRules::planificacionEntreSincronizaciones(const std::optional<QString>& custom2) {
    if (!custom2 || custom2->isEmpty()) return kDefaultInterval;
    const auto value = FILE_LOCAL::leadingNumber(*custom2);
    // std::from_chars also accepts "inf" and "nan", hence the finite check; "-5" falls back to
    // 10800 too.
    if (!value || !std::isfinite(*value) || *value <= 0) return kDefaultInterval;
    return *value;
}

bool SyncPromptRules::puedeSincronizarCadaTresHoras(double now, double lastAllSync, double interval) {
    return now - lastAllSync > interval;
}

bool SyncPromptRules::puedePreguntarCadaTresHoras(double now, double lastAsk, double interval) {
    return now - lastAsk > interval;
}

bool SyncPromptRules::sincronizacionDiaria(double now, double lastAllSync, const QString& timeZoneId) {
    if (lastAllSync <= 0) return true;
    const foundation::Calendar calendar(timeZoneId);
    const QDateTime today = foundation::toDateTime(mobile::fromSecondsSinceEpoch(now));
    const QDateTime last = foundation::toDateTime(mobile::fromSecondsSinceEpoch(lastAllSync));
    // Calendar days are compared, not hours elapsed: a synchronization at 23:50 is due again at
    // 00:10.
    return !calendar.isDate(today, last, foundation::CalendarUnit::Day);
}

SyncPromptDecision SyncPromptRules::decide(const SyncPromptInputs& in) {
    if (in.connectionStatus != kConnectedStatus || !in.networkReachable || in.synchronizing || in.promptShowing) return {};
    const double interval = planificacionEntreSincronizaciones(in.custom2);
    // A missing time becomes 0, so the time elapsed since it is far above an ordinary interval and
    // does not hold the prompt back.
    const double lastAllSync = in.lastAllSync.value_or(0);
    const bool mayAsk = puedePreguntarCadaTresHoras(in.now, in.lastAsk.value_or(0), interval);
    if (sincronizacionDiaria(in.now, lastAllSync, in.timeZoneId) && mayAsk)
        return {SyncPromptKind::Daily, kDailyTitle, kDailyMessage};
    // Reached with `mayAsk` true only if today already had a full synchronization: after one at
    // 08:00 and an interval of 10800, this prompt can appear just past 11:00.
    if (in.hasPendingOperations && puedeSincronizarCadaTresHoras(in.now, lastAllSync, interval) && mayAsk)
        return {SyncPromptKind::Pending, kPendingTitle, kPendingMessage};
    return {};
}

std::optional<double> SyncPromptRules::storedTime(const foundation::UserDefaults& defaults, const QString& key) {
    const QVariant value = defaults.objectForKey(key);
    bool ok = false;
    const double seconds = value.toDouble(&ok);
    if (!value.isValid() || !ok) return std::nullopt;
    return seconds;
}
