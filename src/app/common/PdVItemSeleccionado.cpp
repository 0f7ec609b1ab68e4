/*
 * Gathers what is known of one point of sale by running several lookups into a fresh object, which
 * is then assigned whole over the shared one. update does both steps in place; read and adopt
 * split them, so that the lookups can run on another thread and only the copy touches the shared
 * state. The role and client questions answer from the fields filled then, without querying again.
 */
#include "app/common/PdVItemSeleccionado.h"

#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_JOQ00PDV_JOQ.h"
#include "SUP_JOQ00PDV_JOQ_REL.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "app/common/Utils.h"
#include "app/settings/ZSettingController.h"
#include "mobile/log/Logger.h"

#include <algorithm>

PdVItemSeleccionado& PdVItemSeleccionado::getInstance() {
    // A function-local static is created once even when two threads ask first.
    static PdVItemSeleccionado instance;
    return instance;
}

void PdVItemSeleccionado::update(const std::optional<QString>& pdvKey) {
    adopt(read(pdvKey, ZSettingController::upperCaseSyncUser()));
}

void PdVItemSeleccionado::adopt(const PdVItemSeleccionado& found) {
    // fill never sets the beer front, so an object that comes from read has none; the current
    // value is carried across the whole-object assignment, which would otherwise wipe it.
    const std::optional<QString> front = codFrenteCerveza_;
    *this = found;
    codFrenteCerveza_ = front;
}

PdVItemSeleccionado PdVItemSeleccionado::read(const std::optional<QString>& pdvKey, const QString& upperCaseUser) {
    PdVItemSeleccionado out;
    out.fill(pdvKey, upperCaseUser);
    return out;
}

bool PdVItemSeleccionado::esSoloConsulta(const std::optional<QString>& pdvKey, const QString& user) {
    // Found by the server search, and its head, when downloaded, is not the user's.
    if (pdvKey && !SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY(pdvKey->toStdString()).empty()) {
        const auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(pdvKey->toStdString());
        // The user's own rows carry the user (the pull query's owner); a downloaded one carries none.
        QString owner;
        if (head && head->metaData().attribute("USERID"))
            if (const auto v = head->getAttributeValue("USERID"); !v.isNull()) owner = QString::fromStdString(v.toText());
        // The owner stays empty when there is no head, no USERID attribute or a null value, so for
        // a named user each of these means consultation only. Case is ignored: "ana" and "ANA" are
        // the same owner.
        return owner.compare(user, Qt::CaseInsensitive) != 0;
    }
    return false;
}

