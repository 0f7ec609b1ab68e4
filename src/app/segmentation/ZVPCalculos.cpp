/*
 * Turns volumes into shown text and back through ZDecimalFormatter and ZDecimalReader, and maps
 * table rows to lines. Everything is computed from the arguments, with no state between calls.
 */
#include "app/segmentation/ZVPCalculos.h"

#include "app/common/ZDecimalFormatter.h"

#include <algorithm>

QString ZVPCalculos::formatoTotal(const mobile::Decimal& value) { return ZDecimalFormatter::format(value, 2, 2); }

QString ZVPCalculos::total(const std::vector<std::optional<mobile::Decimal>>& volumes) {
    mobile::Decimal sum;
    for (const auto& v : volumes)
        if (v) sum += *v;
    return formatoTotal(sum);
}

mobile::Decimal ZVPCalculos::leerTotal(const QString& text) {
    return ZDecimalReader::read(text, {true, mobile::Decimal::kScale}).value_or(mobile::Decimal());
}

QString ZVPCalculos::totalGeneral(const QString& propias, const QString& competencia) {
    // Adds the figures as rounded: 0.004 and 0.004 are each shown as "0,00", so the result is
    // "0,00", although the exact sum would round to "0,01".
    return formatoTotal(leerTotal(propias) + leerTotal(competencia));
}

kit::TextLimit ZVPCalculos::limiteVolumen(const kit::TextLimit& column) {
    kit::TextLimit limit = column;
    // A negative column count sets no bound, so the own figure stands; a column of 8 integer
    // digits narrows 12 to 8.
    const auto narrowed = [](int own, int columns) { return columns < 0 ? own : std::min(own, columns); };
    limit.integerDigits = narrowed(kCifrasVolumen, column.integerDigits);
    limit.fractionDigits = narrowed(kDecimalesVolumen, column.fractionDigits);
    return limit;
}

std::optional<mobile::Decimal> ZVPCalculos::leerVolumen(const QString& text) {
    return ZDecimalReader::read(text, kReglasVolumen);
}

std::optional<QString> ZVPCalculos::textoEditor(const std::optional<mobile::Decimal>& volume) {
    if (!volume) return std::nullopt;
    return ZDecimalFormatter::format(*volume, 0, mobile::Decimal::kScale, false);
}

QString ZVPCalculos::textoTabla(const std::optional<mobile::Decimal>& volume) {
    return formatoTotal(volume.value_or(mobile::Decimal()));
}

QString ZVPCalculos::tipoLinea(const QString& type) {
    const QString t = type.trimmed();
    int i = 0;
    while (i < t.size() && t[i].isDigit()) ++i;
    // Just the leading digits count: "01 x" gives 1, while "12" and an empty text (read as 0) are
    // parallel.
    return t.left(i).toInt() == 1 ? kFacturado : kParalelo;
}

ZVPCalculos::Fila ZVPCalculos::fila(int row, int propias, int competencia) {
    if (row < 0) return {};
    if (row < propias) return {true, row};
    if (row - propias < competencia) return {false, row - propias};
    return {};
}
