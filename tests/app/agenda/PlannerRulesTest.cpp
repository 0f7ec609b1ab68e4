/*
 * Checks the rules that give planner entries their colours, marks and texts, that decide what a
 * tap on a block does, and that pick the pending entries a filter keeps. Most tests walk a table
 * of inputs and expected results, built by small helpers that leave a field unset when given a
 * null pointer. The filter cases share one candidate list and a fixed current time, and they name
 * their results by index into that list, so its order matters.
 */
#include "app/agenda/DropRules.h"
#include "app/agenda/PendingFilter.h"
#include "app/agenda/PendingRow.h"
#include "app/agenda/PlannerColors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace FILE_LOCAL {

using mobile::Date;

struct ColorCase {
    const char* type;
    int kind;
    bool frontFA;
    BlockColor color;
};

class ColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorTest, FollowsTheTypeAndPalesWhenClosed) {
    EXPECT_EQ(PlannerColors::obtenerColorParaActividad(GetParam().type, GetParam().kind, GetParam().frontFA), GetParam().color)
        << GetParam().type;
}

// Kind 1 lowers the last component from 0.9 to 0.3 and leaves the other three alone. The FA front
// changes the colour of ZP10 and ZS10, but ZA10 keeps its own. An unlisted type such as ZX99 is
// black at 1 for either kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorTest,
    ::testing::Values(ColorCase{"ZP10", 0, true, {106, 106, 0, 0.9}}, ColorCase{"ZS10", 1, true, {106, 106, 0, 0.3}},
                      ColorCase{"ZA10", 0, true, {32, 85, 39, 0.9}}, ColorCase{"ZP10", 0, false, {32, 85, 39, 0.9}},
                      ColorCase{"ZA20", 1, false, {166, 79, 0, 0.3}}, ColorCase{"ZS30", 0, false, {74, 114, 0, 0.9}},
                      ColorCase{"ZA61", 0, false, {166, 79, 0, 0.9}}, ColorCase{"ZS62", 0, false, {91, 102, 129, 0.9}},
                      ColorCase{"ZG01", 0, false, {28, 111, 139, 0.9}}, ColorCase{"ZX99", 0, false, {0, 0, 0, 1}},
                      ColorCase{"ZX99", 1, false, {0, 0, 0, 1}}));

// A null fin leaves the end date unset; ini is converted unconditionally and must be a real date.
PlannerActivity acompa(const char* status, const char* ini, const char* fin) {
    PlannerActivity a;
    a.type = "ZP62";
    a.status = status;
    a.dateIni = Date::fromText(ini);
    if (fin) a.dateFin = Date::fromText(fin);
    return a;
}

TEST(PlannerColorsTest, AccompanimentsMarkTheirWorkingDayOnly) {
    EXPECT_TRUE(PlannerColors::necesitaAcompa(acompa("E0002", "2019-03-20", "2019-03-20")));
    EXPECT_TRUE(PlannerColors::necesitaAcompa(acompa("E0003", "2019-03-20", "2019-03-20")));
    EXPECT_FALSE(PlannerColors::necesitaAcompa(acompa("E0001", "2019-03-20", "2019-03-20")));
    PlannerActivity visit = acompa("E0002", "2019-03-20", "2019-03-20");
    visit.type = "ZP10";
    EXPECT_FALSE(PlannerColors::necesitaAcompa(visit));

    // Slots count from Monday as 0 and follow the end date: March 18 to 22 gives Friday's 4, not
    // Monday's 0. A weekend or a missing end date gives no slot.
    EXPECT_EQ(PlannerColors::acompaSlot(acompa("E0002", "2019-03-20", "2019-03-20")), 2);             // Wednesday
    EXPECT_EQ(PlannerColors::acompaSlot(acompa("E0002", "2019-03-18", "2019-03-22")), 4);             // the end's day
    EXPECT_EQ(PlannerColors::acompaSlot(acompa("E0002", "2019-03-23", "2019-03-23")), std::nullopt);  // Saturday
    EXPECT_EQ(PlannerColors::acompaSlot(acompa("E0002", "2019-03-24", "2019-03-24")), std::nullopt);  // Sunday
    EXPECT_EQ(PlannerColors::acompaSlot(acompa("E0002", "2019-03-20", nullptr)), std::nullopt);
}

