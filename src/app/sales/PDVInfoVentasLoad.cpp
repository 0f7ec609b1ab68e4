/*
 * Loads one point of sale's latest-month sales into a PDVInfoVentasData. run() settles the beer
 * month and the year-to-date month first, because loadBeer() reads both from data. loadBeer()
 * fetches its lists once and joins them in memory through maps keyed by code, while loadNonBeer()
 * looks up each category and year-to-date row by its key. Both group the products, append a row
 * for each product and then the subtotals found for the group. The non-beer part runs only when
 * the request asks for it.
 */
#include "app/sales/PDVInfoVentasLoad.h"

#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_MARCA_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW.h"
#include "app/sales/SalesTitle.h"
#include "mobile/query/Query.h"

#include <map>

namespace {

// The greatest month code of the point of sale's rows of one class: one aggregate query over its
// point-of-sale-and-month index.
template <class T>
std::optional<std::string> greatestMonth(const char* entity, const std::string& pdv) {
    mobile::Query q;
    // Month codes are six digits, year first, so the greatest is the latest: "202401" is above
    // "202312".
    q.from(entity, "p").select("max(p.CODIGMES)").where(mobile::TestCriteria::equal("p.ID_PDV", mobile::Value(pdv)));
    const auto rows = T::findWithQuery(q);
    if (rows.empty()) return std::nullopt;
    // The maximum is read back under the name of the column it was taken from.
    auto v = rows[0]->getAttributeValue("CODIGMES");
    if (v.isNull() || v.toText().empty()) return std::nullopt;
    return v.toText();
}

template <class T>
using ByKey = std::map<std::string, mobile::ObjectList<T>>;

// Rows of one list keyed by a code, each code's rows in list order.
template <class T, class Key>
ByKey<T> byKey(const mobile::ObjectList<T>& rows, Key key) {
    ByKey<T> out;
    for (const auto& r : rows) out[key(*r)].push_back(r);
    return out;
}

// The single row of a key; several or none give none (the year-to-date figures then show empty).
template <class T>
const T* single(const ByKey<T>& map, const std::string& key) {
    // The returned pointer is borrowed from the map, so the map must outlive its use.
    const auto it = map.find(key);
    return it != map.end() && it->second.size() == 1 ? it->second.front().get() : nullptr;
}

// The separator keeps pairs apart: brand "1" with product "23" and brand "12" with product "3"
// would both read "123" without it.
std::string productKey(const std::string& brand, const std::string& product) { return brand + '\x1f' + product; }

QString month(const QDate& today) { return today.toString(QStringLiteral("yyyyMM")); }

// Needs data.codigMes and data.codigMesAccum settled. The two months can differ: sales of "202403"
// may stand beside year-to-date rows of "202402", since those rows are matched by code alone.
void loadBeer(const PDVInfoVentasLoad::Request& rq, PDVInfoVentasData& data) {
    using Sku = SUP_MIRVOPDV_VTAS_SKU_DW;
    const std::string pdv = rq.pdvKey.toStdString();
    const std::string mes = data.codigMes.toStdString();
    const auto products = Sku::findByID_PDV_CODIGMES(pdv, mes);

    // The year-to-date rows and the brand rows of the month, each read once.
    const std::string accumMes = data.codigMesAccum.value_or(QString()).toStdString();
    ByKey<SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW> accum;
    ByKey<SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW> brandAccum;
    // Without a year-to-date month both maps stay empty, so single() gives null for every product
    // and brand.
    if (data.codigMesAccum) {
        accum = byKey(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW::findByID_PDV_CODIGMES(pdv, accumMes),
                      [](const auto& r) { return productKey(r.CODMARCA(), r.CODPRODU()); });
        brandAccum = byKey(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW::findByID_PDV_CODIGMES(pdv, accumMes),
                           [](const auto& r) { return r.CODMARCA(); });
    }
    const auto brands =
        byKey(SUP_MIRVOPDV_VTAS_MARCA_DW::findByID_PDV_CODIGMES(pdv, mes), [](const auto& r) { return r.CODMARCA(); });

    const auto code = [](const Sku& r) { return r.CODMARCA(); };
    // A product without a brand code is shown too; no brand row carries its subtotal.
    sales::walkGroups(
        sales::groupByFirstAppearance(products, code, true), code,
        [&](const Sku& r) {
            data.beer.emplace_back(InfoVenta::initWithSku(r, single(accum, productKey(r.CODMARCA(), r.CODPRODU()))));
        },
        [&](const Sku& r, const std::string& brand) {
            const auto it = brands.find(brand);
            if (it == brands.end()) return;
            // Each brand row found gives a subtotal, so two rows for one code give two, both with
            // the same year-to-date row.
            for (const auto& b : it->second) {
                InfoMarca m = InfoMarca::initWithMarca(*b, single(brandAccum, brand));
                m.cabeceraMarca = SalesTitle::subtotal(r.DESMARCA());
                data.beer.emplace_back(std::move(m));
            }
        });
}

// Here a year-to-date row is looked up with the CODIGMES of the row it stands beside, so the two
// months agree, which the beer rows do not require.
void loadNonBeer(PDVInfoVentasData& data, const std::string& pdv) {
    using Sku = SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW;
    const auto products = Sku::findByID_PDV_CODIGMES(pdv, data.codigMesNoCerv.toStdString());
    const auto code = [](const Sku& r) { return r.CODCATEG(); };
    sales::walkGroups(
        sales::groupByFirstAppearance(products, code), code,
        [&](const Sku& r) {
            const auto accum =
                SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW::findByPDVkey(r.ID_PDV(), r.CODCATEG(), r.CODMARCA(), r.CODIGMES());
            data.nonBeer.emplace_back(InfoVentaNoCerveza::initWithSku(r, accum.get()));
        },
        [&](const Sku& r, const std::string& categ) {
            const auto row = SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW::findByPDVkey(r.ID_PDV(), categ, r.CODIGMES());
            // A category without a row leaves its products in the table with no subtotal.
            if (!row) return;
            const auto accum =
                SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW::findByPDVkey(row->ID_PDV(), row->CODCATEG(), row->CODIGMES());
            InfoCatNoCerveza c = InfoCatNoCerveza::initWithCateg(*row, accum.get());
            c.cabeceraMarca = SalesTitle::subtotal(r.DESCATEG());
            data.nonBeer.emplace_back(std::move(c));
        });
}

}  // namespace

