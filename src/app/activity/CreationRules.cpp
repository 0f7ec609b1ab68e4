/*
 * Holds the rules for creating a visit: which types are offered, which fields each one shows, what
 * must be filled in and how the visit is described. Most answers come from one row per type code
 * in a constant table, read through a lookup that falls back to a neutral row for unlisted codes.
 * The offering rules work from the type family that typeSource picks. The functions keep no state,
 * so they can be called in any order.
 */
#include "app/activity/CreationRules.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "app/activity/CreationTexts.h"
#include "app/activityrules/ActivityRules.h"
#include "app/common/ColumnRules.h"
#include "mobile/text/CaseFold.h"

#include <QDate>

#include <algorithm>
#include <initializer_list>

namespace {
namespace FILE_LOCAL {

bool in(const std::string& code, std::initializer_list<const char*> codes) {
    return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return code == c; });
}

// The two letters the family's own visit types start with.
std::string prefix(TypeSource source) {
    switch (source) {
        case TypeSource::ZS:
            return "ZS";
        case TypeSource::ZP:
            return "ZP";
        case TypeSource::GA:
            return "ZA";
    }
    return {};
}

using F = ActivityTypeRule::Fields;
using C = ActivityTypeRule::Candidates;

// A distributor's visits and pushes of a manager (ZA30, ZA50) concern the distributor as those of the other
// families do; the office types of a manager (ZA70, ZA80) need no partner as the others' do.
const ActivityTypeRule kTypes[] = {
    {"ZP10", 0, F::DateObjectives, C::BeerFront, false, false},
    {"ZS10", 0, F::DateObjectives, C::BeerFront, false, false},
    {"ZA10", 0, F::DateObjectives, C::FrontFA, false, false},
    {"ZP20", 0, F::DateObjectives, C::Potential, false, false},
    {"ZS20", 0, F::DateObjectives, C::Potential, false, false},
    {"ZA20", 0, F::DateObjectives, C::Potential, false, false},
    {"ZP30", 1, F::DateObjectives, C::EveryHead, false, false},
    {"ZS30", 1, F::DateObjectives, C::EveryHead, false, false},
    {"ZA30", 1, F::DateObjectives, C::EveryHead, false, false},
    {"ZP40", 1, F::DateObjectives, C::EveryHead, false, false},
    {"ZA40", 1, F::DateObjectives, C::EveryHead, false, false},
    {"ZS40", -1, F::DateDescriptionObjectives, C::None, true, true},
    {"ZP50", 1, F::DateObjectives, C::EveryHead, false, false},
    {"ZS50", 1, F::DateObjectives, C::EveryHead, false, false},
    {"ZA50", 1, F::DateObjectives, C::EveryHead, false, false},
    {"ZP60", -1, F::None, C::None, true, false},
    {"ZS60", -1, F::None, C::None, true, false},
    {"ZP70", -1, F::DescriptionDate, C::None, true, true},
    {"ZS70", -1, F::DescriptionDate, C::None, true, true},
    {"ZA70", -1, F::DescriptionDate, C::None, true, true},
    {"ZP80", -1, F::DescriptionDate, C::None, true, true},
    {"ZS80", -1, F::DescriptionDate, C::None, true, true},
    {"ZA80", -1, F::DescriptionDate, C::None, true, true},
    {"ZG01", -1, F::Establishment, C::None, true, true},
};

// A code the table does not name: no partner, no rows, never passes the checks.
constexpr ActivityTypeRule kOther{"", -1, F::None, C::None, false, false};

// Exact match on the code. The reference is to a constant with static lifetime, so callers may
// keep it.
const ActivityTypeRule& rule(const std::string& code) {
    for (const auto& r : kTypes)
        if (code == r.code) return r;
    return kOther;
}

}  // namespace FILE_LOCAL
}  // namespace

std::span<const ActivityTypeRule> CreationRules::typeRules() { return FILE_LOCAL::kTypes; }

// 0 stands for a point of sale, 1 for a distributor and -1 for no partner; avisoSinInterlocutores
// and offeredForPartner read the same values.
int CreationRules::necesitaInterlocutor(const std::string& code) { return FILE_LOCAL::rule(code).kind; }

