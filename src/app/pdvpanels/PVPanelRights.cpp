#include "app/pdvpanels/PVPanelRights.h"

#include "app/common/Utils.h"
#include "app/settings/ZSettingController.h"
#include "mobile/log/Logger.h"

#include <algorithm>

PVPanelRights PVPanelRights::current(const QString& pdvKey) {
    PVPanelRights rights;
    try {
        rights.tipologia = Utils::getTipologia(pdvKey);
        const auto roles = Utils::getTipologia_Usuarios(pdvKey, ZSettingController::upperCaseSyncUser());
        if (roles) {
            auto has = [&](int role) { return std::find(roles->begin(), roles->end(), role) != roles->end(); };
            rights.anyRole = !roles->empty();
            rights.teamLeader = has(Utils::kRolJefeEquipo);
            rights.especialistaIndirecto =
                rights.tipologia == 1 && (has(Utils::kRolEspecialistaCafe) || has(Utils::kRolEspecialistaVino));
        }
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudieron leer los derechos sobre el punto de venta: %@", e.what());
    }
    return rights;
}
