// The activity service's rules as tables: who may change an activity, what its type allows, the dates and
// identifiers of activities made on the device.
#include "app/activityrules/ActivityRules.h"

#include <gtest/gtest.h>

#include <set>

namespace {
namespace FILE_LOCAL {

using R = ActivityRules;

// Lets the tables below write their moments as plain text, in the form "2026-03-10 10:00:00".
mobile::DateTime at(const char* text) { return mobile::DateTime::fromText(text); }

TEST(ActivityRules, ModifyRules) {
    const ResponsibleFacts mine{std::string("X"), "rep01"};
    // An empty flag and a missing one are different values here: the first makes its line count as
    // main manager, the second does not.
    const ResponsibleFacts mineEmptyFlag{std::string(""), "REP01"};
    const ResponsibleFacts mineNoFlag{std::nullopt, "REP01"};
    const ResponsibleFacts other{std::string("X"), "REP02"};
    struct Case {
        const char* what;
        // The facts are, in order: whether the activity is open, its responsibles, the count
        // waiting for replay, the status, the type, and whether it is on the pending-close list.
        ActivityFacts facts;
        bool manager;
        bool modifiable;
    };
    // Being the manager is necessary but not enough. The rows from "waiting for its replay" to "a
    // blocking type" change one fact at a time, and each alone forbids the change while the user
    // remains manager. User identifiers match regardless of case, and one matching line among
    // several is enough.
    const std::vector<Case> cases = {
        {"no responsibles: the user's own", {true, {}, 0, "E0002", "ZS10", false}, true, true},
        {"main manager in lower case", {true, {mine}, 0, "E0002", "ZS10", false}, true, true},
        {"an empty main flag counts", {true, {mineEmptyFlag}, 0, "E0001", "ZS10", false}, true, true},
        {"no main flag does not count", {true, {mineNoFlag}, 0, "E0002", "ZS10", false}, false, false},
        {"another manager", {true, {other}, 0, "E0002", "ZS10", false}, false, false},
        {"another, then the user", {true, {other, mine}, 0, "E0002", "ZS10", false}, true, true},
        {"closed activity", {false, {}, 0, "E0003", "ZS10", false}, false, false},
        {"waiting for its replay", {true, {mine}, 3, "E0002", "ZS10", false}, true, false},
        {"finished", {true, {mine}, 0, "E0003", "ZS10", false}, true, false},
        {"on the pending-close list", {true, {mine}, 0, "E0002", "ZS10", true}, true, false},
        {"a blocking type", {true, {mine}, 0, "E0002", "ZS61", false}, true, false},
        {"an AM visit whose type does not block", {true, {mine}, 0, "E0002", "ZS62", false}, true, true},
        {"no type", {true, {mine}, 0, "E0002", std::nullopt, false}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(R::esGestorPrincipal(c.facts, "REP01"), c.manager);
        EXPECT_EQ(R::puedeModificarActividad(c.facts, "REP01"), c.modifiable);
    }
}

TEST(ActivityRules, TypeTables) {
    struct Case {
        std::optional<std::string> type;
        bool partnerDetail;
        bool amVisit;
        bool blocks;
    };
    // The three answers are independent: ZS62 is an AM visit with partner detail that does not
    // block, while ZS61 has no detail and blocks. Types are compared with their case, so "zs61"
    // behaves like an absent type, which has partner detail and blocks nothing.
    const std::vector<Case> cases = {
        {"ZS10", true, false, false},       {"ZS61", false, true, true},   {"ZS62", true, true, false},
        {"ZP63", true, true, false},        {"ZG01", false, false, false}, {"ZS40", false, false, false},
        {"ZA80", false, false, false},      {"ZA60", false, true, true},   {"zs61", true, false, false},
        {std::nullopt, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.value_or("(none)"));
        EXPECT_EQ(R::tieneDetalleBP(c.type), c.partnerDetail);
        EXPECT_EQ(R::esVisitaAM(c.type), c.amVisit);
        EXPECT_EQ(R::noModificable(c.type), c.blocks);
    }
    // Several fronts share a type. An unknown front, or one in lower case, gives no type instead
    // of a default, so callers must handle the empty result.
    const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> fronts = {
        {"FA", "ZS10"}, {"RF", "ZS10"},       {"RC", "ZS10"},       {"FC", "ZS20"},
        {"RP", "ZS20"}, {"fa", std::nullopt}, {"XX", std::nullopt}, {std::nullopt, std::nullopt}};
    for (const auto& [front, type] : fronts) EXPECT_EQ(R::obtenerTipoActPorFrente(front), type);
    EXPECT_TRUE(R::isOperation(std::string("CLOSE_ACTVT"), "CLOSE_ACTVT"));
    // A row without a last operation matches no operation name.
    EXPECT_FALSE(R::isOperation(std::nullopt, "CLOSE_ACTVT"));
}

TEST(ActivityRules, DurationsAndWindows) {
    EXPECT_EQ(R::wholeMinutes(std::nullopt), 0);
    EXPECT_EQ(R::wholeMinutes(mobile::Decimal::fromText("30")), 30);
    // The fraction is cut off, not rounded: 90.75 gives 90, not 91.
    EXPECT_EQ(R::wholeMinutes(mobile::Decimal::fromText("90.75")), 90);
    EXPECT_EQ(R::plusMinutes(at("2026-03-10 10:00:00"), 40), at("2026-03-10 10:40:00"));
    // Wall-clock values: the night the clocks change keeps its 40 minutes.
    EXPECT_EQ(R::plusMinutes(at("2026-03-29 01:50:00"), 40), at("2026-03-29 02:30:00"));
    struct Case {
        const char* start;
        int minutes;
        const char* ini;
        const char* fin;
    };
    // The window runs 15 days either side of the activity's end, not its start. 10 March 10:00
    // plus 40 minutes is still 10 March, giving 23 February to 25 March. 10 March 23:40 plus 40
    // minutes is 11 March 00:20, giving 24 February to 26 March.
    const std::vector<Case> cases = {
        {"2026-03-10 10:00:00", 40, "2026-02-23", "2026-03-25"},
        // The end passes midnight: both window dates follow it.
        {"2017-03-10 23:40:00", 40, "2017-02-24", "2017-03-26"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        const auto w = R::planningWindow(at(c.start), c.minutes);
        EXPECT_EQ(w.ini, mobile::Date::fromText(c.ini));
        EXPECT_EQ(w.fin, mobile::Date::fromText(c.fin));
    }
}

TEST(ActivityRules, DeviceMadeIdentifiersFitTheKeyAndAreFree) {
    struct Case {
        const char* moment;
        const char* id;
    };
    // The identifier is day, month, hour, minute and second, two digits each: 15 March 21:05:07
    // becomes 15 03 21 05 07. The year is left out, so the same moment in another year gives the
    // same identifier and uniqueness needs the separate check below.
    const std::vector<Case> cases = {
        {"2026-03-15 21:05:07", "1503210507"},  // the 24-hour clock: 21, not 09
        {"2026-07-03 14:05:09", "0307140509"},
        {"2026-07-03 02:05:09", "0307020509"},  // not the same as the afternoon
    };
    for (const auto& c : cases) {
        const auto id = R::virtualId(at(c.moment));
        EXPECT_EQ(id, c.id);
        // The ten digits must fit the key's length, so there is no room for a longer pattern
        // unless that limit allows it.
        EXPECT_LE(id.size(), R::kIdLength);
    }
    // The first two candidates are taken, so the search must move on twice, from second 07 to 08
    // to 09.
    std::set<std::string> held = {"1503210507", "1503210508"};
    EXPECT_EQ(R::uniqueVirtualId(at("2026-03-15 21:05:07"), [&](const std::string& id) { return held.count(id) > 0; }),
              "1503210509");
    // The search advances the moment, not the number: one second after 15 March 23:59:59 is 16
    // March 00:00:00, hence 1603000000. Adding one to the digits would give 1503235960, which is
    // no valid time.
    EXPECT_EQ(R::uniqueVirtualId(at("2026-03-15 23:59:59"), [](const std::string& id) { return id == "1503235959"; }),
              "1603000000");
}

}  // namespace FILE_LOCAL
}  // namespace
