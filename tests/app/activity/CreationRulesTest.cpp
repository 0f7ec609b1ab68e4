// The activity-creation form's rules as tables: types by edition, manager type and partner; partner kinds,
// rows and sizes; the checks; the description; the postal code and the partner search.
#include "app/activity/CreationRules.h"

#include "app/config/Configurations.h"

#include "mobile/text/TextLines.h"

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

using R = CreationRules;

// Written out by hand and not taken from the rules, so that codes the rules do not offer are tried
// as well. Tests that need the complete set add the codes of typeRules() to it.
const std::vector<std::string> kCodes = {"ZS10", "ZS20", "ZS30", "ZS40", "ZS50", "ZS60", "ZS61", "ZS62", "ZS63",
                                         "ZP10", "ZP20", "ZP30", "ZP60", "ZP63", "ZA10", "ZA20", "ZA30", "ZA01",
                                         "ZA60", "ZP70", "ZA40", "ZA50", "ZA70", "ZA80", "ZP80", "ZA61", "ZA02"};

// Asks the agenda rule about each code without checking its family first. The result can therefore
// hold codes of another family, and the test below counts single codes instead of comparing whole
// lists.
std::vector<std::string> offered(TypeSource source) {
    std::vector<std::string> out;
    for (const auto& c : kCodes)
        if (R::offeredInAgenda(source, c)) out.push_back(c);
    return out;
}

// For JOQ the manager type makes no difference. For QELT only GA has a source of its own, while GC
// and FA share ZP.
TEST(CreationRules, AgendaTypesByEditionAndManager) {
    EXPECT_EQ(R::typeSource("JOQ", "GC"), TypeSource::ZS);
    EXPECT_EQ(R::typeSource("JOQ", "GA"), TypeSource::ZS);
    EXPECT_EQ(R::typeSource("JOQ", "FA"), TypeSource::ZS);
    EXPECT_EQ(R::typeSource("QELT", "GC"), TypeSource::ZP);
    EXPECT_EQ(R::typeSource("QELT", "GA"), TypeSource::GA);
    EXPECT_EQ(R::typeSource("QELT", "FA"), TypeSource::ZP);
    // Each source is read from its own family; the exclusions of that family apply.
    const auto zs = offered(TypeSource::ZS);
    for (const char* gone : {"ZS60", "ZS61", "ZS62", "ZS63"}) EXPECT_EQ(std::count(zs.begin(), zs.end(), gone), 0);
    EXPECT_EQ(std::count(zs.begin(), zs.end(), "ZS10"), 1);
    const auto zp = offered(TypeSource::ZP);
    EXPECT_EQ(std::count(zp.begin(), zp.end(), "ZP60"), 0);
    EXPECT_EQ(std::count(zp.begin(), zp.end(), "ZP63"), 0);
    EXPECT_EQ(std::count(zp.begin(), zp.end(), "ZP10"), 1);
    const auto ga = offered(TypeSource::GA);
    // This source also reads some ZP codes, so the exclusion of ZP60 has to hold here as well as
    // for ZP.
    for (const char* gone : {"ZA01", "ZA60", "ZP60"}) EXPECT_EQ(std::count(ga.begin(), ga.end(), gone), 0);
}

