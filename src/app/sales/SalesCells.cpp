/*
 * Turns one row of a sales list into the texts, red marks and subtotal flag that a table cell
 * paints, keyed by label tag. Each builder takes the whole list and an index, because a product
 * row looks at the row above it to decide whether to write its brand or category again. Within a
 * table, product and subtotal rows go through the same figure code, so both fill the same figure
 * tags. Nothing is kept between calls, and an index past the end gives an empty row.
 */
#include "app/sales/SalesCells.h"

#include "app/sales/SalesCellFormat.h"

namespace {

using F = SalesCellFormat;

QString shown(const InfoText& text) { return text.value_or(QString()); }

// An absent or empty code counts as the point-of-sale total, as does the "-" that walkGroups
// passes after the last group. A group coded "00" is an ordinary subtotal.
bool isTotal(const InfoText& code) { return !code || code->isEmpty() || *code == QLatin1String("-"); }

// The brand or category of a product row when the product row above has another (or there is none).
template <class Product, class Row>
QString firstOfGroup(const std::vector<Row>& rows, std::size_t index, InfoText Product::*key, const InfoText& shownText) {
    // get_if gives null when the row above is a subtotal, so the first product after a subtotal
    // writes its group text again. With two products of one category, their subtotal and a product
    // of the next, indexes 0 and 3 show the text and index 1 is blank.
    const Product* before = index > 0 ? std::get_if<Product>(&rows[index - 1]) : nullptr;
    // std::get throws when the row is a subtotal, so the callers test the row's type before they
    // come here.
    const Product& self = std::get<Product>(rows[index]);
    // Codes are compared, not the shown text, so two categories that share a description are each
    // named. Two absent codes do not match, so such rows each show their own text.
    if (before && before->*key && self.*key && *(before->*key) == *(self.*key)) return {};
    return shownText.value_or(QString());
}

template <class R>
// A column writes its figure in one form on every row, subtotals included; the units too, in the Spanish form of
// the other figures beside them.
void monthlyBeerFigures(SalesCellRow& out, const R& r) {
    // InfoVenta and InfoMarca both carry these field names, which lets one template serve them. A
    // column added here needs its field in both records.
    auto& t = out.texts;
    t[13] = F::stored(r.uds);
    t[14] = F::number(r.litros, 0);
    t[15] = F::percent(r.variacion, 1);
    t[16] = F::percent(r.dcto, 1);
    t[17] = F::number(r.dctoEuros, 2);
    t[18] = F::stored(r.udsAA);
    t[19] = F::number(r.litrosAA, 0);
    t[20] = F::percent(r.variacionAA, 1);
    t[21] = F::percent(r.dctoAA, 1);
    t[22] = F::number(r.dctoEurosAA, 2);
    t[23] = F::percent(r.variacionDCTOAA, 1);
    // The numbers put in red must be the tags that the three variations were written to above, so
    // moving a column means changing both places.
    if (F::negative(r.variacion)) out.red.insert(15);
    if (F::negative(r.variacionAA)) out.red.insert(20);
    if (F::negative(r.variacionDCTOAA)) out.red.insert(23);
}

}  // namespace

SalesCellRow SalesCells::monthlyBeer(const std::vector<InfoVentaRow>& rows, std::size_t index) {
    SalesCellRow out;
    if (index >= rows.size()) return out;
    if (const auto* v = std::get_if<InfoVenta>(&rows[index])) {
        const InfoVenta* before = index > 0 ? std::get_if<InfoVenta>(&rows[index - 1]) : nullptr;
        // Brands are compared by their text here, not by a code. Two adjacent product rows with
        // the same text show it once, even if their codes differ.
        const QString brand = shown(v->marca);
        out.texts[10] = before && shown(before->marca) == brand ? QString() : brand;
        out.texts[11] = F::productCode(v->codigo);
        out.texts[12] = shown(v->referencia);
        monthlyBeerFigures(out, *v);
        return out;
    }
    // The variant has two alternatives, so a row that failed the test above holds an InfoMarca.
    const auto& m = std::get<InfoMarca>(rows[index]);
    out.subtotal = true;
    out.texts[10] = out.texts[11] = QString();
    out.texts[12] = isTotal(m.codMarca) ? kTotalPdV : kTotal;
    monthlyBeerFigures(out, m);
    return out;
}

