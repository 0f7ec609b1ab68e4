#pragma once
// The figures a non-beer product line and a non-beer category subtotal share, read the same way from their rows.
#include "app/sales/SalesMeasure.h"

#include <initializer_list>
#include <string_view>
#include <utility>

struct InfoNoCerveza {
    InfoText categoria;
    InfoText desCateg;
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
    InfoText contrBruta;
    InfoText varContrBruta;
    InfoText contrBrutaAA;
    InfoText varContrBrutaAA;

protected:
    using Field = std::pair<const char*, const InfoText*>;

    // A month's row with its year-to-date row; without one every year-to-date figure is "".
    template <class Row, class Accum>
    void readMonth(const Row& row, const Accum* accum) {
        readVolumes(row, accum);
        dcto = SalesMeasure::measure(row, "DCTO_REAL");
        dctoEuros = SalesMeasure::measure(row, "DCTO_LITROS");
        contrBruta = SalesMeasure::measure(row, "CONTR_BRUTA");
        varContrBruta = SalesMeasure::measure(row, "VAR_CB");
        dctoAA = yearToDate(accum, "DCTO_REAL");
        dctoEurosAA = yearToDate(accum, "DCTO_LITROS");
        variacionDCTOAA = yearToDate(accum, "VAR_DCTO");
        contrBrutaAA = yearToDate(accum, "CONTR_BRUTA");
        varContrBrutaAA = yearToDate(accum, "VAR_CB");
    }
    // A day's row has no discount nor contribution: those stay absent, but the year-to-date discounts are ""
    // like the other year-to-date figures when there is no year-to-date row.
    template <class Row, class Accum>
    void readDay(const Row& row, const Accum* accum) {
        readVolumes(row, accum);
        if (!accum) dctoAA = dctoEurosAA = variacionDCTOAA = QString();
    }

    // The log text: `leading` fields of the record's own, then the shared figures.
    QString describeWith(std::initializer_list<Field> leading) const;

private:
    template <class Row, class Accum>
    void readVolumes(const Row& row, const Accum* accum) {
        categoria = SalesMeasure::copied(row, "CODCATEG");
        desCateg = SalesMeasure::copied(row, "DESCATEG");
        uds = SalesMeasure::measure(row, "UDS_VENTAS");
        litros = SalesMeasure::measure(row, "LITROS");
        variacion = SalesMeasure::measure(row, "VAR_LITROS");
        udsAA = yearToDate(accum, "UDS_VENTAS");
        litrosAA = yearToDate(accum, "LITROS");
        variacionAA = yearToDate(accum, "VAR_LITROS");
    }
    template <class Accum>
    static InfoText yearToDate(const Accum* accum, std::string_view attribute) {
        return accum ? SalesMeasure::measure(*accum, attribute) : QString();
    }
};
