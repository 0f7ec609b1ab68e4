#include "app/commterms/CTListModel.h"
#include "app/common/StoredRowKey.h"

#include "app/commterms/CTLookup.h"
#include "mobile/query/Query.h"

#include "SUP_MIRVOPDV_COMM_COND.h"

#include <map>

QString CTFila::descuento() const {
    if (!linea.discount) return {};
    const QString unit = QString::fromStdString(linea.discountUnit.value_or(std::string()));
    const QString number = CommTermsRules::formato(*linea.discount, 2);
    return unit.isEmpty() ? number : number + u' ' + unit;
}

QString CTFila::politica() const { return CommTermsRules::estado(linea.discount, linea.treshold); }

CTListModel CTListModel::leer(const QString& pdvKey, CommTermsRules::Lista lista, const QDate& hoy, const QString& usuario) {
    // Read whole and split by the list rule: a condition without an end or without a status belongs to a list too.
    mobile::Query q;
    q.from("PDV_COMM_COND", "x")
        .select("x.*")
        .where(mobile::TestCriteria::equal("x.PDV_KEY", mobile::Value(pdvKey.toStdString())));
    // Each code's text read once, however many lines name it.
    std::map<std::string, QString> materiales, tipos;
    const auto textOf = [](std::map<std::string, QString>& texts, const std::string& code, QString (*read)(const std::string&)) {
        auto found = texts.find(code);
        if (found == texts.end()) found = texts.emplace(code, read(code)).first;
        return found->second;
    };
    CTListModel out;
    out.lista = lista;
    out.pdv = CTLookup::puntoDeVenta(pdvKey, usuario);
    out.leido = true;
    for (const auto& c : SUP_MIRVOPDV_COMM_COND::findWithQuery(q)) {
        // A line taken away and not yet sent is no longer the point of sale's, in either list.
        if (c->pending() && c->pendingChange() == u'D') continue;
        const auto fin = c->DATE_FIN();
        if (CommTermsRules::lista(fin ? std::optional<QDate>(CTLookup::qdate(*fin)) : std::nullopt, c->STATUS(), hoy) != lista)
            continue;
        out.lineas.push_back({c->surrogateKey(), CTLinea::of(*c), c->STATUS(),
                              textOf(materiales, c->PRODUCT_ID(), &CTLookup::material),
                              textOf(tipos, c->DISCOUNT_TYPE(), &CTLookup::tipoDescuento), storedRowOf(*c)});
    }
    return out;
}

int filaDe(const std::vector<CTFila>& lineas, std::int64_t clave) {
    for (std::size_t i = 0; i < lineas.size(); ++i)
        if (lineas[i].clave == clave) return static_cast<int>(i);
    return -1;
}
