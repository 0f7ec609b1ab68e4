/*
 * Sorts both kinds of row through one template that compares three text fields in turn, and joins
 * two separately sorted groups into a single list of keys.
 */
#include "app/segmentation/ZVPOrden.h"

#include <QCollator>

#include <algorithm>

namespace {

template <class Row>
void ordenarPorTextos(std::vector<Row>& rows) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so rows equal in all three texts keep their incoming order; "lata" and "Lata" tie,
    // and the next field decides.
    std::stable_sort(rows.begin(), rows.end(), [&collator](const Row& a, const Row& b) {
        for (const auto field : {&Row::container, &Row::segment, &Row::mark}) {
            const int c = collator.compare(a.*field, b.*field);
            if (c != 0) return c < 0;
        }
        return false;
    });
}

}  // namespace

void ZVPOrden::ordenar(std::vector<ZProp>& rows) { ordenarPorTextos(rows); }

void ZVPOrden::ordenar(std::vector<ZComp>& rows) { ordenarPorTextos(rows); }

// Both groups come by value, so sorting them leaves the caller's vectors as they were.
std::vector<std::int64_t> ZVPOrden::ordenPropias(std::vector<ZProp> facturadas, std::vector<ZProp> otras) {
    ordenar(facturadas);
    ordenar(otras);
    std::vector<std::int64_t> keys;
    for (const auto& r : facturadas) keys.push_back(r.key);
    for (const auto& r : otras) keys.push_back(r.key);
    return keys;
}
