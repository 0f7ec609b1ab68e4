#pragma once
// The figures every sales table line has, beer or not, product or subtotal: the period's volumes and
// discounts beside the year to date's, read the same way from the line's rows.
#include "app/sales/SalesMeasure.h"

#include <QStringList>

#include <initializer_list>
#include <string_view>
#include <utility>

struct InfoCifras {
    InfoText uds;
    InfoText litros;
    InfoText variacion;
    InfoText dcto;
    InfoText dctoEuros;
    InfoText udsAA;
    InfoText litrosAA;
    InfoText variacionAA;
    InfoText dctoAA;
    InfoText dctoEurosAA;
    InfoText variacionDCTOAA;

protected:
    using Field = std::pair<const char*, const InfoText*>;

    // Units, litres and their variation; without a year-to-date row those figures are "".
    template <class Row, class Accum>
    void readVolumes(const Row& row, const Accum* accum) {
        uds = SalesMeasure::measure(row, "UDS_VENTAS");
        litros = SalesMeasure::measure(row, "LITROS");
        variacion = SalesMeasure::measure(row, "VAR_LITROS");
        udsAA = yearToDate(accum, "UDS_VENTAS");
        litrosAA = yearToDate(accum, "LITROS");
        variacionAA = yearToDate(accum, "VAR_LITROS");
    }
    // The discounts, which only a month's rows have.
    template <class Row, class Accum>
    void readDiscounts(const Row& row, const Accum* accum) {
        dcto = SalesMeasure::measure(row, "DCTO_REAL");
        dctoEuros = SalesMeasure::measure(row, "DCTO_LITROS");
        dctoAA = yearToDate(accum, "DCTO_REAL");
        dctoEurosAA = yearToDate(accum, "DCTO_LITROS");
        variacionDCTOAA = yearToDate(accum, "VAR_DCTO");
    }
    template <class Accum>
    static InfoText yearToDate(const Accum* accum, std::string_view attribute) {
        return accum ? SalesMeasure::measure(*accum, attribute) : QString();
    }

    // The log text: the line's own `leading` lines, then the figures.
    QString describeWith(const QStringList& leading) const {
        const QString& in = SalesMeasure::indent();
        QStringList lines{in + QStringLiteral("PDV_VTAS_SKU_DW = ")};
        lines << leading;
        lines << described({{"uds", &uds},
                            {"litros", &litros},
                            {"var", &variacion},
                            {"dcto", &dcto},
                            {"dctoEur", &dctoEuros},
                            {"udsAA", &udsAA},
                            {"litrosAA", &litrosAA},
                            {"varAA", &variacionAA},
                            {"dctoAA", &dctoAA},
                            {"dctoEur", &dctoEurosAA}});
        lines << in;
        return lines.join(QLatin1Char('\n'));
    }
    static QStringList described(std::initializer_list<Field> fields) {
        QStringList lines;
        for (const auto& [label, value] : fields) lines << SalesMeasure::describe(QString::fromLatin1(label), *value);
        return lines;
    }
};
