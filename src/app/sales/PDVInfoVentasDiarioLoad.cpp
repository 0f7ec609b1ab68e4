/*
 * Loads one point of sale's latest-day sales, beer and non-beer, into a PDVInfoVentasDiarioData.
 * run() first settles the day of each class with latestOf() and cut(); loadBeer() and
 * loadNonBeer() then read those codes back from data, so the codes must be filled before either is
 * called. Both loaders group the product rows by code, append a row for each product, and add a
 * subtotal where the brand or category has a row of its own.
 */
#include "app/sales/PDVInfoVentasDiarioLoad.h"

#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_CATEG_NOCERV_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_MARCA_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW.h"
#include "app/sales/SalesTitle.h"

namespace {

// An aggregate over no rows can come back as no row or as one null cell; both become no value,
// which cut() turns into today.
std::optional<std::string> latestOf(const mobile::ResultSet& max) {
    if (max.empty() || max.value(0, 0).isNull()) return std::nullopt;
    return max.value(0, 0).toText();
}

void loadBeer(PDVInfoVentasDiarioData& data, const std::string& pdv) {
    using Sku = SUP_MIRVOPDV_VTAS_SKU_D_DW;
    // Unordered: the grouping below puts each brand's products together.
    const auto products = Sku::findByID_PDV_CODIGMES(pdv, data.codigMes.toStdString(), data.codigDia.toStdString());
    const auto code = [](const Sku& r) { return r.CODMARCA(); };
    sales::walkGroups(
        sales::groupByFirstAppearance(products, code), code,
        [&](const Sku& r) {
            // get() passes a bare pointer, null when the key has no year-to-date row; accum keeps
            // the row alive until the call ends.
            const auto accum =
                SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW::findByPDVkey(r.ID_PDV(), r.CODMARCA(), r.CODPRODU(), r.CODIGMES());
            data.beer.emplace_back(InfoVenta::initWithSkuDiario(r, accum.get()));
        },
        [&](const Sku& r, const std::string& brand) {
            const auto row = SUP_MIRVOPDV_VTAS_MARCA_D_DW::findByPDVkey(r.ID_PDV(), brand, r.CODIGMES());
            // A brand without a row of its own gets no subtotal; its product rows stay in the
            // table.
            if (!row) return;
            const auto accum =
                SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW::findByPDVkey(row->ID_PDV(), row->CODMARCA(), row->CODIGMES());
            InfoMarca m = InfoMarca::initWithMarcaDiario(*row, accum.get());
            // The brand's name comes from the product row, the figures from the brand row.
            m.cabeceraMarca = SalesTitle::subtotal(r.DESMARCA());
            data.beer.emplace_back(std::move(m));
        });
}

void loadNonBeer(PDVInfoVentasDiarioData& data, const std::string& pdv) {
    using Sku = SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW;
    const auto products = Sku::findByID_PDV_CODIGMES(pdv, data.codigMesNoCerv.toStdString(), data.codigDiaNoCerv.toStdString());
    const auto code = [](const Sku& r) { return r.CODCATEG(); };
    sales::walkGroups(
        sales::groupByFirstAppearance(products, code), code,
        [&](const Sku& r) {
            const auto accum =
                SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW::findByPDVkey(r.ID_PDV(), r.CODCATEG(), r.CODMARCA(), r.CODIGMES());
            data.nonBeer.emplace_back(InfoVentaNoCerveza::initWithSkuDiario(r, accum.get()));
        },
        [&](const Sku& r, const std::string& categ) {
            const auto row = SUP_MIRVOPDV_VTAS_CATEG_NOCERV_D_DW::findByPDVkey(r.ID_PDV(), categ, r.CODIGMES());
            if (!row) return;
            const auto accum =
                SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW::findByPDVkey(row->ID_PDV(), row->CODCATEG(), row->CODIGMES());
            InfoCatNoCerveza c = InfoCatNoCerveza::initWithCategDiario(*row, accum.get());
            c.cabeceraMarca = SalesTitle::subtotal(r.DESCATEG());
            data.nonBeer.emplace_back(std::move(c));
        });
}

}  // namespace

// Cuts by position: "20240315" gives "202403" and "15", and anything past the eighth character is
// dropped. "202403" alone is too short and gives today's codes.
PDVInfoVentasDiarioLoad::Day PDVInfoVentasDiarioLoad::cut(const std::optional<std::string>& latest, const QDate& today) {
    if (latest && latest->size() >= 8)
        return {QString::fromStdString(latest->substr(0, 6)), QString::fromStdString(latest->substr(6, 2))};
    return {today.toString(QStringLiteral("yyyyMM")), today.toString(QStringLiteral("dd"))};
}

PDVInfoVentasDiarioData PDVInfoVentasDiarioLoad::run(const Request& rq) {
    PDVInfoVentasDiarioData data;
    const std::string pdv = rq.pdvKey.toStdString();
    // Each class has its own latest day: with beer up to "20240315" and no non-beer rows, the beer
    // day is 15 March and the non-beer day is today.
    const Day beer = cut(latestOf(SUP_MIRVOPDV_VTAS_SKU_D_DW::maxByID_PDV(pdv)), rq.today);
    const Day nonBeer = cut(latestOf(SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW::maxByID_PDV(pdv)), rq.today);
    data.codigMes = beer.codigMes;
    data.codigDia = beer.codigDia;
    data.codigMesNoCerv = nonBeer.codigMes;
    data.codigDiaNoCerv = nonBeer.codigDia;
    data.title = SalesTitle::dashboard(kTitle, kTitleWithoutHead, pdv);
    loadBeer(data, pdv);
    loadNonBeer(data, pdv);
    return data;
}