QString CreationRules::obtenerTipoInterlocutor(const std::string& code) {
    return necesitaInterlocutor(code) >= 0 ? QStringLiteral("Punto de Venta") : QStringLiteral("Descripción");
}

// The list is in display order, and its length also feeds the height in calcularTamanyoVista, so a
// field added here makes the view taller.
QStringList CreationRules::camposOtrosDatos(const std::string& code) {
    const QString fecha = QStringLiteral("Fecha y Hora");
    const QString objetivos = QStringLiteral("Objetivos");
    const QString descripcion = QStringLiteral("Descripción");
    switch (FILE_LOCAL::rule(code).fields) {
        case ActivityTypeRule::Fields::DateObjectives:
            return {fecha, objetivos};
        case ActivityTypeRule::Fields::DateDescriptionObjectives:
            return {fecha, descripcion, objetivos};
        case ActivityTypeRule::Fields::DescriptionDate:
            return {descripcion, fecha};
        case ActivityTypeRule::Fields::Establishment:
            return {descripcion, QStringLiteral("Nombre PdV"), QStringLiteral("Dirección"), QStringLiteral("Código Postal"),
                    fecha};
        case ActivityTypeRule::Fields::None:
            break;
    }
    return {};
}

// The manager matters only in the "QELT" edition; any other edition gives the ZS family.
TypeSource CreationRules::typeSource(std::string_view edition, std::string_view manager) {
    if (edition != "QELT") return TypeSource::ZS;
    return manager == "GA" ? TypeSource::GA : TypeSource::ZP;
}

// The GA family also borrows three ZP codes, so its prefix alone does not describe it. Of those,
// offeredInAgenda leaves out "ZP60".
bool CreationRules::inFamily(TypeSource source, const std::string& code) {
    if (source == TypeSource::GA) return code.starts_with("ZA") || FILE_LOCAL::in(code, {"ZP60", "ZP70", "ZP80"});
    return code.starts_with(FILE_LOCAL::prefix(source));
}

// A list of exclusions only: a code of another family, such as "ZP60" under ZS, passes here.
// Belonging to the family is the separate test of inFamily.
bool CreationRules::offeredInAgenda(TypeSource source, const std::string& code) {
    switch (source) {
        case TypeSource::ZS:
            return !FILE_LOCAL::in(code, {"ZS60", "ZS61", "ZS62", "ZS63"});
        case TypeSource::ZP:
            return !FILE_LOCAL::in(code, {"ZP60", "ZP61", "ZP62", "ZP63"});
        case TypeSource::GA:
            return !FILE_LOCAL::in(code, {"ZA60", "ZA61", "ZA62", "ZA63", "ZP60", "ZA01", "ZA02"});
    }
    return false;
}

bool CreationRules::offeredForPartner(TypeSource source, bool indirect, int kind, const std::optional<std::string>& front,
                                      const std::string& code) {
    const std::string family = FILE_LOCAL::prefix(source);
    // Being indirect outweighs the kind and the front: only the family's "30" type is offered, for
    // instance "ZP30".
    if (indirect) return code == family + "30";
    // For a point of sale the front decides: under the ZP source "FA" offers "ZP10" and "FC"
    // offers "ZP20". A missing or unlisted front offers nothing.
    if (kind == 0) {
        if (!front) return false;
        if (FILE_LOCAL::in(*front, {"FA", "RF", "RC"})) return code == family + "10";
        if (FILE_LOCAL::in(*front, {"FC", "RP"})) return code == family + "20";
        return false;
    }
    // The codes of all three families are accepted whatever the source, so inFamily is still
    // needed to narrow them.
    if (kind == 1) return FILE_LOCAL::in(code, {"ZP30", "ZS30", "ZA30", "ZP40", "ZS40", "ZA40", "ZP50", "ZA50", "ZS50"});
    return false;
}

ActivityTypeRule::Candidates CreationRules::candidateSource(const std::string& code) { return FILE_LOCAL::rule(code).candidates; }

