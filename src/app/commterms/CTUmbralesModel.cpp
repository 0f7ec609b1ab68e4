/*
 * Builds the whole thresholds sheet as plain values: first the fronts, then the front to show,
 * then that front's rows with their column texts already resolved through CTLookup.
 */
#include "app/commterms/CTUmbralesModel.h"

#include "app/commterms/CTLookup.h"
#include "app/commterms/CommTermsRules.h"

#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"
#include "SUP_MIRVOTHRSH_COMM_TERMS_CUST.h"

int CTUmbralesModel::indiceDe(const QString& codigo) const {
    // An empty code matches no front, so "none chosen" always gives -1.
    for (std::size_t i = 0; i < frentes.size(); ++i)
        if (!codigo.isEmpty() && frentes[i].codigo == codigo) return static_cast<int>(i);
    return -1;
}

QStringList CTUmbralesModel::columnas(const SUP_MIRVOTHRSH_COMM_TERMS_CUST& row) {
    // The order must stay that of the columns in CTUmbralesFrames.
    return {QString::fromStdString(row.MANAGER()),
            CTLookup::contenedor(row.CONTAINER_ID()),
            CTLookup::marca(row.MARK_ID()),
            CTLookup::formato(row.FORMAT_ID()),
            CommTermsRules::formato(row.THRSH_PERCENT(), 2) + u'%',
            CommTermsRules::formato(row.THRSH_EURLIT(), 2)};
}

CTUmbralesModel CTUmbralesModel::leer(const QString& pdvKey, const std::optional<QString>& frente) {
    CTUmbralesModel out;
    for (const auto& f : SUP_MIRVOFRENTE_VENTAS_CUST::findAll())
        out.frentes.push_back({QString::fromStdString(f->FRENTE_COD()), QString::fromStdString(f->FRENTE_DESC())});
    QString pedido = frente.value_or(QString());
    // Only an absent front falls back to the point of sale's; one given but empty shows no
    // thresholds.
    if (!frente) {
        const auto head = CTLookup::cabecera(pdvKey);
        pedido = head && head->frente ? *head->frente : QString();
    }
    // A front that is no longer among the fronts shows nothing: the user chooses another.
    if (out.indiceDe(pedido) < 0) return out;
    // Set only once the front is known to exist, so a non-empty `frente` can always be found by
    // indiceDe().
    out.frente = pedido;
    for (const auto& row : SUP_MIRVOTHRSH_COMM_TERMS_CUST::findByFrente(pedido.toStdString()))
        if (row) out.umbrales.push_back({row->surrogateKey(), columnas(*row), QString::fromStdString(row->COMMENTS())});
    return out;
}
