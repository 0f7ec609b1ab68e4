/*
 * Puts the category line between a row's own log lines and the figures.
 */
#include "app/sales/InfoNoCerveza.h"

QString InfoNoCerveza::describeAfter(std::initializer_list<Field> leading) const {
    QStringList lines = described(leading);
    lines << described({{"categoria", &categoria}});
    return describeWith(lines);
}
