#pragma once
// The tab strip the point of sale's dashboards share: a tab, by its tag, leaves for another area of the point of
// sale through the dashboard's delegate. One table for every dashboard that has the strip.
namespace DashboardTabs {

enum Tag : int { InfGeneral = 0, Actividades = 2, AAEE = 3, Condiciones = 4, Instalaciones = 5, Ventas = 6 };

// Tells `delegate` to leave for the area the tag names; false for a tag that names none (the sales tab shows its
// jump menu where it stands).
template <class Delegate>
bool leave(Delegate& delegate, int tag) {
    const struct {
        Tag tag;
        void (Delegate::*method)();
    } ways[] = {
        {InfGeneral, &Delegate::metodoDelegadoInfGeneral},
        {Actividades, &Delegate::metodoDelegadoActividades},
        {AAEE, &Delegate::metodoDelegadoAAEE},
        {Condiciones, &Delegate::metodoDelegadoCondiciones},
        {Instalaciones, &Delegate::metodoDelegadoInstalaciones},
    };
    for (const auto& w : ways)
        if (w.tag == tag) {
            (delegate.*w.method)();
            return true;
        }
    return false;
}

}  // namespace DashboardTabs
