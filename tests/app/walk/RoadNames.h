#pragma once
// The names of the roads whose controls the code declares in tables of its own: a distributor's menu, the
// segmentation's rows, the dashboards' jump buttons and a distributor's dashboard tabs. A road keeps its name
// wherever its row stands, so a row that went or took another's place fails by name, not by a number. A new entry
// of one of these enums is a compile error here until it has a name.
#include "app/dashboardbase/DashboardTabs.h"
#include "app/dashboards/DISTCuadroMandoViewController.h"
#include "app/distributors/DSTRBDAgrup.h"
#include "app/segmentation/ZSegmentacion.h"

#include <QString>

namespace walk {

// "dist:<caption>": a row of a distributor's menu by its entry's caption; the visit history a menu copy shows under
// an entry is "<entry>/historial".
inline QString distRoad(const kit::IndexPath& row) {
    const auto section = DSTRBDAgrup::sectionAt(row);
    const auto fila = DSTRBDAgrup::filaAt(row);
    if (!section || !fila) return QStringLiteral("dist:(no row %1,%2)").arg(row.section).arg(row.row);
    QString name = QStringLiteral("dist:") + DSTRBDAgrup::titleFor(DSTRBDAgrup::pathOf(*section));
    if (*fila == DSTRBDAgrup::Fila::Historial) name += QStringLiteral("/historial");
    return name;
}

// "/tab:<tab>": a tab of a distributor's dashboards by the tab its tag stands for.
inline QString distTabRoad(int tag) {
    for (const auto& layout : DISTCuadroMandoViewController::tabs()) {
        if (layout.tag != tag) continue;
        using Tab = DISTCuadroMandoViewController::Tab;
        switch (layout.tab) {
            case Tab::DatosLogis:
                return QStringLiteral("/tab:DatosLogis");
            case Tab::Activities:
                return QStringLiteral("/tab:Activities");
            case Tab::CR:
                return QStringLiteral("/tab:CR");
            case Tab::IC:
                return QStringLiteral("/tab:IC");
            case Tab::Comment:
                return QStringLiteral("/tab:Comment");
        }
    }
    return QStringLiteral("/tab:(no tab %1)").arg(tag);
}

// "/jump:<tab>": a jump button of a point of sale's dashboard by the tab its tag stands for.
inline QString jumpRoad(int tag) {
    switch (static_cast<DashboardTabs::Tag>(tag)) {
        case DashboardTabs::InfGeneral:
            return QStringLiteral("/jump:InfGeneral");
        case DashboardTabs::Actividades:
            return QStringLiteral("/jump:Actividades");
        case DashboardTabs::AAEE:
            return QStringLiteral("/jump:AAEE");
        case DashboardTabs::Condiciones:
            return QStringLiteral("/jump:Condiciones");
        case DashboardTabs::Instalaciones:
            return QStringLiteral("/jump:Instalaciones");
        case DashboardTabs::Ventas:
            return QStringLiteral("/jump:Ventas");
    }
    return QStringLiteral("/jump:(no tab %1)").arg(tag);
}

// "/<row>": a row of the segmentation by its field or its seasonality row.
inline QString segmentationRow(const kit::IndexPath& row) {
    using Field = ZSegmentacion::Field;
    using Fila = ZSegmentacion::FilaTemporalidad;
    if (const auto campo = ZSegmentacion::campoEn(row)) {
        switch (*campo) {
            case Field::TipoEstablecimiento:
                return QStringLiteral("/TipoEstablecimiento");
            case Field::Imagen:
                return QStringLiteral("/Imagen");
            case Field::OPB:
                return QStringLiteral("/OPB");
            case Field::Ensena:
                return QStringLiteral("/Ensena");
        }
    }
    if (const auto fila = ZSegmentacion::filaTemporalidadEn(row)) {
        switch (*fila) {
            case Fila::Temporalidad:
                return QStringLiteral("/Temporalidad");
            case Fila::FechaInicio:
                return QStringLiteral("/FechaInicio");
            case Fila::FechaFin:
                return QStringLiteral("/FechaFin");
            case Fila::Tipo:
                return QStringLiteral("/TipoTemporalidad");
        }
    }
    return QStringLiteral("/(no row %1,%2)").arg(row.section).arg(row.row);
}

}  // namespace walk