// Tries every code against one partner at a time. Fronts FA, RC and RF lead to the source's type
// ending in 10, RP and FC to the one ending in 20; a missing or unknown front gives nothing.
TEST(CreationRules, PartnerTypes) {
    struct Case {
        const char* what;
        std::string_view edition, manager;
        bool indirect;
        // 0 is a point of sale, 1 a distributor and -1 a role that is neither, for which no type
        // is offered.
        int kind;
        std::optional<std::string> front;
        std::vector<std::string> expected;
    };
    // The distributor case expects ZP30 and ZA30 even for JOQ, because offeredForPartner does not
    // look at the family for it; callers narrow the codes with inFamily first. The indirect cases
    // do depend on the source: ZS30, ZP30 or ZA30.
    const std::vector<Case> cases = {
        {"JOQ point of sale FA", "JOQ", "GC", false, 0, "FA", {"ZS10"}},
        {"JOQ point of sale RC", "JOQ", "GC", false, 0, "RC", {"ZS10"}},
        {"JOQ point of sale RP", "JOQ", "GC", false, 0, "RP", {"ZS20"}},
        {"JOQ area manager FA", "JOQ", "GA", false, 0, "FA", {"ZS10"}},
        {"no front", "JOQ", "GC", false, 0, std::nullopt, {}},
        {"another front", "JOQ", "GC", false, 0, "XX", {}},
        {"QELT GC front FA", "QELT", "GC", false, 0, "FA", {"ZP10"}},
        {"QELT GA front FC", "QELT", "GA", false, 0, "FC", {"ZA20"}},
        {"QELT FA front RF", "QELT", "FA", false, 0, "RF", {"ZP10"}},
        {"distributor", "JOQ", "GC", false, 1, std::nullopt, {"ZS30", "ZS40", "ZS50", "ZP30", "ZA30"}},
        {"indirect point of sale", "JOQ", "GC", true, 0, "FA", {"ZS30"}},
        {"QELT indirect point of sale", "QELT", "GC", true, 0, "FA", {"ZP30"}},
        {"QELT area manager's indirect point of sale", "QELT", "GA", true, 0, "FA", {"ZA30"}},
        {"a role that is neither", "JOQ", "GC", false, -1, "FA", {}},
    };
    // ZG01 and ZP60 are in the list though no case expects them, so a rule that let either through
    // would fail.
    const std::vector<std::string> all = {"ZS10", "ZS20", "ZS30", "ZS40", "ZS50", "ZP10", "ZP20",
                                          "ZP30", "ZA10", "ZA20", "ZA30", "ZG01", "ZP60"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> got;
        const TypeSource source = R::typeSource(c.edition, c.manager);
        for (const auto& code : all)
            if (R::offeredForPartner(source, c.indirect, c.kind, c.front, code)) got.push_back(code);
        // Both sides are sorted, so the order of the code list plays no part.
        std::sort(got.begin(), got.end());
        auto expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
    }
}

// Every configuration the project builds plans its visits from its own value list: the agenda offers types of it,
// a point of sale of each front one of its visit types, an indirect point of sale its distributor visit, and each
// type offered is one the form can create. The value list holds every code the form knows.
TEST(CreationRules, EveryConfigurationPlansFromItsOwnList) {
    std::vector<std::string> valueList = kCodes;
    for (const auto& rule : R::typeRules()) valueList.emplace_back(rule.code);
    // Sorting comes first because std::unique removes only neighbouring duplicates. Without it a
    // code named both in kCodes and in the rules could appear twice, and the checks for exactly
    // one type per front would fail.
    std::sort(valueList.begin(), valueList.end());
    valueList.erase(std::unique(valueList.begin(), valueList.end()), valueList.end());
    const auto monday = mobile::DateTime::fromText("2026-03-09 10:00:00");
    // A type can be created if the form's checks can be met. A type with a partner row needs a
    // source of candidates and passes with a partner held; the others must pass without a partner,
    // here with address and postal code filled in because ZG01 requires them.
    const auto creatable = [&](const std::string& code) {
        if (R::necesitaInterlocutor(code) >= 0)
            return R::candidateSource(code) != ActivityTypeRule::Candidates::None &&
                   R::comprobarCampos({code, true, monday, {}, {}});
        return R::comprobarCampos({code, false, monday, QStringLiteral("Calle 1"), QStringLiteral("28001")});
    };
    for (const BuildConfiguration& c : kBuildConfigurations) {
        SCOPED_TRACE(std::string(c.edition) + "/" + std::string(c.manager));
        const TypeSource source = R::typeSource(c.edition, c.manager);
        std::vector<std::string> own;
        // This is the family filter that offeredForPartner leaves to its callers. From here on
        // only the configuration's own codes are tried.
        for (const auto& code : valueList)
            if (R::inFamily(source, code)) own.push_back(code);
        // An empty list would let the loops below pass without checking anything.
        ASSERT_FALSE(own.empty());
        std::vector<std::string> agenda;
        for (const auto& code : own)
            if (R::offeredInAgenda(source, code)) agenda.push_back(code);
        EXPECT_FALSE(agenda.empty()) << "the agenda offers nothing";
        for (const auto& code : agenda) EXPECT_TRUE(creatable(code)) << code;
        const auto partnerTypes = [&](bool indirect, int kind, const std::optional<std::string>& front) {
            std::vector<std::string> out;
            for (const auto& code : own)
                if (R::offeredForPartner(source, indirect, kind, front, code)) out.push_back(code);
            return out;
        };
        for (const char* front : {"FA", "RF", "RC", "FC", "RP"}) {
            const auto types = partnerTypes(false, 0, std::string(front));
            // Exactly one, since the form in partner mode then needs no choice of type. The
            // assertion also protects the front() calls that follow.
            ASSERT_EQ(types.size(), 1u) << "front " << front;
            EXPECT_EQ(R::necesitaInterlocutor(types.front()), 0) << types.front();
            EXPECT_TRUE(creatable(types.front())) << types.front();
        }
        // The partner is passed as a point of sale, kind 0 with front FA, yet the single type
        // offered must be one whose partner is a distributor, kind 1.
        const auto indirect = partnerTypes(true, 0, std::string("FA"));
        ASSERT_EQ(indirect.size(), 1u) << "an indirect point of sale";
        EXPECT_EQ(R::necesitaInterlocutor(indirect.front()), 1) << indirect.front();
        // A distributor has no front, so the missing value must not empty its list as it does for
        // a point of sale.
        const auto distributor = partnerTypes(false, 1, std::nullopt);
        EXPECT_FALSE(distributor.empty()) << "a distributor";
        for (const auto& code : distributor) EXPECT_TRUE(creatable(code)) << code;
    }
}

