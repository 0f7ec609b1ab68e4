/*
 * Turns an activity's optional stored values into the texts and rows of its header. The functions
 * share no state and can be called in any order: one lists the rows, another labels them, and the
 * rest give the values. Codes are compared directly with the optionals, so a missing value matches
 * no code and falls through to the default.
 */
#include "app/activity/ActivityHeader.h"
#include "app/common/OptionalText.h"

#include <algorithm>
#include <cstdio>

namespace {
namespace FILE_LOCAL {

// Tests presence only: an empty string counts as a name.
bool bothNames(const std::optional<std::string>& first, const std::optional<std::string>& last) {
    return first.has_value() && last.has_value();
}

}  // namespace FILE_LOCAL
}  // namespace

QString ActivityHeader::etiqueta(Field field) {
    switch (field) {
        case Field::Type:
            return QStringLiteral("Tipo de Actividad");
        case Field::Account:
            return QStringLiteral("Cuenta");
        case Field::Description:
            return QStringLiteral("Descripción");
        case Field::Street:
            return QStringLiteral("Dirección");
        case Field::PostCode:
            return QStringLiteral("Codigo Postal");
        case Field::CompanyName:
            return QStringLiteral("Nombre PdV");
        case Field::Status:
            return QStringLiteral("Estado");
        case Field::DateTime:
            return QStringLiteral("Fecha y Hora");
        case Field::MainManager:
            return QStringLiteral("Gestor Principal");
        case Field::SecondaryManager:
            return QStringLiteral("Gestor Secundario");
    }
    // The switch has no default, so a compiler that checks enum switches can point out a Field
    // added without a label.
    return {};
}

// The order of the vector is the order of the rows. Type "ZG01" with an empty partner number and 2
// secondaries gives Type, Description, the three address rows, Status, DateTime, MainManager and
// two SecondaryManager rows, 10 in all. A missing partner number, unlike an empty one, gives
// neither Account nor Description.
std::vector<ActivityHeader::Field> ActivityHeader::crearCamposCabecera(const std::optional<std::string>& type,
                                                                       const std::optional<std::string>& bpNumber,
                                                                       std::size_t secondaries) {
    std::vector<Field> fields{Field::Type};
    if (bpNumber && !bpNumber->empty()) fields.push_back(Field::Account);
    if (bpNumber && bpNumber->empty()) fields.push_back(Field::Description);
    if (type == "ZG01") fields.insert(fields.end(), {Field::Street, Field::PostCode, Field::CompanyName});
    fields.insert(fields.end(), {Field::Status, Field::DateTime, Field::MainManager});
    fields.insert(fields.end(), secondaries, Field::SecondaryManager);
    return fields;
}

QString ActivityHeader::obtenerEstado(const std::optional<std::string>& status, bool pendingClose) {
    // Has to come first: a planned activity ("E0002") that is waiting to be closed already reads
    // "Finalizada". Unknown and missing codes give an empty text.
    if (status == "E0003" || pendingClose) return QStringLiteral("Finalizada");
    if (status == "E0002") return QStringLiteral("Planificada");
    if (status == "E0001") return QStringLiteral("Sin Planificar");
    if (status == "E0009") return QStringLiteral("Anulada");
    return {};
}

QString ActivityHeader::obtenerFecha(const std::optional<mobile::Date>& date, const std::optional<mobile::Time>& time) {
    if (!date || !time) return {};
    char text[40];
    // A usual date such as "05/03/2024 a las 09:07" takes 22 characters, and snprintf cuts
    // anything too long for the buffer instead of writing past it.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d a las %02d:%02d", date->day(), date->month(), date->year(), time->hour(),
                  time->minute());
    return QString::fromLatin1(text);
}

std::vector<ResponsibleName> ActivityHeader::secundarios(const std::vector<ResponsibleName>& responsibles) {
    std::vector<ResponsibleName> out;
    // A missing flag also compares unequal to "X", so a responsible without one is listed as
    // secondary.
    for (const auto& r : responsibles)
        if (r.isMain != "X") out.push_back(r);
    return out;
}

QString ActivityHeader::obtenerNombreGestorPrincipal(const std::vector<ResponsibleName>& responsibles,
                                                     const std::optional<std::string>& employeeFirst,
                                                     const std::optional<std::string>& employeeLast, const QString& user) {
    // The search runs backwards and stops at the last main entry. If that one lacks a name,
    // earlier main entries are not tried and the employee's names come next.
    const auto main = std::find_if(responsibles.rbegin(), responsibles.rend(), [](const auto& r) { return r.isMain == "X"; });
    if (main != responsibles.rend() && FILE_LOCAL::bothNames(main->first, main->last)) return nombre(*main);
    if (FILE_LOCAL::bothNames(employeeFirst, employeeLast))
        return textOf(employeeFirst) + QLatin1Char(' ') + textOf(employeeLast);
    return user;
}

QString ActivityHeader::nombre(const ResponsibleName& r) {
    // Half a name is not shown: with either part missing the text is empty.
    if (!FILE_LOCAL::bothNames(r.first, r.last)) return {};
    return textOf(r.first) + QLatin1Char(' ') + textOf(r.last);
}

QString ActivityHeader::obtenerTituloDetalle(const std::optional<std::string>& type, const std::optional<std::string>& desc,
                                             const std::string& company, const std::optional<std::string>& partnerName) {
    static const char* const kOwnDescription[] = {"ZP40", "ZS40", "ZA40", "ZP60", "ZS60", "ZA60", "ZP61", "ZS61",
                                                  "ZA61", "ZS70", "ZS80", "ZA70", "ZA80", "ZP70", "ZP80"};
    // The order of these checks decides the title. A listed type such as "ZP40" takes its
    // description even when a partner name is there, and "ZG01" likewise takes the company before
    // the partner is looked at. A missing type goes on to the partner name, then to the general
    // title.
    if (type && std::any_of(std::begin(kOwnDescription), std::end(kOwnDescription), [&](const char* c) { return *type == c; }))
        return textOf(desc);
    if (type == "ZG01") return QString::fromStdString(company);
    if (partnerName) return QStringLiteral("Actividad en %1").arg(QString::fromStdString(*partnerName));
    return QStringLiteral("Detalle de actividad");
}
