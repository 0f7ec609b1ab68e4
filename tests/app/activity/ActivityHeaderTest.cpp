// The activity detail's header as tables: rows, status, date and time as stored, responsibles, title.
#include "app/activity/ActivityHeader.h"

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

using H = ActivityHeader;

// Turning the fields into their labels keeps their order, so the comparisons below check the
// sequence of rows as well as their presence.
QStringList labels(const std::vector<H::Field>& fields) {
    QStringList out;
    for (auto f : fields) out << H::etiqueta(f);
    return out;
}

TEST(ActivityHeader, RowsStatusDateAndTitle) {
    const QString tipo = "Tipo de Actividad", estado = "Estado", fecha = "Fecha y Hora", gestor = "Gestor Principal";
    // The last argument is the number of secondary managers; with 0 no such row is added.
    EXPECT_EQ(labels(H::crearCamposCabecera(std::string("ZS10"), std::string("P1"), 0)),
              (QStringList{tipo, "Cuenta", estado, fecha, gestor}));
    // The count of 2 adds the same label twice, one row per secondary manager, so a label does not
    // identify a row.
    EXPECT_EQ(labels(H::crearCamposCabecera(std::string("ZS40"), std::string(""), 2)),
              (QStringList{tipo, "Descripción", estado, fecha, gestor, "Gestor Secundario", "Gestor Secundario"}));
    // This type shows three address rows where the others have a single account or description
    // row.
    EXPECT_EQ(labels(H::crearCamposCabecera(std::string("ZG01"), std::nullopt, 0)),
              (QStringList{tipo, "Dirección", "Codigo Postal", "Nombre PdV", estado, fecha, gestor}));

    struct Status {
        std::optional<std::string> status;
        bool pendingClose;
        QString text;
    };
    // A planned activity on the pending-close list already reads as finished, although its stored
    // status is still E0002. A missing status gives an empty text.
    for (const auto& s : std::vector<Status>{{"E0003", false, "Finalizada"},
                                             {"E0002", true, "Finalizada"},
                                             {"E0002", false, "Planificada"},
                                             {"E0001", false, "Sin Planificar"},
                                             {"E0009", false, "Anulada"},
                                             {std::nullopt, false, ""}})
        EXPECT_EQ(H::obtenerEstado(s.status, s.pendingClose), s.text);

    // Wall-clock values: shown as stored, winter or summer alike.
    EXPECT_EQ(H::obtenerFecha(mobile::Date(2026, 1, 15), mobile::Time(8, 30, 0)), "15/01/2026 a las 08:30");
    EXPECT_EQ(H::obtenerFecha(mobile::Date(2026, 7, 15), mobile::Time(8, 30, 0)), "15/07/2026 a las 08:30");
    // Without a time the whole text is empty; the date is not shown alone.
    EXPECT_EQ(H::obtenerFecha(mobile::Date(2026, 7, 15), std::nullopt), "");

    EXPECT_EQ(H::obtenerTituloDetalle(std::string("ZS10"), std::string("Visita"), "", std::string("Bar Uno")),
              "Actividad en Bar Uno");
    // With no partner name the title falls back to a fixed text, not to the type's description
    // "Visita".
    EXPECT_EQ(H::obtenerTituloDetalle(std::string("ZS10"), std::string("Visita"), "", std::nullopt), "Detalle de actividad");
    // For this type the description wins even though a partner name is given.
    EXPECT_EQ(H::obtenerTituloDetalle(std::string("ZS70"), std::string("Reunión"), "", std::string("Bar Uno")), "Reunión");
    EXPECT_EQ(H::obtenerTituloDetalle(std::string("ZG01"), std::string("x"), "Bodega Nueva", std::nullopt), "Bodega Nueva");
}

TEST(ActivityHeader, Responsibles) {
    // Two lines carry the "X" flag and the later one, Luis Paz, gives the name. Neither of them
    // counts as secondary, which leaves Eva alone.
    const std::vector<ResponsibleName> two = {{"X", "Ana", "Gil"}, {"X", "Luis", "Paz"}, {std::nullopt, "Eva", "Sanz"}};
    EXPECT_EQ(H::obtenerNombreGestorPrincipal(two, std::string("Rep"), std::string("Uno"), "REP01"), "Luis Paz");
    EXPECT_EQ(H::secundarios(two).size(), 1u);
    // None of these flags is "X", so all three lines are secondary and the main manager's name
    // comes from the user's own data. An empty flag is read differently by
    // ActivityRules::esGestorPrincipal, which accepts it as main.
    const std::vector<ResponsibleName> none = {{"", "A", "B"}, {std::nullopt, "C", std::nullopt}, {"Y", "E", "F"}};
    EXPECT_EQ(H::secundarios(none).size(), 3u);
    // A missing surname empties the whole name; "C" is not shown by itself.
    EXPECT_EQ(H::nombre(H::secundarios(none)[1]), "");
    EXPECT_EQ(H::obtenerNombreGestorPrincipal(none, std::string("Rep"), std::string("Uno"), "REP01"), "Rep Uno");
    // The same holds for the user: without a first name the identifier is shown instead of "Uno".
    EXPECT_EQ(H::obtenerNombreGestorPrincipal(none, std::nullopt, std::string("Uno"), "REP01"), "REP01");
}

}  // namespace FILE_LOCAL
}  // namespace
