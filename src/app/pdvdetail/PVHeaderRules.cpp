/*
 * Lays out the point-of-sale header card from plain flags, holding no state. row() turns an index
 * into what the row shows, title() gives that value its caption, and status() works out the text
 * and button of the Estado row. The two tables must stay in step with rowCount() and statusRow(),
 * which repeat their lengths and the place of Estado.
 */
#include "app/pdvdetail/PVHeaderRules.h"

PVHeaderRules::Row PVHeaderRules::row(int index, bool existePDV) {
    static constexpr Row kDescargado[] = {Row::Codigo,       Row::Municipio,       Row::CanalHoreca,
                                          Row::Distribuidor, Row::FrenteCerveza,   Row::FrenteCafe,
                                          Row::FrenteVino,   Row::FrenteIndirecto, Row::Estado};
    static constexpr Row kNoDescargado[] = {Row::Codigo, Row::Municipio,  Row::Calle,      Row::CodigoPostal,    Row::CanalHoreca,
                                            Row::Frente, Row::FrenteCafe, Row::FrenteVino, Row::FrenteIndirecto, Row::Estado};
    // An index past the table gives Vacia, so the extra row that rowCount() adds for isRoot is
    // blank: a downloaded point of sale then counts 10 rows, and index 9 falls past the nine
    // entries.
    if (existePDV) return index >= 0 && index < 9 ? kDescargado[index] : Row::Vacia;
    return index >= 0 && index < 10 ? kNoDescargado[index] : Row::Vacia;
}

QString PVHeaderRules::title(Row row) {
    switch (row) {
        case Row::Codigo:
            return QStringLiteral("Código");
        case Row::Municipio:
            return QStringLiteral("Municipio");
        case Row::Calle:
            return QStringLiteral("Calle");
        case Row::CodigoPostal:
            return QStringLiteral("Código Postal");
        case Row::CanalHoreca:
            return QStringLiteral("Canal Horeca");
        case Row::Distribuidor:
            return QStringLiteral("Distribuidor");
        case Row::FrenteCerveza:
            return QStringLiteral("Frente de Cerveza");
        case Row::Frente:
            return QStringLiteral("Frente");
        case Row::FrenteCafe:
            return QStringLiteral("Frente de Café");
        case Row::FrenteVino:
            return QStringLiteral("Frente de Vino");
        case Row::FrenteIndirecto:
            return QStringLiteral("Frente Indirecto");
        case Row::Estado:
        case Row::Vacia:
            return QString();
    }
    return QString();
}

PVHeaderRules::Status PVHeaderRules::status(bool pending, bool workflow, bool existePDV, bool isRoot) {
    // Not downloaded, the two-line label is never used and isRoot plays no part; the button comes
    // only when neither flag is set.
    if (!existePDV) {
        if (pending) return {workflow ? kSeHaEnviadoConAprobacion : kRealizandoPeticion, false, false};
        if (workflow) return {kActividadesAbiertasNoDescargado, false, false};
        return {QString(), false, true};
    }
    // Both flags together have to be tested before pending alone, which would otherwise return
    // first and hide the approval text.
    if (pending && workflow)
        return isRoot ? Status{kEnviadaConAprobacion, false, false} : Status{kEnviadaConAprobacion, true, true};
    if (pending) return {kRealizandoPeticion, false, false};
    if (workflow) return {kActividadesAbiertasDescargado, true, !isRoot};
    return {QString(), false, true};
}