TEST(PlannerColorsTest, TheAccompanimentMarkNamesWhoAccompaniesInEachEdition) {
    // The wording depends on both codes: JOQ reads the same for GC and GA, while QELT swaps its
    // two letters and drops them for FA. An unknown first code gives an empty text.
    const struct {
        const char *type, *ges, *text;
    } cases[] = {
        {"JOQ", "GC", "Acomp. Gerente"},     {"JOQ", "GA", "Acomp. Gerente"},  {"QELT", "GA", "Acompañamiento MA"},
        {"QELT", "GC", "Acompañamiento AM"}, {"QELT", "FA", "Acompañamiento"}, {"OTRA", "GC", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlannerColors::acompaText(c.type, c.ges), QString::fromUtf8(c.text)) << c.type << " " << c.ges;
}

// --- a tap on a block ---

TEST(DropRulesTest, ATapOpensTheBlockOnlyWithAPartnerOrATypeThatNeedsNone) {
    const auto activity = [](const char* id, const char* type, const char* bp, const char* rol) {
        PlannerActivity a;
        a.id = id;
        a.type = type;
        a.bpNumber = bp;
        a.bpRol = rol;
        return a;
    };
    using T = DropRules::Tap;
    // Either a partner number or a role is enough to open the popover; with neither, the type
    // decides. The empty id wins over the missing partner: the same ZS10 with an id would give
    // NoPartner, without one it gives Nothing. A null pointer counts as NoPartner.
    const struct {
        const char* what;
        PlannerActivity a;
        T tap;
    } cases[] = {
        {"a point-of-sale visit", activity("A1", "ZS10", "100", "ZCRPDV"), T::Popover},
        {"only a role", activity("A1", "ZS10", "", "ZCRPDV"), T::Popover},
        {"no partner, a type that needs one", activity("A1", "ZS10", "", ""), T::NoPartner},
        {"no partner, a type that needs none", activity("A1", "ZG01", "", ""), T::Popover},
        {"no partner, a follow-up", activity("A1", "ZA61", "", ""), T::Popover},
        {"an activity without id", activity("", "ZS10", "", ""), T::Nothing},
    };
    for (const auto& c : cases) EXPECT_EQ(DropRules::tapOnBlock(&c.a), c.tap) << c.what;
    EXPECT_EQ(DropRules::tapOnBlock(nullptr), T::NoPartner) << "a block whose tag has no week entry";
}

// --- pending rows ---

TEST(PendingRowTest, ShowsWhoTheDaysItMayGoOnAndItsTypesColour) {
    PlannerLookups lookups;
    // Partner 200 is registered on the FA front and 100 has no entry, so one ZP10 type can show
    // both colours below.
    lookups.pointsOfSale["200"].front = "FA";
    const auto item = [](const char* name, const char* desc, const char* maxIni, const char* maxFin) {
        PendingItem i;
        i.bpName = QString::fromUtf8(name);
        i.activity.type = "ZP10";
        i.activity.bpNumber = "100";
        i.activity.description = desc;
        if (maxIni) i.activity.dateMaxIni = Date::fromText(maxIni);
        if (maxFin) i.activity.dateMaxFin = Date::fromText(maxFin);
        return i;
    };
    const struct {
        const char* what;
        PendingItem item;
        const char *title, *range;
    } cases[] = {
        {"named with its range", item("Bar Sol", "Visita", "2017-03-01", "2017-03-31"), "Bar Sol", "01/03/2017 - 31/03/2017"},
        {"no name: its description", item("", "Visita", "2017-03-01", nullptr), "Visita", "Creación Manual"},
        {"neither", item("", "", nullptr, "2017-03-31"), "Sin descripción", "Creación Manual"},
    };
    for (const auto& c : cases) {
        const PendingRowLook look = PendingRow::of(c.item, lookups);
        EXPECT_EQ(look.title, QString::fromUtf8(c.title)) << c.what;
        EXPECT_EQ(look.range, QString::fromUtf8(c.range)) << c.what;
        EXPECT_EQ(look.background, (BlockColor{32, 85, 39, 0.9})) << c.what;
    }
    PendingItem onFA = item("Bar", "", nullptr, nullptr);
    onFA.activity.bpNumber = "200";
    EXPECT_EQ(PendingRow::of(onFA, lookups).background, (BlockColor{106, 106, 0, 0.9})) << "a visit on the FA front";
}

// --- filters ---

PendingCandidate candidate(const char* rol, const char* city, const char* cp, const char* reseller, const char* pdv,
                           const char* gcF, const char* gcL, const char* dateMax) {
    PendingCandidate c;
    c.bpRol = rol;
    // Keeps a null apart from an empty string, so a candidate can lack a field altogether.
    const auto opt = [](const char* v) { return v ? std::optional<std::string>(v) : std::nullopt; };
    c.city = opt(city);
    c.postalCode = opt(cp);
    c.resellerName = opt(reseller);
    c.pdvName = opt(pdv);
    c.gcFname = opt(gcF);
    c.gcLname = opt(gcL);
    if (dateMax) c.dateMaxIni = Date::fromText(dateMax);
    return c;
}

// Candidate 4 has no names and no date, so it drops out as soon as one of those criteria is set.
const std::vector<PendingCandidate> kCandidates{
    candidate("ZCRPDV", "MADRID", "28001", nullptr, "Bar 100% Sol", "Ana", "Pérez", "2019-03-10"),            // 0
    candidate("ZCRPDV", "Alcalá de Henares", "28801", nullptr, "Bar_Luna", "Luis", "Gómez", "2019-03-18"),    // 1
    candidate("ZMVDIS", "Madrid", "28002", "Distribuciones Norte", nullptr, nullptr, nullptr, "2019-03-22"),  // 2
    candidate("ZCRPDV", "Toledo", "45001", "Distribuciones Norte", "Bar Luna", "Ana", "Ruiz", "2019-04-01"),  // 3
    candidate("ZCRPDV", "Sevilla", "41001", nullptr, nullptr, nullptr, nullptr, nullptr),                     // 4
};

struct FilterCase {
    const char* name;
    FilterCriteria criteria;
    std::vector<std::size_t> result;
};

// The fields are filled by position and six of them share a type, so swapped arguments would still
// compile. A fecha of -1 means no date window, since 0 is already a window of its own.
FilterCriteria crit(std::optional<QString> localidad, std::optional<QString> cp = {}, std::optional<QString> distrib = {},
                    std::optional<QString> nomPdv = {}, std::optional<QString> nomGC = {}, std::optional<QString> appGC = {},
                    int fecha = -1) {
    return FilterCriteria{localidad, cp, distrib, nomPdv, nomGC, appGC, fecha};
}

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, KeepsTheCandidatesThatMeetEverySetCriterion) {
    // This moment lies inside the week passed below, so the past and future windows each share a
    // candidate with the current week.
    const auto now = mobile::DateTime::fromText("2019-03-20 12:00:00");
    EXPECT_EQ(PendingFilter::apply(kCandidates, GetParam().criteria, Date(2019, 3, 18), Date(2019, 3, 22), now),
              GetParam().result)
        << GetParam().name;
}

