#pragma once
// The figures a non-beer product line and a non-beer category subtotal share: the category and the gross
// contribution beside every line's figures.
#include "app/sales/InfoCifras.h"

struct InfoNoCerveza : InfoCifras {
    InfoText categoria;
    InfoText desCateg;
    InfoText contrBruta;
    InfoText varContrBruta;
    InfoText contrBrutaAA;
    InfoText varContrBrutaAA;

protected:
    // A month's row with its year-to-date row; without one every year-to-date figure is "".
    template <class Row, class Accum>
    void readMonth(const Row& row, const Accum* accum) {
        readCategory(row);
        readVolumes(row, accum);
        readDiscounts(row, accum);
        contrBruta = SalesMeasure::measure(row, "CONTR_BRUTA");
        varContrBruta = SalesMeasure::measure(row, "VAR_CB");
        contrBrutaAA = yearToDate(accum, "CONTR_BRUTA");
        varContrBrutaAA = yearToDate(accum, "VAR_CB");
    }
    // A day's row has no discount nor contribution: those stay absent, but the year-to-date discounts are ""
    // like the other year-to-date figures when there is no year-to-date row.
    template <class Row, class Accum>
    void readDay(const Row& row, const Accum* accum) {
        readCategory(row);
        readVolumes(row, accum);
        if (!accum) dctoAA = dctoEurosAA = variacionDCTOAA = QString();
    }

    // The log text: the line's own `leading` fields, the category, then the figures.
    QString describeAfter(std::initializer_list<Field> leading) const;

private:
    template <class Row>
    void readCategory(const Row& row) {
        categoria = SalesMeasure::copied(row, "CODCATEG");
        desCateg = SalesMeasure::copied(row, "DESCATEG");
    }
};