// False for a code outside the table, so comprobarCampos then asks for a partner.
bool CreationRules::needsNoPartner(const std::string& code) { return FILE_LOCAL::rule(code).noPartner; }

bool CreationRules::comprobarCampos(const CreationFields& f) {
    if (!f.type) return false;
    if (!f.partnerHeld && !needsNoPartner(*f.type)) return false;
    if (!f.planned) return false;
    // This type has no partner record to take an address from, so both texts must be typed in.
    // Only emptiness is tested here, not the form of the postal code.
    if (*f.type == "ZG01" && (f.address.isEmpty() || f.postCode.isEmpty())) return false;
    return true;
}

mobile::DateTime CreationRules::siguienteHueco(const mobile::DateTime& now) {
    constexpr int kStep = 5;
    // Integer division drops to the last multiple of five before adding a step, so the slot is
    // strictly later than the current minute: 10:02 gives 10:05, and 10:05 gives 10:10.
    const int next = (now.time().hour() * 60 + now.time().minute()) / kStep * kStep + kStep;
    if (next < 24 * 60) return {now.date(), mobile::Time(next / 60, next % 60, 0)};
    // From 23:55 on the sum reaches 1440, which is no valid time of day, so the slot becomes
    // midnight of the next day.
    return ActivityRules::plusDays(mobile::DateTime(now.date(), mobile::Time(0, 0, 0)), 1);
}

// Tells apart having no candidates at all from having some that do not match the typed text; only
// the second message quotes the text, trimmed.
QString CreationRules::avisoSinInterlocutores(int kind, bool anyCandidate, const QString& typed) {
    if (!anyCandidate) return kind == 1 ? CreationTexts::kSinDistribuidores : CreationTexts::kSinPuntosVenta;
    return (kind == 1 ? CreationTexts::kNingunDistribuidor : CreationTexts::kNingunPuntoVenta).arg(typed.trimmed());
}

bool CreationRules::comprobarFinSemana(const mobile::DateTime& planned) {
    const QDate day(planned.date().year(), planned.date().month(), planned.date().day());
    // Qt numbers the days from Monday as 1, so 6 and 7 are Saturday and Sunday.
    return day.dayOfWeek() >= 6;
}

std::string CreationRules::descripcion(const std::string& code, const std::string& typeText,
                                       const std::optional<std::string>& name) {
    // Every path goes through this, so the description is cut to what the ACTVT_DESC column holds.
    const auto fitted = [](const std::string& text) {
        return ColumnRules::fittedAtWord<SUP_MIRVOACTVT_ACTIVE>("ACTVT_DESC", text);
    };
    if (!name) return fitted(typeText);
    if (FILE_LOCAL::rule(code).nameOnly) return fitted(*name);
    // For example, "Visita" and "Bar Sol" give "Visita en Bar Sol".
    return fitted(typeText + " en " + *name);
}

int CreationRules::calcularTamanyoVista(const std::string& code) {
    // One row for the type, one more if a partner is needed, and one per field: "ZP10" gives 1 + 1
    // + 2 = 4 rows, "ZG01" gives 1 + 0 + 5 = 6.
    const int rows = 1 + (necesitaInterlocutor(code) >= 0 ? 1 : 0) + static_cast<int>(camposOtrosDatos(code).size());
    return kRowHeight * rows + 50;
}

// An empty replacement is accepted, which lets the user delete text. The range test admits ASCII
// digits only, unlike QChar::isDigit, which takes digits of other scripts.
bool CreationRules::aceptaCodigoPostal(const QString& replacement) {
    return std::all_of(replacement.begin(), replacement.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The folding of the point-of-sale list's search: case and accents, ñ kept apart, the spaces around the text dropped.
QString CreationRules::folded(const QString& name) {
    return QString::fromStdString(mobile::text::foldNeedle(name.toStdString()));
}

// Both sides must already have gone through folded, since the comparison is exact. An empty search
// text matches every name.
bool CreationRules::matches(const QString& foldedName, const QString& foldedText) { return foldedName.contains(foldedText); }
