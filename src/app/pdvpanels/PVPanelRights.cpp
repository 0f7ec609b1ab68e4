#include "app/pdvpanels/PVPanelRights.h"

#include "app/common/PdVItemSeleccionado.h"
#include "app/common/Utils.h"

PVPanelRights PVPanelRights::current() {
    // The selected point of sale decides, also for a distributor's panels opened from it.
    const PdVItemSeleccionado& selected = PdVItemSeleccionado::getInstance();
    PVPanelRights rights;
    rights.tipologia = selected.tipologia();
    rights.teamLeader = selected.soy(Utils::kRolJefeEquipo);
    rights.especialistaIndirecto = selected.isEquals_CLIENTE_JOQ_INDIRECTO();
    rights.anyRole = selected.existeRef_PDV_JOQ_REL();
    rights.soloConsulta = selected.soloConsulta();
    return rights;
}
