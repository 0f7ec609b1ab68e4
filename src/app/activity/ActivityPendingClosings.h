#pragma once
// The activity service's pending-close list as the base areas reach it (see PendingClosings).
#include "app/settings/PendingClosings.h"

class ActivityPendingClosings : public PendingClosings {
public:
    bool estaPendienteCerrar(const std::string& id) override;
    void eliminarPendienteCierre(const std::string& id) override;
    std::vector<std::string> obtenerListaActividadesPendientesCierre() override;
    void comprobarCierres() override;
    void reinicarListaPendientesCierre() override;
};