PDVInfoVentasData PDVInfoVentasLoad::run(const Request& rq) {
    PDVInfoVentasData data;
    const std::string pdv = rq.pdvKey.toStdString();
    data.title = SalesTitle::dashboard(kTitle, kTitle, pdv);

    // The beer month is the greatest one found, else the preset month, else today's. With no rows
    // and a preset of "202401" it is "202401".
    if (auto m = greatestMonth<SUP_MIRVOPDV_VTAS_SKU_DW>("PDV_VTAS_SKU_DW", pdv))
        data.codigMes = QString::fromStdString(*m);
    else
        data.codigMes = rq.presetMes.value_or(month(rq.today));
    // No fallback here: an unset codigMesAccum is what tells loadBeer() to skip the year-to-date
    // reads.
    if (auto m = greatestMonth<SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW>("PDV_VTAS_ACCUM_AGNO_SKU_DW", pdv))
        data.codigMesAccum = QString::fromStdString(*m);
    loadBeer(rq, data);

    if (rq.nonBeer) {
        const auto max = SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW::maxByID_PDV(pdv);
        const bool found = !max.empty() && !max.value(0, 0).isNull() && !max.value(0, 0).toText().empty();
        // The preset month plays no part for non-beer; without rows the month is today's.
        data.codigMesNoCerv = found ? QString::fromStdString(max.value(0, 0).toText()) : month(rq.today);
        loadNonBeer(data, pdv);
    }
    return data;
}