// The expected heights follow 90 plus 40 for each row, with one more row for the chosen partner
// where the type has one. ZS10 has two rows and a partner, 90 + 3 * 40 = 210; ZS70 has two rows
// and no partner, 170; ZG01 has five rows, 290. A new row therefore changes the height too.
TEST(CreationRules, KindsRowsAndSizes) {
    struct Case {
        std::string code;
        int kind;
        QString title;
        QStringList rows;
        int height;
    };
    const QString f = QStringLiteral("Fecha y Hora"), o = QStringLiteral("Objetivos"), d = QStringLiteral("Descripción");
    // The title stays "Punto de Venta" even for the types whose partner is a distributor. ZS60
    // stands for a type without rows, which leaves the bare 90.
    const std::vector<Case> cases = {
        {"ZS10", 0, QStringLiteral("Punto de Venta"), {f, o}, 210},
        {"ZS30", 1, QStringLiteral("Punto de Venta"), {f, o}, 210},
        {"ZA30", 1, QStringLiteral("Punto de Venta"), {f, o}, 210},
        {"ZA50", 1, QStringLiteral("Punto de Venta"), {f, o}, 210},
        {"ZS40", -1, QStringLiteral("Descripción"), {f, d, o}, 210},
        {"ZS70", -1, QStringLiteral("Descripción"), {d, f}, 170},
        {"ZG01",
         -1,
         QStringLiteral("Descripción"),
         {d, QStringLiteral("Nombre PdV"), QStringLiteral("Dirección"), QStringLiteral("Código Postal"), f},
         290},
        {"ZS60", -1, QStringLiteral("Descripción"), {}, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(R::necesitaInterlocutor(c.code), c.kind);
        EXPECT_EQ(R::obtenerTipoInterlocutor(c.code), c.title);
        EXPECT_EQ(R::camposOtrosDatos(c.code), c.rows);
        EXPECT_EQ(R::calcularTamanyoVista(c.code), c.height);
    }
    EXPECT_EQ(R::alturaTipos(5), 300);
    using C = ActivityTypeRule::Candidates;
    // ZA10 has a source of its own, although it is the manager's counterpart of ZS10 and ZP10,
    // which share one. None goes with the types that have no partner row.
    std::vector<std::pair<std::string, C>> sources = {{"ZS10", C::BeerFront}, {"ZP10", C::BeerFront}, {"ZA10", C::FrontFA},
                                                      {"ZS20", C::Potential}, {"ZS30", C::EveryHead}, {"ZA40", C::EveryHead},
                                                      {"ZS40", C::None},      {"ZG01", C::None}};
    for (const auto& [code, source] : sources) EXPECT_EQ(R::candidateSource(code), source) << code;
}

// A type the form offers is one the representative can create: a partner type has candidates to choose from
// (and a partner row), any other type passes the checks without a partner. A code of an offered family that the
// rules do not name is never offered.
TEST(CreationRules, EveryOfferedTypeCanBeCreated) {
    const auto monday = mobile::DateTime::fromText("2026-03-09 10:00:00");
    std::vector<std::string> codes = kCodes;
    for (const auto& rule : R::typeRules()) codes.emplace_back(rule.code);
    for (const auto& code : codes) {
        SCOPED_TRACE(code);
        bool offered = false;
        // The families the agenda's finders read: "ZS%", "ZP%", and the manager's "ZA%" with three ZP types.
        const auto family = [&](TypeSource s) { return code.starts_with("ZG") || R::inFamily(s, code); };
        for (TypeSource s : {TypeSource::ZS, TypeSource::ZP, TypeSource::GA}) {
            offered = offered || (family(s) && R::offeredInAgenda(s, code));
            // FA and FC stand for the two groups of fronts, those leading to the types ending in
            // 10 and those ending in 20. One front alone would leave half of the point-of-sale
            // types untried.
            for (int kind : {0, 1})
                offered = offered || R::offeredForPartner(s, false, kind, std::string("FA"), code) ||
                          R::offeredForPartner(s, false, kind, std::string("FC"), code);
        }
        // Codes offered nowhere are passed over: they may fail the checks, since no user can reach
        // them.
        if (!offered) continue;
        const int kind = R::necesitaInterlocutor(code);
        if (kind >= 0) {
            EXPECT_NE(R::candidateSource(code), ActivityTypeRule::Candidates::None) << "a partner type with nobody to choose";
            EXPECT_TRUE(R::comprobarCampos({code, true, monday, {}, {}}));
        } else {
            // The opposite also has to hold: a type without a partner row must not name a source,
            // as there would be no list to show its candidates in.
            EXPECT_EQ(R::candidateSource(code), ActivityTypeRule::Candidates::None);
            EXPECT_TRUE(R::comprobarCampos({code, false, monday, QStringLiteral("Calle 1"), QStringLiteral("28001")}))
                << "a type without partner row that never passes the checks";
        }
    }
}

TEST(CreationRules, Checks) {
    const auto monday = mobile::DateTime::fromText("2026-03-09 10:00:00");
    struct Case {
        const char* what;
        CreationFields fields;
        bool ok;
    };
    // The fields are, in order, type, partner held, start, address and postal code. Each failing
    // case lacks a single thing, so it points at one check.
    const std::vector<Case> cases = {
        {"no type", {std::nullopt, true, monday, {}, {}}, false},
        {"no partner for a partner type", {"ZS10", false, monday, {}, {}}, false},
        {"partner held", {"ZS10", true, monday, {}, {}}, true},
        {"no date yet", {"ZS10", true, std::nullopt, {}, {}}, false},
        {"a type that needs no partner", {"ZS40", false, monday, {}, {}}, true},
        {"a manager's distributor visit with its distributor", {"ZA30", true, monday, {}, {}}, true},
        {"a manager's distributor visit without one", {"ZA30", false, monday, {}, {}}, false},
        {"a manager's office day", {"ZA70", false, monday, {}, {}}, true},
        {"ZG01 without postal code", {"ZG01", false, monday, QStringLiteral("Calle 1"), {}}, false},
        {"ZG01 with both", {"ZG01", false, monday, QStringLiteral("Calle 1"), QStringLiteral("28001")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(R::comprobarCampos(c.fields), c.ok);
    }
    // True means the date falls on a weekend. Ten minutes before midnight on Friday is still a
    // weekday, so only the day counts and not the nearness to Saturday.
    EXPECT_FALSE(R::comprobarFinSemana(mobile::DateTime::fromText("2017-03-10 23:50:00")));  // a Friday
    EXPECT_TRUE(R::comprobarFinSemana(mobile::DateTime::fromText("2017-03-11 09:00:00")));
    EXPECT_TRUE(R::comprobarFinSemana(mobile::DateTime::fromText("2017-03-12 09:00:00")));
    EXPECT_FALSE(R::comprobarFinSemana(monday));
}

// A visit the user does not time starts at the picker's next five-minute step, never at a moment already gone.
TEST(CreationRules, ANewVisitStartsAtTheNextFreeStep) {
    // The step is strictly later than now: 10:05:00 gives 10:10, not 10:05. Seconds count too, as
    // 10:04:59 still gets 10:05. The last three cases carry over into the next day, the next year
    // and the leap day of 2028.
    const struct {
        const char* now;
        const char* start;
    } cases[] = {{"2027-03-17 10:02:30", "2027-03-17 10:05:00"}, {"2027-03-17 10:05:00", "2027-03-17 10:10:00"},
                 {"2027-03-17 10:04:59", "2027-03-17 10:05:00"}, {"2027-03-17 23:57:00", "2027-03-18 00:00:00"},
                 {"2027-12-31 23:55:00", "2028-01-01 00:00:00"}, {"2028-02-28 23:59:59", "2028-02-29 00:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(R::siguienteHueco(mobile::DateTime::fromText(c.now)), mobile::DateTime::fromText(c.start)) << c.now;
}

TEST(CreationRules, DescriptionPostalCodeAndSearch) {
    // ZS10 joins type and partner with "en", or uses the type alone if there is no partner. ZS40
    // and ZS70 take the third argument as the whole description, so an empty one stays empty and
    // is not replaced by the type text.
    EXPECT_EQ(R::descripcion("ZS10", "Visita", std::string("Bar Uno")), "Visita en Bar Uno");
    EXPECT_EQ(R::descripcion("ZS40", "Gestión", std::string("")), "");
    EXPECT_EQ(R::descripcion("ZS70", "Reunión", std::string("Junta")), "Junta");
    EXPECT_EQ(R::descripcion("ZS10", "Visita", std::nullopt), "Visita");
    // Every form of the description fits the column; a long one ends at its last whole word with "…", never inside
    // a word nor between the bytes of a character of two to four bytes.
    const std::string type = "Visita de seguimiento comercial";
    // Mixes accented letters of two bytes with an emoji of four, so that a cut made by bytes would
    // show.
    const std::string name = "Cervecería Peña Núñez 😀 y Compañía del Puerto";
    const struct {
        const char* code;
        std::string typeText;
        std::optional<std::string> partner;
        std::string whole;
    } forms[] = {{"ZS10", type, name, type + " en " + name},
                 {"ZS70", type, name + name, name + name},
                 {"ZS10", type + type, std::nullopt, type + type}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.whole);
        const std::string d = R::descripcion(f.code, f.typeText, f.partner);
        // The limit of 40 counts characters, not bytes, and includes the ellipsis.
        EXPECT_LE(mobile::text::characterCount(d), 40u) << d;
        const std::string ellipsis = "…";
        // Asserted first, because the substr below subtracts the ellipsis from the length and
        // would wrap around on a shorter text.
        ASSERT_TRUE(d.size() > ellipsis.size() && d.ends_with(ellipsis)) << d;
        const std::string kept = d.substr(0, d.size() - ellipsis.size());
        EXPECT_EQ(f.whole.rfind(kept, 0), 0u) << "the first words: " << d;
        // The character after the kept part has to be a space, which shows that the cut fell
        // between two words. at() would throw if nothing had been cut.
        EXPECT_EQ(f.whole.at(kept.size()), ' ') << "a whole word ends it: " << d;
        // Qt replaces malformed UTF-8 while decoding, so a text with half a character would not
        // come back the same.
        EXPECT_EQ(QString::fromStdString(d).toStdString(), d) << "no character cut in half";
    }
    // Up to "la" the text has 34 characters. " Bahía" would bring it to 40 and leave no room for
    // the ellipsis, so that word goes as well.
    EXPECT_EQ(R::descripcion("ZS10", "Visita", std::string("Restaurante Puerto de la Bahía del Norte")),
              "Visita en Restaurante Puerto de la…");
    // The same 34 plus " Bahía" make exactly 40, and with nothing more to follow no ellipsis is
    // needed.
    EXPECT_EQ(R::descripcion("ZS10", "Visita", std::string("Restaurante Puerto de la Bahía")),
              "Visita en Restaurante Puerto de la Bahía")
        << "forty characters fit whole";
    // With no space to cut at, 39 letters and the ellipsis fill the 40 characters.
    EXPECT_EQ(R::descripcion("ZS70", "Reunión", std::string(45, 'a')), std::string(39, 'a') + "…")
        << "a single word longer than the column is cut, and says so";
    EXPECT_TRUE(R::aceptaCodigoPostal(QStringLiteral("28001")));
    // Empty text is accepted here, as this rule judges only the characters; a missing postal code
    // is caught by comprobarCampos.
    EXPECT_TRUE(R::aceptaCodigoPostal(QString()));
    EXPECT_FALSE(R::aceptaCodigoPostal(QStringLiteral("28a01")));
    // Both sides must be folded by the caller before matching. The text may be found anywhere in
    // the name, even across a word boundary as here.
    EXPECT_TRUE(R::matches(R::folded(QStringLiteral("BAR LA PLAZA")), R::folded(QStringLiteral("la pla"))));
    EXPECT_FALSE(R::matches(R::folded(QStringLiteral("BAR LA PLAZA")), R::folded(QStringLiteral("café"))));
    // As the point-of-sale list's search: accents ignored, ñ kept apart.
    EXPECT_TRUE(R::matches(R::folded(QStringLiteral("Ábaco")), R::folded(QStringLiteral("abaco"))));
    EXPECT_TRUE(R::matches(R::folded(QStringLiteral("CAFÉ CENTRAL")), R::folded(QStringLiteral("cafe"))));
    // Accents are dropped but ñ is a letter of its own, so "nunez" does not find "Núñez".
    EXPECT_FALSE(R::matches(R::folded(QStringLiteral("Núñez")), R::folded(QStringLiteral("nunez"))));
}

}  // namespace FILE_LOCAL
}  // namespace
