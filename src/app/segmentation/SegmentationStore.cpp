/*
 * Turns the panel's choices into record changes and the back-end operations that carry them.
 * Client values go through one shared create-or-update routine, while segmentation and seasonality
 * rows are linked to their point-of-sale root before their own update is asked. The root's
 * general-data update comes last, after the rows it accompanies. Exceptions pass to the caller,
 * except those from refreshing multiline rows.
 */
#include "app/segmentation/SegmentationStore.h"

#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_JOQ00CLIE_IMAGEN.h"
#include "SUP_JOQ00CLIE_TIPOEST.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOSEGMENTATION_MULTILINE.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/network/ZNetworkUtils.h"
#include "app/segmentation/SegmentationRows.h"
#include "app/shell/AppServices.h"
#include "mobile/log/Logger.h"

#include <exception>

namespace SegmentationStore {

namespace {

// Shared create-or-update for both client records; the setter and the two member pointers supply
// what differs between them. With no record for the client it takes a new instance, fills in code
// and sales area, and calls create; otherwise it fills in the same fields on the record found and
// calls update.
template <class Record, class Setter>
void registrarValorCliente(const Client& client, const QString& codigo, Setter set, void (Record::*create)(),
                           void (Record::*update)(), const char* logUpdate, const char* logCreate) {
    if (client.code.empty()) return;  // nothing to key the record on
    auto held = Record::findByPrimaryKey(client.code);
    // Must be taken before held is replaced by a new instance, after which held is no longer null;
    // the choice between create and update below still depends on it.
    const bool nuevo = !held;
    MLOG_INFO("%@", nuevo ? logCreate : logUpdate);
    if (nuevo) held = Record::getInstance();
    held->setCODCLIE(client.code);
    set(*held, codigo.toStdString());
    held->setVKORG(client.vkorg);
    held->setVTWEG(client.vtweg);
    held->setSPART(client.spart);
    ((*held).*(nuevo ? create : update))();
    held->save();
}

bool necesitaActualizarMultilinea(const std::string& key) {
    for (const auto& row : SUP_MIRVOSEGMENTATION_MULTILINE::findByPDV_KEY(key)) {
        try {
            // A failed refresh is swallowed so that one row cannot stop the scan; the row is then
            // judged by the state it already has.
            row->refresh();
        } catch (const std::exception&) {
        }
        // True at the first row that is pending but has no replay under way: pending with
        // replayPending() at 0 counts, pending with a nonzero value does not.
        if (row->isPending() && row->replayPending() == 0) return true;
    }
    return false;
}

// The root's general-data update, asked only when connected and the root has nothing pending.
void sincronizarDatosPDV(const std::shared_ptr<SUP_MIRVOPDV>& root) {
    if (!AppServices::shared().connected() || !ZNetworkUtils::checkNetwork()) return;
    if (root->replayPending() != 0 || root->isPending()) return;
    root->UPDATE_PDV_GEN_DATA();
}

}  // namespace

Client selectedClient() {
    const auto& c = PdVItemSeleccionado::getInstance();
    // Without a chosen client the code is empty, and registrarValorCliente() then writes nothing.
    // Without active-client data only the sales area stays empty.
    Client client{c.codCLIENTE().value_or(QString()).toStdString(), {}, {}, {}};
    if (const auto& activo = c.datosCliente()) {
        client.vkorg = activo->VKORG();
        client.vtweg = activo->VTWEG();
        client.spart = activo->SPART();
    }
    return client;
}

void writeEstablishmentType(const Client& client, const QString& code) {
    registrarValorCliente(
        client, code, [](SUP_JOQ00CLIE_TIPOEST& r, const std::string& v) { r.setCOD_TIPOEST(v); },
        &SUP_JOQ00CLIE_TIPOEST::CLIE_TIPOEST_CREATE, &SUP_JOQ00CLIE_TIPOEST::CLIE_TIPOEST_UPDATE, "UPDATE ESTABLECIMIENTO",
        "CREATE ESTABLECIMIENTO");
}

void writeImageLevel(const Client& client, const QString& code) {
    registrarValorCliente(
        client, code, [](SUP_JOQ00CLIE_IMAGEN& r, const std::string& v) { r.setCOD_IMAGEN(v); },
        &SUP_JOQ00CLIE_IMAGEN::CLIE_IMAGEN_CREATE, &SUP_JOQ00CLIE_IMAGEN::CLIE_IMAGEN_UPDATE, "UPDATE IMAGEN", "CREATE IMAGEN");
}

void writeSegmentation(const std::string& key, const std::map<SegmentationModel::Field, QString>& values) {
    using Field = SegmentationModel::Field;
    auto root = SUP_MIRVOPDV::findByPrimaryKey(key);
    bool queued = false;
    // An empty map leaves s null, so no segmentation update is queued, yet the multiline rows
    // checked below can still call for the root's update.
    if (auto s = values.empty() ? nullptr : SegmentationRows::segmentacion(key); s && root) {
        for (const auto& [field, value] : values) {
            const std::string v = value.toStdString();
            switch (field) {
                case Field::TipoEstablecimiento:
                    s->setZGC_TIPOESTAB(v);
                    break;
                case Field::Imagen:
                    s->setZGC_SGNIVELIMG(v);
                    break;
                case Field::OPB:
                    s->setZGC_OPB(v);
                    break;
                case Field::Ensena:
                    s->setZGC_TIPO_TEMATICO(v);
                    break;
            }
        }
        // The root is attached before the update is asked, so that the operation belongs to its
        // parent.
        s->setPDV1(root);
        s->UPDATE_PDV_SEGMENTATION();
        queued = true;
    }
    // The multiline scan, with its refreshes, runs only when nothing was queued above, since a
    // queued change already requires the root's update.
    if ((queued || necesitaActualizarMultilinea(key)) && root) root->UPDATE_PDV_GEN_DATA();
}

void writeSeasonality(const std::string& key, const Seasonality& s) {
    // Keeps an absent value absent instead of turning it into an empty string, so the column is
    // set to null.
    const auto text = [](const std::optional<QString>& v) {
        return v ? std::optional<std::string>(v->toStdString()) : std::nullopt;
    };
    auto root = SUP_MIRVOPDV::findByPrimaryKey(key);
    if (auto other = SUP_MIRVOOTHER_DATA::findByPrimaryKey(key); other && root) {
        other->setAPERTURE_DATE_INI(s.start);
        other->setAPERTURE_DATE_FIN(s.end);
        other->setAPERTURE_TIME(text(s.flag));
        other->setTIPO_TEMPORALIDAD(text(s.type));
        other->setPDV1(root);
        other->UPDATE_PDV_OTHER_DATA();
    }
    // Reached even when there is no seasonality row to write. Unlike writeSegmentation(), it goes
    // through the connection and pending checks, so offline no root update is asked.
    if (root) sincronizarDatosPDV(root);
}

}  // namespace SegmentationStore
