/*
 * Gathers what the header card shows into one value through a single static read, which depends
 * only on its arguments and the look-ups it makes. The root object supplies the distributor and
 * location, the head supplies the codes that are turned into names, and a private selection
 * context supplies the client, typology and leader role. Each part is optional: a failed look-up
 * leaves its field at the default and the read goes on.
 */
#include "app/pdvdetail/PVHeaderCard.h"

#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"
#include "SUP_MIRVOHORECA_CHANNEL_CUST.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_RESELLER.h"
#include "app/common/OptionalText.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/Utils.h"

namespace {

// The callers pass kind 1 for coffee, 0 for wine and 2 for indirect. A queued front is returned as
// it stands, while a stored code goes through traducirFRENTE first.
QString nonBeerFront(const std::optional<QString>& client, int kind) {
    if (!client || client->isEmpty()) return QString();
    if (const auto pending = Utils::getFrente_CliSegmentacion(*client, kind)) return *pending;
    if (const auto row = Utils::getCliSegmentacion(*client, kind))
        return Utils::traducirFRENTE(QString::fromStdString(row->FRENTE()), kind);
    return QString();
}

}  // namespace

PVHeaderCard PVHeaderCard::read(const QString& pdvKey, bool extended) {
    PVHeaderCard card;
    card.pdvKey = pdvKey;
    card.extended = extended;
    // With an empty key the card keeps its defaults, so held() gives kNothingHeld.
    if (pdvKey.isEmpty()) return card;
    const auto pdv = SUP_MIRVOPDV::findByPrimaryKey(pdvKey.toStdString());
    card.existePDV = pdv != nullptr;
    if (pdv) {
        const auto resellers = pdv->PDVRESELLERs();
        if (!resellers.empty() && resellers.front()) card.resellerName = textOf(resellers.front()->RESELLER_NAME());
        card.location = ZLocalViewController::readStandardAddress(pdvKey);
    }
    // Read even without a root object, since a point of sale may be known by its head alone.
    card.head = PVHeadFacts::forHeader(pdvKey);
    if (card.head && card.head->horecaCod)
        if (const auto row = SUP_MIRVOHORECA_CHANNEL_CUST::findByPrimaryKey(card.head->horecaCod->toStdString()))
            card.horeca = QString::fromStdString(row->HORECA_DESC());
    // A code without a row in the value list shows nothing rather than a stale text.
    if (card.head && card.head->frenteCod)
        if (const auto row = SUP_MIRVOFRENTE_VENTAS_CUST::findByPrimaryKey(card.head->frenteCod->toStdString())) {
            card.beerFrontCode = QString::fromStdString(row->FRENTE_COD());
            card.beerFront = QString::fromStdString(row->FRENTE_DESC());
        }
    // The point of sale's own context, not the shared one: that follows whichever screen re-targeted it last.
    PdVItemSeleccionado context;
    context.update(pdvKey);
    card.frenteCafe = nonBeerFront(context.codCLIENTE(), 1);
    card.frenteVino = nonBeerFront(context.codCLIENTE(), 0);
    card.frenteIndirecto = nonBeerFront(context.codCLIENTE(), 2);
    card.tipologia = context.tipologia();
    card.leader = context.soy(0);
    return card;
}
