#include "app/sales/InfoNoCerveza.h"

#include <QStringList>

QString InfoNoCerveza::describeWith(std::initializer_list<Field> leading) const {
    const QString& in = SalesMeasure::indent();
    QStringList lines{in + QStringLiteral("PDV_VTAS_SKU_DW = ")};
    const Field shared[] = {{"categoria", &categoria}, {"uds", &uds},         {"litros", &litros},
                            {"var", &variacion},       {"dcto", &dcto},       {"dctoEur", &dctoEuros},
                            {"udsAA", &udsAA},         {"litrosAA", &litrosAA}, {"varAA", &variacionAA},
                            {"dctoAA", &dctoAA},       {"dctoEur", &dctoEurosAA}};
    for (const auto& [label, value] : leading) lines << SalesMeasure::describe(QString::fromLatin1(label), *value);
    for (const auto& [label, value] : shared) lines << SalesMeasure::describe(QString::fromLatin1(label), *value);
    lines << in;
    return lines.join(QLatin1Char('\n'));
}