// Sets the fields other than the beer front. With no key the client lookup is skipped, the list
// stays empty and the client ends up blank.
void PdVItemSeleccionado::fill(const std::optional<QString>& pdvKey, const QString& user) {
    pkPDV_ = pdvKey;
    soloConsulta_ = esSoloConsulta(pdvKey, user);
    tipologia_ = Utils::getTipologia(pdvKey);
    MLOG_CONSOLE("ACTUALIZANDO ELEMENTO SELECCIONADO .- %@ TIPOLOGIA %i", pdvKey.value_or(QString()).toStdString(), tipologia_);

    mobile::ObjectList<SUP_JOQ00CLIE_ACTIVOS> clientes;
    if (pdvKey) clientes = SUP_JOQ00CLIE_ACTIVOS::findByPDV(pdvKey->toStdString());
    MLOG_CONSOLE("SUP_JOQ00CLIE_ACTIVOS %i", clientes.size());

    const auto record = Utils::getPDV_JOQ(pdvKey);
    MLOG_CONSOLE("%@", user.toStdString());
    if (record) {
        tipologia_usuarios_ = Utils::getTipologia_Usuarios(pdvKey);
        // Dereferencing the key here relies on getPDV_JOQ giving no record when the key is absent.
        tipologia_usuario_ = Utils::getTipologia_Usuarios(*pdvKey, user);
        // soy reads tipologia_usuario_, so these lines must come after it is assigned.
        MLOG_CONSOLE(soy(Utils::kRolJefeEquipo) ? "SOY JEFE DE EQUIPO" : "NO SOY JEFE DE EQUIPO");
        MLOG_CONSOLE(soy(Utils::kRolEspecialistaCafe) ? "SOY ESPECIALISTA DE CAFE" : "NO SOY ESPECIALISTA DE CAFE");
        MLOG_CONSOLE(soy(Utils::kRolEspecialistaVino) ? "SOY ESPECIALISTA DE VINO" : "NO SOY ESPECIALISTA DE VINO");
    } else {
        MLOG_CONSOLE("TIPOLOGIA DE USUARIO:SIN TIPO");
        tipologia_usuario_.reset();
        tipologia_usuarios_.reset();
    }

    MLOG_CONSOLE("TOTAL CODIGO DE CLIENTE: %i", clientes.size());
    // Only an unambiguous client is taken: with none, or with two or more, the code becomes an
    // empty string and the record is dropped.
    if (clientes.size() == 1 && clientes.front()) {
        datosCliente_ = clientes.front();
        codCLIENTE_ = QString::fromStdString(datosCliente_->CODCLIE());
        MLOG_CONSOLE("CODIGO DE CLIENTE: %@", codCLIENTE_->toStdString());
    } else {
        MLOG_CONSOLE("SIN CODIGO DE CLIENTE");
        codCLIENTE_ = QString();
        datosCliente_.reset();
    }
}

bool PdVItemSeleccionado::soy(int rol) const {
    // A role outside the known range is refused before the list is looked at, so soy(3) is false
    // whatever the list holds.
    if (rol < Utils::kRolJefeEquipo || rol > Utils::kRolEspecialistaVino) return false;
    if (!tipologia_usuario_) return false;
    return std::find(tipologia_usuario_->begin(), tipologia_usuario_->end(), rol) != tipologia_usuario_->end();
}

// An absent code (never filled) and an empty one (filled, but without a single client) both answer
// no.
bool PdVItemSeleccionado::tieneClienteActivo() const { return codCLIENTE_ && !codCLIENTE_->isEmpty(); }

// Searches the relations of all users, skipping null rows. The first match ends the search, so at
// most one leader is logged even when several users hold the relation.
bool PdVItemSeleccionado::tieneRelacion(const QString& reltyp, bool logLeader) const {
    if (!tipologia_usuarios_) return false;
    const std::string wanted = reltyp.toStdString();
    for (const auto& row : *tipologia_usuarios_) {
        if (!row || row->RELTYP() != wanted) continue;
        if (logLeader) MLOG_CONSOLE("%@ tieneJefeDeEquipo %@", row->USERID(), row->RELTYP());
        return true;
    }
    return false;
}

bool PdVItemSeleccionado::tieneJefeDeEquipo() const { return tieneRelacion(Utils::kRelJefeEquipo, true); }
bool PdVItemSeleccionado::tieneEspecialistaDeCafe() const { return tieneRelacion(Utils::kRelEspecialistaCafe, false); }
bool PdVItemSeleccionado::tieneEspecialistaDeVino() const { return tieneRelacion(Utils::kRelEspecialistaVino, false); }

// False both when no record was found and when the record gives the user no role.
bool PdVItemSeleccionado::existeRef_PDV_JOQ_REL() const { return tipologia_usuario_ && !tipologia_usuario_->empty(); }

bool PdVItemSeleccionado::isEquals_CLIENTE_JOQ_INDIRECTO() const {
    if (soy(Utils::kRolEspecialistaCafe) || soy(Utils::kRolEspecialistaVino)) return tipologia_ == Utils::kTipologiaClienteJoq;
    return false;
}

QString PdVItemSeleccionado::organizacionVentas() const {
    return datosCliente_ ? QString::fromStdString(datosCliente_->VKORG()) : QString();
}
