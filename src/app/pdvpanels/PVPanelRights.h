#pragma once
// What the panels need to know of the user's rights on the selected point of sale: its typology and the user's
// roles on it, as the selected point of sale reports them now.
#include <QString>

struct PVPanelRights {
    int tipologia = 4;
    bool teamLeader = false;             // "ZPDVJE"
    bool especialistaIndirecto = false;  // coffee or wine specialist on a point of sale of typology 1
    bool anyRole = false;
    bool soloConsulta = false;  // another's point of sale found by the server search: nothing may be changed

    static PVPanelRights current();
};
