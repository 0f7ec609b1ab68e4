/*
 * Turns the editor's values into a stored condition line, and takes chosen lines away again.
 * CommTermsRules decides how a line is removed and this code carries the decision out through the
 * line's own operations. Creation lets errors reach its caller, while removal catches them line by
 * line.
 */
#include "app/commterms/CTEscritura.h"

#include "app/commterms/CTLookup.h"
#include "app/commterms/CommTermsRules.h"
#include "mobile/log/Logger.h"

#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_COMM_COND.h"

#include <exception>
#include <optional>
#include <string>

void CTEscritura::crear(const QString& pdvKey, const QVariantMap& item) {
    auto line = SUP_MIRVOPDV_COMM_COND::new_();
    line->setPDV_KEY(pdvKey.toStdString());
    line->setPDV1(SUP_MIRVOPDV::findByPrimaryKey(pdvKey.toStdString()));
    auto text = [&](const char* k) { return item.value(QLatin1String(k)).toString().toStdString(); };
    // An absent key gives no value, but a key present with empty text gives an empty string.
    // Fields read through text() get an empty string in both cases.
    auto optText = [&](const char* k) {
        return item.contains(QLatin1String(k)) ? std::optional<std::string>(text(k)) : std::nullopt;
    };
    // With the key absent, TRESHOLD is stored as no value, whereas DISCOUNT and ORDER_CUANT fall
    // back to 0.
    auto decimal = [&](const char* k) -> std::optional<mobile::Decimal> {
        if (!item.contains(QLatin1String(k))) return std::nullopt;
        return mobile::Decimal::parse(text(k));
    };
    line->setPRODUCT_ID(text("PRODUCT_ID"));
    line->setCOMMENTS(text("COMMENTS"));
    const QDate ini = item.value(QStringLiteral("DATE_INI")).toDate();
    line->setDATE_INI(CTLookup::mdate(ini));
    if (item.contains(QStringLiteral("DATE_FIN")))
        line->setDATE_FIN(CTLookup::mdate(item.value(QStringLiteral("DATE_FIN")).toDate()));
    line->setDISCOUNT_TYPE(text("DISCOUNT_TYPE"));
    // Exact decimals of the text the editor normalized.
    line->setDISCOUNT(decimal("DISCOUNT").value_or(mobile::Decimal(0)));
    line->setDISCOUNT_UNIT(optText("DISCOUNT_UNIT"));
    line->setTRESHOLD(decimal("TRESHOLD"));
    line->setSTATUS(text("STATUS"));
    line->setORDER_CUANT(decimal("ORDER_CUANT").value_or(mobile::Decimal(0)));
    line->setORDER_UNIT(optText("ORDER_UNIT"));
    // Comes after all the setters so that the operation is queued with the line's values filled
    // in.
    line->ADD_PDV_COMM_COND();
}

void CTEscritura::quitar(const std::vector<std::int64_t>& claves, const QDate& hoy) {
    for (std::int64_t clave : claves) {
        try {
            const auto line = SUP_MIRVOPDV_COMM_COND::find(clave);
            if (!line) continue;
            switch (CommTermsRules::tratamiento(line->isPending(), line->pendingChange())) {
                case CommTermsRules::Tratamiento::Cancelar:
                    line->cancelPending();
                    break;
                case CommTermsRules::Tratamiento::Regla:
                    deleteCommCond(*line, hoy);
                    break;
                case CommTermsRules::Tratamiento::Nada:
                    break;
            }
        } catch (const std::exception& e) {
            MLOG_ERROR("No se pudo quitar la condición: %@", e.what());
        }
    }
}

void CTEscritura::deleteCommCond(SUP_MIRVOPDV_COMM_COND& line, const QDate& hoy) {
    // Set before the choice, so both operations find it on the line. With today the 10th the end
    // becomes the 9th; a line starting on the 10th would end before it began, a case the rule
    // answers with deletion.
    line.setDATE_FIN(CTLookup::mdate(hoy.addDays(-1)));
    const auto baja =
        CommTermsRules::baja(QString::fromStdString(line.DISCOUNT_TYPE()), CTLookup::qdate(line.DATE_INI()), line.STATUS(), hoy);
    if (baja == CommTermsRules::Baja::Borrar)
        line.DELETE_PDV_COMM_COND();
    else
        line.INVALIDAETE_PDV_COMM_COND();
}
