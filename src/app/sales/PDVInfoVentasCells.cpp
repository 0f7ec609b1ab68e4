/*
 * Turns one sales row into display texts, with shared formatting for products and subtotals. Only
 * the brand column looks at the previous row.
 */
#include "app/sales/PDVInfoVentasCells.h"

#include "app/sales/SalesCellFormat.h"

namespace {

// Columns 13 to 23 of either kind of row; the month discount percentage has one decimal on a product row
// and two on a subtotal.
template <class R>
void figures(PDVInfoVentasCells::Row& out, const R& r, int discountDecimals) {
    using F = SalesCellFormat;
    // An index is the column's tag minus 10, so t[3] is tag 13 and red[5] marks tag 15.
    auto& t = out.texts;
    t[3] = r.uds.value_or(QString());
    t[4] = F::number(r.litros, 0);
    t[5] = F::percent(r.variacion, 1);
    t[6] = F::percent(r.dcto, discountDecimals);
    t[7] = F::number(r.dctoEuros, 2);
    t[8] = r.udsAA.value_or(QString());
    t[9] = F::number(r.litrosAA, 0);
    t[10] = F::percent(r.variacionAA, 1);
    t[11] = F::percent(r.dctoAA, 1);
    t[12] = F::number(r.dctoEurosAA, 2);
    t[13] = F::percent(r.variacionDCTOAA, 1);
    out.red[5] = F::negative(r.variacion);
    out.red[10] = F::negative(r.variacionAA);
    out.red[13] = F::negative(r.variacionDCTOAA);
}

}  // namespace

PDVInfoVentasCells::Row PDVInfoVentasCells::row(const std::vector<InfoVentaRow>& rows, std::size_t index) {
    Row out;
    // An index past the end gives a blank row that is not a subtotal.
    if (index >= rows.size()) return out;
    if (const auto* v = std::get_if<InfoVenta>(&rows[index])) {
        // A subtotal before this row leaves `before` null, so the brand is written again: for A,
        // A, subtotal, A the column shows A, blank, blank, A.
        const InfoVenta* before = index > 0 ? std::get_if<InfoVenta>(&rows[index - 1]) : nullptr;
        const QString previousBrand = before ? before->marca.value_or(QString()) : QString();
        const QString brand = v->marca.value_or(QString());
        out.texts[0] = brand == previousBrand ? QString() : brand;
        out.texts[1] = SalesCellFormat::productCode(v->codigo);
        out.texts[2] = v->referencia.value_or(QString());
        figures(out, *v, 1);
        return out;
    }
    const auto& m = std::get<InfoMarca>(rows[index]);
    out.subtotal = true;
    const QString code = m.codMarca.value_or(QString());
    // Code "-" or a missing code marks the point-of-sale total; any other code is a brand's total.
    out.texts[2] = code == QLatin1String("-") || code.isEmpty() ? kTotalPdV : kTotal;
    figures(out, m, 2);
    return out;
}
