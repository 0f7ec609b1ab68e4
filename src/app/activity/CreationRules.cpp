#include "app/activity/CreationRules.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "app/common/ColumnRules.h"

#include <QDate>

#include <algorithm>
#include <initializer_list>

namespace creation_rules_detail {

bool in(const std::string& code, std::initializer_list<const char*> codes) {
    return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return code == c; });
}

}  // namespace creation_rules_detail

int CreationRules::necesitaInterlocutor(const std::string& code) {
    using namespace creation_rules_detail;
    if (in(code, {"ZP10", "ZS10", "ZA10", "ZP20", "ZS20", "ZA20"})) return 0;
    if (in(code, {"ZP30", "ZS30", "ZP40", "ZA40", "ZP50", "ZS50"})) return 1;
    return -1;
}

QString CreationRules::obtenerTipoInterlocutor(const std::string& code) {
    return necesitaInterlocutor(code) >= 0 ? QStringLiteral("Punto de Venta") : QStringLiteral("Descripción");
}

QStringList CreationRules::camposOtrosDatos(const std::string& code) {
    using namespace creation_rules_detail;
    const QString fecha = QStringLiteral("Fecha y Hora");
    const QString objetivos = QStringLiteral("Objetivos");
    const QString descripcion = QStringLiteral("Descripción");
    if (necesitaInterlocutor(code) >= 0 || in(code, {"ZA30", "ZA50"})) return {fecha, objetivos};
    if (code == "ZS40") return {fecha, descripcion, objetivos};
    if (in(code, {"ZP70", "ZS70", "ZA70", "ZP80", "ZS80", "ZA80"})) return {descripcion, fecha};
    if (code == "ZG01")
        return {descripcion, QStringLiteral("Nombre PdV"), QStringLiteral("Dirección"), QStringLiteral("Código Postal"), fecha};
    return {};
}

TypeSource CreationRules::agendaSource(std::string_view edition, std::string_view manager) {
    if (edition == "JOQ" && manager == "GC") return TypeSource::ZS;
    if (edition == "QELT" && manager == "GC") return TypeSource::ZP;
    if (edition == "QELT" && manager == "GA") return TypeSource::GA;
    return TypeSource::None;
}

bool CreationRules::offeredInAgenda(TypeSource source, const std::string& code) {
    using namespace creation_rules_detail;
    switch (source) {
        case TypeSource::ZS:
            return !in(code, {"ZS60", "ZS61", "ZS62", "ZS63"});
        case TypeSource::ZP:
            return !in(code, {"ZP60", "ZP61", "ZP62", "ZP63"});
        case TypeSource::GA:
            return !in(code, {"ZA60", "ZA61", "ZA62", "ZA63", "ZP60", "ZA01", "ZA02"});
        case TypeSource::None:
            break;
    }
    return false;
}

TypeSource CreationRules::partnerSource(std::string_view edition, std::string_view manager) {
    if (edition == "QELT") return manager == "GA" ? TypeSource::GA : TypeSource::ZP;
    return TypeSource::ZS;
}

bool CreationRules::offeredForPartner(std::string_view edition, std::string_view manager, bool indirect, int kind,
                                      const std::optional<std::string>& front, const std::string& code) {
    using namespace creation_rules_detail;
    if (indirect) return code == "ZS30";
    if (kind == 0) {
        if (!front) return false;
        const bool qelt = edition == "QELT";
        const bool gc = manager == "GC";
        if (in(*front, {"FA", "RF", "RC"})) return code == (qelt ? (gc ? "ZP10" : "ZA10") : "ZS10");
        if (in(*front, {"FC", "RP"})) return code == (qelt ? (gc ? "ZP20" : "ZA20") : "ZS20");
        return false;
    }
    if (kind == 1) return in(code, {"ZP30", "ZS30", "ZA30", "ZP40", "ZS40", "ZA40", "ZP50", "ZA50", "ZS50"});
    return false;
}

int CreationRules::candidateSource(const std::string& code) {
    using namespace creation_rules_detail;
    if (in(code, {"ZP10", "ZS10"})) return 0;
    if (code == "ZA10") return 1;
    if (in(code, {"ZP20", "ZS20", "ZA20"})) return 2;
    if (in(code, {"ZP30", "ZS30", "ZP40", "ZA40", "ZS50", "ZP50"})) return 3;
    return -1;
}

bool CreationRules::needsNoPartner(const std::string& code) {
    using namespace creation_rules_detail;
    return in(code, {"ZP60", "ZP70", "ZP80", "ZS60", "ZS70", "ZS40", "ZS80", "ZG01"});
}

bool CreationRules::comprobarCampos(const CreationFields& f) {
    if (!f.type) return false;
    if (!f.partnerHeld && !needsNoPartner(*f.type)) return false;
    if (!f.planned) return false;
    if (*f.type == "ZG01" && (f.address.isEmpty() || f.postCode.isEmpty())) return false;
    return true;
}

bool CreationRules::comprobarFinSemana(const mobile::DateTime& planned) {
    const QDate day(planned.date().year(), planned.date().month(), planned.date().day());
    return day.dayOfWeek() >= 6;
}

std::string CreationRules::descripcion(const std::string& code, const std::string& typeText,
                                       const std::optional<std::string>& name) {
    using namespace creation_rules_detail;
    const auto fitted = [](const std::string& text) { return ColumnRules::fitted<SUP_MIRVOACTVT_ACTIVE>("ACTVT_DESC", text); };
    if (!name) return fitted(typeText);
    if (in(code, {"ZP70", "ZP80", "ZS70", "ZS80", "ZA70", "ZA80", "ZG01", "ZS40"})) return fitted(*name);
    return fitted(typeText + " en " + *name);
}

int CreationRules::calcularTamanyoVista(const std::string& code) {
    const int rows = 1 + (necesitaInterlocutor(code) >= 0 ? 1 : 0) + static_cast<int>(camposOtrosDatos(code).size());
    return kRowHeight * rows + 50;
}

bool CreationRules::aceptaCodigoPostal(const QString& replacement) {
    return std::all_of(replacement.begin(), replacement.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString CreationRules::folded(const QString& name) { return name.toCaseFolded(); }

bool CreationRules::matches(const QString& foldedName, const QString& foldedText) { return foldedName.contains(foldedText); }