// Set criteria must all hold, and text matches anywhere in the field. Window 0 takes dates before
// now and window 2 later ones, while window 1 runs from Monday to Friday with both included:
// candidate 1 on March 18 is in 0 and 1, candidate 2 on March 22 in 1 and 2. The pattern r_L must
// find Bar_Luna alone; as a wildcard, the underscore would also match the space in Bar Luna.
INSTANTIATE_TEST_SUITE_P(Cases, FilterTest,
                         ::testing::Values(FilterCase{"town ignores case inside the name", crit("dri"), {0, 2}},
                                           FilterCase{"town ignores accents", crit("alcala"), {1}},
                                           FilterCase{"town and postal code", crit("madrid", "2800"), {0, 2}},
                                           FilterCase{"town and a postal code nobody has", crit("madrid", "99"), {}},
                                           FilterCase{"distributor name whatever the role", crit({}, {}, "norte"), {2, 3}},
                                           FilterCase{"a typed percent sign matches itself", crit({}, {}, {}, "100%"), {0}},
                                           FilterCase{"a typed underscore matches itself", crit({}, {}, {}, "r_L"), {1}},
                                           FilterCase{"point-of-sale name", crit({}, {}, {}, "luna"), {1, 3}},
                                           FilterCase{"past window", crit({}, {}, {}, {}, {}, {}, 0), {0, 1}},
                                           FilterCase{"current week, both bounds", crit({}, {}, {}, {}, {}, {}, 1), {1, 2}},
                                           FilterCase{"future window", crit({}, {}, {}, {}, {}, {}, 2), {2, 3}},
                                           FilterCase{
                                               "manager first name drops other roles", crit({}, {}, {}, {}, "ana"), {0, 3}},
                                           FilterCase{"manager names together", crit({}, {}, {}, {}, "ana", "ruiz"), {3}},
                                           FilterCase{"emptied fields count as not set", crit("", "", "", "", "", "", 2), {2, 3}},
                                           FilterCase{"nothing set keeps everything", crit({}), {0, 1, 2, 3, 4}}));

TEST(PendingFilterTest, NamePatternsEscapeWhatTheUserTypes) {
    EXPECT_EQ(PendingFilter::namePattern("Bar"), "%Bar%");
    EXPECT_EQ(PendingFilter::namePattern("100%_\\"), "%100\\%\\_\\\\%");
    EXPECT_FALSE(crit("", "").anySet());
    // Empty texts do not count as set, but a fecha of 0 does, so the check cannot simply test for
    // a nonzero value.
    EXPECT_TRUE(crit("", "", {}, {}, {}, {}, 0).anySet());
    EXPECT_TRUE(crit("a").anySet());
}

}  // namespace FILE_LOCAL
}  // namespace