SalesCellRow SalesCells::monthlyNonBeer(const std::vector<InfoNoCervezaRow>& rows, std::size_t index) {
    SalesCellRow out;
    if (index >= rows.size()) return out;
    auto& t = out.texts;
    // Shared by the product and the category rows; it writes into out by reference. Tags 17 and 18
    // stay unset in this table, and variacionAA sits at 21 instead of the 20 of monthlyBeer, so
    // its red mark is 21 too.
    const auto figures = [&](const auto& r) {
        t[13] = F::stored(r.uds);
        t[14] = F::number(r.litros, 0);
        t[15] = F::percent(r.variacion, 1);
        t[16] = F::number(r.contrBruta, 2);
        t[19] = F::stored(r.udsAA);
        t[20] = F::number(r.litrosAA, 0);
        t[21] = F::percent(r.variacionAA, 1);
        t[22] = F::number(r.contrBrutaAA, 2);
        if (F::negative(r.variacion)) out.red.insert(15);
        if (F::negative(r.variacionAA)) out.red.insert(21);
    };
    if (const auto* v = std::get_if<InfoVentaNoCerveza>(&rows[index])) {
        t[10] = firstOfGroup<InfoVentaNoCerveza>(rows, index, &InfoVentaNoCerveza::categoria, v->desCateg);
        t[11] = shown(v->marca);
        figures(*v);
        return out;
    }
    const auto& c = std::get<InfoCatNoCerveza>(rows[index]);
    out.subtotal = true;
    t[10] = QString();
    t[11] = isTotal(c.categoria) ? kTotalPdV : kTotal;
    figures(c);
    return out;
}

SalesCellRow SalesCells::dailyBeer(const std::vector<InfoVentaRow>& rows, std::size_t index) {
    SalesCellRow out;
    if (index >= rows.size()) return out;
    auto& t = out.texts;
    // The dcto fields take no part in the daily table, which brings variacionAA down to tag 18.
    const auto figures = [&](const auto& r) {
        t[13] = F::stored(r.uds);
        t[14] = F::number(r.litros, 0);
        t[15] = F::percent(r.variacion, 1);
        t[16] = F::stored(r.udsAA);
        t[17] = F::number(r.litrosAA, 0);
        t[18] = F::percent(r.variacionAA, 1);
        // Both variations mark a fall alike: one red and one black would read as two measures.
        if (F::negative(r.variacion)) out.red.insert(15);
        if (F::negative(r.variacionAA)) out.red.insert(18);
    };
    if (const auto* v = std::get_if<InfoVenta>(&rows[index])) {
        const InfoVenta* before = index > 0 ? std::get_if<InfoVenta>(&rows[index - 1]) : nullptr;
        // Comparing the optionals directly makes an absent brand differ from an empty one, but
        // both come out blank, so the label is the same.
        t[10] = before && before->marca == v->marca ? QString() : shown(v->marca);
        t[11] = F::productCode(v->codigo);
        t[12] = shown(v->referencia);
        figures(*v);
        return out;
    }
    const auto& m = std::get<InfoMarca>(rows[index]);
    out.subtotal = true;
    t[10] = t[11] = QString();
    t[12] = m.codMarca == QStringLiteral("-") ? kTotalPdV : kTotal;
    figures(m);
    return out;
}

SalesCellRow SalesCells::dailyNonBeer(const std::vector<InfoNoCervezaRow>& rows, std::size_t index) {
    SalesCellRow out;
    if (index >= rows.size()) return out;
    auto& t = out.texts;
    // With one text column fewer than dailyBeer, each figure sits one tag lower, red marks
    // included: 14 and 17 here against 15 and 18 there.
    const auto figures = [&](const auto& r) {
        t[12] = F::stored(r.uds);
        t[13] = F::number(r.litros, 0);
        t[14] = F::percent(r.variacion, 1);
        t[15] = F::stored(r.udsAA);
        t[16] = F::number(r.litrosAA, 0);
        t[17] = F::percent(r.variacionAA, 1);
        if (F::negative(r.variacion)) out.red.insert(14);
        if (F::negative(r.variacionAA)) out.red.insert(17);
    };
    if (const auto* v = std::get_if<InfoVentaNoCerveza>(&rows[index])) {
        t[10] = firstOfGroup<InfoVentaNoCerveza>(rows, index, &InfoVentaNoCerveza::categoria, v->desCateg);
        t[11] = shown(v->marca);
        figures(*v);
        return out;
    }
    const auto& c = std::get<InfoCatNoCerveza>(rows[index]);
    out.subtotal = true;
    t[10] = QString();
    t[11] = isTotal(c.categoria) ? kTotalPdV : kTotal;
    figures(c);
    return out;
}
