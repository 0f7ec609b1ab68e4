/*
 * Holds the decisions behind the alert screens as functions of plain values, without reading the
 * database or touching widgets. The priority table is the base: an index from 0 to 3 into it links
 * sizes, sections, texts and colours. The answer of hasExpiry travels as a flag into the rules for
 * buttons, header rows and date label. Missing or unknown input gives no value or a plain default.
 */
#include "app/alerts/AlertRules.h"

#include "app/common/RowOrder.h"

#include <algorithm>

// The order, from critical to low, is part of the contract: the `sizes` arrays passed to
// sectionCodes and cardToOpen use the same positions, so moving an entry here shifts them all.
const std::array<AlertRules::Priority, 4>& AlertRules::priorities() {
    static const std::array<Priority, 4> table = {{
        {QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("Prioridad Crítica"), QStringLiteral("Prioridad Critica"),
         QStringLiteral("Critica"), QColor::fromRgbF(1, 0, 0)},
        {QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("Prioridad Alta"), QStringLiteral("Prioridad Alta"),
         QStringLiteral("Alta"), QColor::fromRgbF(0.5, 0, 0.5)},
        {QStringLiteral("M"), QStringLiteral("5"), QStringLiteral("Prioridad Media"), QStringLiteral("Prioridad Media"),
         QStringLiteral("Media"), QColor::fromRgbF(1, 0.5, 0)},
        {QStringLiteral("B"), QStringLiteral("9"), QStringLiteral("Prioridad Baja"), QStringLiteral("Prioridad Baja"),
         QStringLiteral("Baja"), QColor::fromRgbF(1, 1, 0)},
    }};
    return table;
}

// The match is exact; a null or unlisted value has no index, and the caller must test for that
// before using it on the table.
std::optional<int> AlertRules::priorityIndex(const std::optional<QString>& priority) {
    if (!priority) return std::nullopt;
    for (int i = 0; i < 4; ++i)
        if (priorities()[static_cast<std::size_t>(i)].priority == *priority) return i;
    return std::nullopt;
}

std::optional<QColor> AlertRules::priorityColour(const std::optional<QString>& priority) {
    const auto i = priorityIndex(priority);
    if (!i) return std::nullopt;
    return priorities()[static_cast<std::size_t>(*i)].colour;
}

// Priorities without alerts get no section, so a section number is not a priority index. Sizes {2,
// 0, 5, 0} give two codes, those of indexes 0 and 2.
QStringList AlertRules::sectionCodes(const std::array<int, 4>& sizes) {
    QStringList codes;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i] > 0) codes << priorities()[i].code;
    return codes;
}

// The way back from sectionCodes: with the codes of indexes 0 and 2, section 1 answers 2. A
// section outside the list has none, which is how sectionTitle comes to its text for an empty
// list.
std::optional<int> AlertRules::priorityOfSection(const QStringList& codes, int section) {
    if (section < 0 || section >= codes.size()) return std::nullopt;
    for (int i = 0; i < 4; ++i)
        if (priorities()[static_cast<std::size_t>(i)].code == codes.at(section)) return i;
    return std::nullopt;
}

QString AlertRules::sectionTitle(const QStringList& codes, int section) {
    const auto p = priorityOfSection(codes, section);
    if (!p) return QStringLiteral("No existen Alertas");
    return priorities()[static_cast<std::size_t>(*p)].title;
}

// Takes the priority's index, not its section. With sizes {2, 0, 5, 0} and priority 2, row 4 opens
// and row 5 does not.
std::optional<int> AlertRules::cardToOpen(const std::array<int, 4>& sizes, int priorityNumber, int row) {
    // Checked first, as the next line indexes the array with this number.
    if (priorityNumber < 0 || priorityNumber > 3 || row < 0) return std::nullopt;
    if (row >= sizes[static_cast<std::size_t>(priorityNumber)]) return std::nullopt;
    return row;
}

bool AlertRules::hasExpiry(const std::optional<QString>& type, const std::optional<QString>& category) {
    return type == QStringLiteral("ZT22") && (category == QStringLiteral("Z81") || category == QStringLiteral("Z82"));
}

std::optional<QColor> AlertRules::cardBarColour(bool expiry, int results, const std::optional<QString>& priority) {
    // Transparent is a colour given on purpose; no value is left for a priority the table does not
    // have.
    if (expiry && results > 0) return QColor(Qt::transparent);
    return priorityColour(priority);
}

int AlertRules::retriesCount(const std::optional<QString>& retries) {
    if (!retries) return 0;
    // Read as a leading integer: "2" is 2, "" or text is 0.
    QString digits;
    // Stops at the first character that is not a digit: " 12x" gives 12 and "x2" gives 0.
    for (QChar c : retries->trimmed()) {
        if (!c.isDigit()) break;
        digits += c;
    }
    // toInt also answers 0 when the digits do not fit an int.
    return digits.isEmpty() ? 0 : digits.toInt();
}

