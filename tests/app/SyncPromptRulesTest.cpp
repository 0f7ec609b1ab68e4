/*
 * Checks the rules that decide whether to prompt for a synchronization: the interval taken from a
 * server setting, the elapsed-time rules, the once-a-day rule and the decision that combines them.
 * Times are seconds since 1970 held as doubles, and the current time is passed in, so no clock has
 * to be replaced. The decision cases start from one set of inputs that leads to no prompt, and
 * each changes just the inputs it is about. The last test covers how stored times are read from
 * the settings.
 */
#include "app/sync/SyncPromptRules.h"

#include "app/AppTestSupport.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QTimeZone>

#include <optional>

namespace {

// Turns a wall-clock time in a zone into seconds since 1970. With the default zone, noon on 10
// March 2026 is 11:00 UTC, because Madrid is one hour ahead in winter.
double at(int y, int mo, int d, int h, int mi, const char* zone = "Europe/Madrid") {
    const QDateTime t(QDate(y, mo, d), QTime(h, mi), QTimeZone(QByteArray(zone)));
    // Dividing by 1000.0 and not by an integer keeps the milliseconds as a fraction.
    return static_cast<double>(t.toMSecsSinceEpoch()) / 1000.0;
}

// A present-day time, where single precision would only see steps of 128 seconds.
const double kNow = at(2026, 3, 10, 12, 0);

// The setting is optional because a missing value and an empty one are separate inputs, though
// both must give 10800.
struct IntervalCase {
    std::optional<QString> custom2;
    double interval;
};

class IntervalTest : public ::testing::TestWithParam<IntervalCase> {};

// Text that gives no finite number above zero falls back to 10800 seconds, which is three hours.
TEST_P(IntervalTest, ComesFromCustom2WithASafeFallback) {
    EXPECT_DOUBLE_EQ(SyncPromptRules::planificacionEntreSincronizaciones(GetParam().custom2), GetParam().interval);
}

INSTANTIATE_TEST_SUITE_P(SyncPrompt, IntervalTest,
                         ::testing::Values(IntervalCase{std::nullopt, 10800}, IntervalCase{QString(""), 10800},
                                           IntervalCase{QString("3600"), 3600}, IntervalCase{QString("600"), 600},
                                           IntervalCase{QString(" 900s"), 900},  // the leading number counts
                                           IntervalCase{QString("1e3"), 1000}, IntervalCase{QString("abc"), 10800},
                                           // an interval of zero or less would prompt endlessly
                                           IntervalCase{QString("0"), 10800}, IntervalCase{QString("-60"), 10800},
                                           IntervalCase{QString("nan"), 10800}, IntervalCase{QString("inf"), 10800}));

// Elapsed time is turned into a stored time by subtracting it from kNow, so each row reads as an
// age.
struct ElapsedCase {
    double elapsed;  // seconds since the stored time
    bool allowed;
};

class IntervalRuleTest : public ::testing::TestWithParam<ElapsedCase> {};

// Exactly 10800 seconds is still too soon, and 10800.5 is enough. That half second is lost if
// either time passes through single precision.
TEST_P(IntervalRuleTest, BothRulesNeedStrictlyMoreThanOneInterval) {
    const double stored = kNow - GetParam().elapsed;
    EXPECT_EQ(SyncPromptRules::puedeSincronizarCadaTresHoras(kNow, stored, 10800), GetParam().allowed);
    EXPECT_EQ(SyncPromptRules::puedePreguntarCadaTresHoras(kNow, stored, 10800), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(SyncPrompt, IntervalRuleTest,
                         ::testing::Values(ElapsedCase{1000, false}, ElapsedCase{10799, false}, ElapsedCase{10800, false},
                                           ElapsedCase{10800.5, true}, ElapsedCase{10801, true}, ElapsedCase{10900, true}));

// A stored 0 stands for never. The elapsed time is then the whole of kNow, far more than 10800
// seconds.
TEST(SyncPrompt, NeverSynchronizedAllowsASynchronization) {
    EXPECT_TRUE(SyncPromptRules::puedeSincronizarCadaTresHoras(kNow, 0, 10800));
}

struct DailyCase {
    const char* name;
    double now;
    double lastAllSync;
    const char* zone;
    bool due;
};

class DailyRuleTest : public ::testing::TestWithParam<DailyCase> {};

// Calendar days are compared, not 24-hour spans. Two minutes across midnight, 23:59 to 00:01, make
// it due, while almost 24 hours within one day, 00:00 to 23:59, do not.
TEST_P(DailyRuleTest, IsDueWhenTheLastFullSynchronizationWasNotToday) {
    const DailyCase& c = GetParam();
    EXPECT_EQ(SyncPromptRules::sincronizacionDiaria(c.now, c.lastAllSync, QString::fromLatin1(c.zone)), c.due);
}

INSTANTIATE_TEST_SUITE_P(
    SyncPrompt, DailyRuleTest,
    ::testing::Values(
        DailyCase{"Never", kNow, 0, "Europe/Madrid", true},
        DailyCase{"YesterdayJustBeforeMidnight", at(2026, 3, 10, 0, 1), at(2026, 3, 9, 23, 59), "Europe/Madrid", true},
        DailyCase{"EarlierToday", at(2026, 3, 10, 23, 59), at(2026, 3, 10, 0, 0), "Europe/Madrid", false},
        // 22:30 and 23:30 UTC on the 9th are the 9th and the 10th in Madrid
        DailyCase{"DayOfTheZoneMadrid", at(2026, 3, 9, 23, 30, "UTC"), at(2026, 3, 9, 22, 30, "UTC"), "Europe/Madrid", true},
        DailyCase{"DayOfTheZoneUtc", at(2026, 3, 9, 23, 30, "UTC"), at(2026, 3, 9, 22, 30, "UTC"), "UTC", false}),
    [](const auto& p) { return std::string(p.param.name); });

// --- The prompt decision --------------------------------------------------------------------------------------

SyncPromptInputs connectedNow() {
    // These inputs allow a prompt but give no reason for one: the last full synchronization was
    // today and nothing is pending. A case that expects None must therefore add a reason first, or
    // it would pass without testing its condition.
    SyncPromptInputs in;
    in.now = kNow;
    // This status lets a prompt through; the case that sets 102 instead expects none.
    in.connectionStatus = 103;
    in.networkReachable = true;
    in.timeZoneId = QStringLiteral("Europe/Madrid");
    // kNow is noon, so this is 11:00 on the same day. It is also less than the default interval of
    // 10800 seconds, so the pending rule is not met either.
    in.lastAllSync = kNow - 3600;  // synchronized an hour ago, today
    return in;
}

// The callable edits a fresh copy of the base inputs, so no case sees the changes of another.
struct DecisionCase {
    const char* name;
    std::function<void(SyncPromptInputs&)> given;
    SyncPromptKind expected;
};

class DecisionTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(DecisionTest, ChoosesThePromptToShow) {
    SyncPromptInputs in = connectedNow();
    GetParam().given(in);
    const SyncPromptDecision decision = SyncPromptRules::decide(in);
    EXPECT_EQ(decision.kind, GetParam().expected);
    // The title is checked for the two kinds that show a prompt; for None it is left open.
    if (decision.kind == SyncPromptKind::Daily) {
        EXPECT_EQ(decision.title, QString("Sincronización Diaria"));
    }
    if (decision.kind == SyncPromptKind::Pending) {
        EXPECT_EQ(decision.title, QString("Sincronización"));
    }
}

// Exactly one day before kNow is noon on 9 March, so the daily rule is met. lastAsk stays unset,
// which counts as never asked.
const auto kDailyDue = [](SyncPromptInputs& in) { in.lastAllSync = kNow - 86400; };

INSTANTIATE_TEST_SUITE_P(
    SyncPrompt, DecisionTest,
    ::testing::Values(DecisionCase{"DailyDueNeverAsked", kDailyDue, SyncPromptKind::Daily},
                      DecisionCase{"DailyDueWithNothingStored", [](auto& in) { in.lastAllSync.reset(); }, SyncPromptKind::Daily},
                      DecisionCase{"DailyDueButAnsweredNoRecently",
                                   [](auto& in) {
                                       kDailyDue(in);
                                       // Asked 1000 seconds ago, well inside 10800. Pending
                                       // operations are added as well, to show that the recent
                                       // question does not give way to the other prompt.
                                       in.lastAsk = kNow - 1000;
                                       in.hasPendingOperations = true;
                                   },
                                   SyncPromptKind::None},
                      DecisionCase{"DailyDueNotConnected",
                                   [](auto& in) {
                                       // The daily prompt is made due first, so that the
                                       // connection status alone explains the None. The next three
                                       // cases follow the same pattern.
                                       kDailyDue(in);
                                       in.connectionStatus = 102;
                                   },
                                   SyncPromptKind::None},
                      DecisionCase{"DailyDueWithoutNetwork",
                                   [](auto& in) {
                                       kDailyDue(in);
                                       in.networkReachable = false;
                                   },
                                   SyncPromptKind::None},
                      DecisionCase{"DailyDueWhileSynchronizing",
                                   [](auto& in) {
                                       kDailyDue(in);
                                       in.synchronizing = true;
                                   },
                                   SyncPromptKind::None},
                      DecisionCase{"DailyDueWhileAPromptShows",
                                   [](auto& in) {
                                       kDailyDue(in);
                                       in.promptShowing = true;
                                   },
                                   SyncPromptKind::None},
                      DecisionCase{"PendingAfterAnInterval",
                                   [](auto& in) {
                                       // From 08:00 to noon is 14400 seconds, more than 10800, yet
                                       // still today. The daily prompt is not due, so the pending
                                       // one can show.
                                       in.lastAllSync = at(2026, 3, 10, 8, 0);
                                       in.hasPendingOperations = true;
                                   },
                                   SyncPromptKind::Pending},
                      DecisionCase{"PendingWithinTheInterval", [](auto& in) { in.hasPendingOperations = true; },
                                   SyncPromptKind::None},
                      DecisionCase{"NothingPendingAfterAnInterval", [](auto& in) { in.lastAllSync = at(2026, 3, 10, 8, 0); },
                                   SyncPromptKind::None},
                      DecisionCase{"PendingShorterServerInterval",
                                   [](auto& in) {
                                       in.custom2 = QString("3600");
                                       // 3700 seconds lies between the server's 3600 and the
                                       // default 10800, so the prompt shows only if the server's
                                       // value is used.
                                       in.lastAllSync = kNow - 3700;
                                       in.hasPendingOperations = true;
                                   },
                                   SyncPromptKind::Pending},
                      DecisionCase{"DailyAskedAnHourAgoWithServerInterval3600",
                                   [](auto& in) {
                                       kDailyDue(in);
                                       in.custom2 = QString("3600");
                                       // 4000 seconds since the last question is more than 3600,
                                       // so asking again is allowed. The two cases after this keep
                                       // the same age without a usable server interval; 10800 then
                                       // applies and nothing shows.
                                       in.lastAsk = kNow - 4000;
                                   },
                                   SyncPromptKind::Daily},
                      DecisionCase{"DailyAskedAnHourAgoWithoutServerInterval",
                                   [](auto& in) {
                                       kDailyDue(in);
                                       in.lastAsk = kNow - 4000;
                                   },
                                   SyncPromptKind::None},
                      DecisionCase{"DailyAskedAnHourAgoWithEmptyServerInterval",
                                   [](auto& in) {
                                       kDailyDue(in);
                                       // An empty setting must act like a missing one. Read as
                                       // zero, it would let the question return after any wait.
                                       in.custom2 = QString("");
                                       in.lastAsk = kNow - 4000;
                                   },
                                   SyncPromptKind::None},
                      DecisionCase{"DailyAskedASecondAgoWithUnreadableServerInterval",
                                   [](auto& in) {
                                       kDailyDue(in);
                                       in.custom2 = QString("abc");
                                       // One second is enough to catch unreadable text being taken
                                       // as an interval of 0, since 1 is more than 0. With the
                                       // fallback of 10800 nothing shows.
                                       in.lastAsk = kNow - 1;
                                   },
                                   SyncPromptKind::None}),
    [](const auto& p) { return std::string(p.param.name); });

using StoredTimeTest = apptest::SettingsTest;

// A value that is not a number and a key that was never set both read as nothing, not as 0, so
// callers can tell them from a stored time.
TEST_F(StoredTimeTest, StoredTimesAreReadAsNumbers) {
    set("kLastAllSync", 1.7e9);
    set("kLastAsk", "not a time");
    EXPECT_EQ(SyncPromptRules::storedTime(defaults(), "kLastAllSync"), 1.7e9);
    EXPECT_EQ(SyncPromptRules::storedTime(defaults(), "kLastAsk"), std::nullopt);
    EXPECT_EQ(SyncPromptRules::storedTime(defaults(), "kLastActSync"), std::nullopt);
}

}  // namespace