// The repetition appears only for a count other than 0. With 2 retries and no name, a
// distributor's alert reads "Alerta de N/A (2º Repetición)", but a point of sale's just "Alerta";
// with 0 the role makes no difference.
QString AlertRules::detailTitle(bool pointOfSale, const std::optional<QString>& retries,
                                const std::optional<QString>& partnerName) {
    const int count = retriesCount(retries);
    const bool found = partnerName.has_value();
    if (count != 0) {
        if (found) return QStringLiteral("Alerta de %1 (%2º Repetición)").arg(*partnerName).arg(count);
        if (pointOfSale) return QStringLiteral("Alerta");
        return QStringLiteral("Alerta de N/A (%1º Repetición)").arg(count);
    }
    return found ? QStringLiteral("Alerta de %1").arg(*partnerName) : QStringLiteral("Alerta");
}

bool AlertRules::tratarPermiso(const std::optional<QString>& value) {
    return value && !value->isEmpty() && *value == QStringLiteral("02");
}

// Only "GA" reads the second authorisation; any other value of appGes falls to the first.
bool AlertRules::permission(std::string_view appGes, const std::optional<QString>& gcAuth, const std::optional<QString>& gaAuth) {
    return appGes == "GA" ? tratarPermiso(gaAuth) : tratarPermiso(gcAuth);
}

QString AlertRules::addTitle(bool expiry) {
    return expiry ? QStringLiteral("Añadir Plan de Acción") : QStringLiteral("Añadir Resultado");
}

AlertRules::Buttons AlertRules::buttons(bool permiso, bool expiry, bool hasResults) {
    Buttons b;
    if (!permiso) return b;
    b.any = true;
    b.closeTitle = expiry ? QStringLiteral("Grabar") : QStringLiteral("Finalizar");
    b.addTitle = addTitle(expiry);
    b.addWidth = expiry ? 200 : 150;
    // The wider button ends at x 900, so it starts at 700; the other spans 500 to 650.
    b.addX = expiry ? 900 - b.addWidth : 500;
    // An expiry alert can always take another action plan, while any other alert stops offering
    // the button once it has a result.
    b.addVisible = expiry || !hasResults;
    b.deleteVisible = hasResults;
    return b;
}

std::optional<AlertRules::HeaderRow> AlertRules::headerRow(bool expiry, int row) {
    return expiry ? rows::at(kExpiryHeaderRows, row) : rows::at(kHeaderRows, row);
}

QString AlertRules::dateRowLabel(bool expiry, const std::optional<QString>& category) {
    if (!expiry) return QStringLiteral("Fecha de Vencimiento");
    return category == QStringLiteral("Z81") ? QStringLiteral("Fecha de Compromiso (max. 30 días)")
                                             : QStringLiteral("Fecha de Compromiso");
}

QString AlertRules::priorityValue(const std::optional<QString>& priority) {
    const auto i = priorityIndex(priority);
    return i ? priorities()[static_cast<std::size_t>(*i)].shortText : QString();
}

// Created on 1 March, the range runs from 1 March to 31 March, both at midnight. Without a
// creation date there is neither minimum nor maximum.
AlertRules::PickerBounds AlertRules::pickerBounds(const std::optional<QDate>& created, const std::optional<QDate>& stored,
                                                  const std::optional<QString>& category, const QDateTime& now) {
    PickerBounds b;
    std::optional<QDateTime> latest;
    if (created) {
        b.minimum = QDateTime(*created, QTime(0, 0));
        latest = QDateTime(created->addDays(30), QTime(0, 0));
    }
    if (stored) {
        b.first = QDateTime(*stored, QTime(12, 0));
    } else {
        // Opens at the present moment, or at the thirtieth day once that has passed: on 10 April
        // the example opens at 31 March. This holds for Z82 too, although it has no maximum.
        b.first = (latest && now > *latest) ? *latest : now;
    }
    // The 30-day limit matches the label dateRowLabel gives Z81; only Z82 is free of it.
    if (category != QStringLiteral("Z82")) b.maximum = latest;
    return b;
}

// Drops the time chosen and keeps the day, at the same hour pickerBounds gives a stored date.
QDateTime AlertRules::commitmentAtNoon(const QDateTime& chosen) { return QDateTime(chosen.date(), QTime(12, 0)); }

// Picks the one line to keep and lists the positions of the others for deletion. "00" wins at
// once; otherwise the lowest IND in text order does, and the earlier of two equal ones stays.
// {"02", "00"} keeps 1 and deletes 0; {"03", "01", none} keeps 2 and deletes 0 and 1. No lines
// give no target and nothing to delete.
AlertRules::CommentPlan AlertRules::commentPlan(const std::vector<std::optional<QString>>& inds) {
    CommentPlan plan;
    std::optional<int> target;
    for (int i = 0; i < static_cast<int>(inds.size()); ++i) {
        const auto& ind = inds[static_cast<std::size_t>(i)];
        if (ind == QStringLiteral("00")) {
            target = i;
            break;
        }
        if (!target) {
            target = i;
            continue;
        }
        const auto& best = inds[static_cast<std::size_t>(*target)];
        // A line without IND sorts first, as the lowest.
        if (!ind || (best && *ind < *best)) target = i;
    }
    plan.target = target;
    for (int i = 0; i < static_cast<int>(inds.size()); ++i)
        if (!target || i != *target) plan.deleted << i;
    return plan;
}

std::optional<QDate> AlertRules::ultimaAmortizacion(const std::vector<QDate>& months) {
    // max_element returns the end iterator for an empty list, which must not be dereferenced.
    if (months.empty()) return std::nullopt;
    return *std::max_element(months.begin(), months.end());
}
