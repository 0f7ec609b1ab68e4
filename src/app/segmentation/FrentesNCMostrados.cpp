/*
 * Gathers the queued change of each section of a client and, when some section has none, the
 * client's downloaded rows. The rules class merges both into the codes to show, which are then
 * translated into descriptions. The result is marked as read even when nothing was found.
 */
#include "app/segmentation/FrentesNCMostrados.h"

#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "app/common/OptionalText.h"
#include "app/common/Utils.h"

#include <optional>
#include <vector>

FrentesNCMostrados FrentesNCMostrados::leer(const QString& cliente) {
    using Rules = ZFrenteSegmentationNCRules;
    std::array<std::optional<Rules::Codigos>, Rules::kSecciones> pendientes;
    // Stays true only if each section has a queued change; the downloaded rows are then not needed
    // and their query is skipped.
    bool todos = true;
    for (int s = 0; s < Rules::kSecciones; ++s) {
        const auto pending = Utils::isPendingItemClieSegmentacion(cliente, Rules::tipoDeSeccion(s));
        if (!pending) {
            todos = false;
            continue;
        }
        // A queued update has its codes in the UPDATEIM fields; other pending changes are read
        // from the CREATEIM ones.
        if (pending->pendingChange() == u'U')
            pendientes[s] = Rules::Codigos{textOf(pending->CLIE_SEGMENTACION_UPDATEIM_FRENTE()),
                                           textOf(pending->CLIE_SEGMENTACION_UPDATEIM_CLASIFICACION())};
        else
            pendientes[s] = Rules::Codigos{textOf(pending->CLIE_SEGMENTACION_CREATEIM_FRENTE()),
                                           textOf(pending->CLIE_SEGMENTACION_CREATEIM_CLASIFICACION())};
    }
    std::vector<Rules::Fila> filas;
    if (!todos && !cliente.isEmpty()) {
        for (const auto& row : SUP_JOQ00CLIE_SEGMENTACION::findByCODCLIE(cliente.toStdString())) {
            // Rows of pending changes are the device's own: only downloaded rows are read here.
            if (!row || row->isCreated()) continue;
            filas.push_back({QString::fromStdString(row->TIPO_FRENTE()), QString::fromStdString(row->FRENTE()),
                             QString::fromStdString(row->CLASIFICACION())});
        }
    }
    FrentesNCMostrados out;
    out.leido = true;
    out.codigos = Rules::codigosMostrados(pendientes, filas);
    for (int s = 0; s < Rules::kSecciones; ++s) {
        const auto& c = out.codigos[s];
        // A section without codes keeps the two empty strings that listaOC starts with.
        if (c.frente.isEmpty() && c.opb.isEmpty()) continue;
        out.listaOC[s] = QStringList{Utils::traducirFRENTE(c.frente, Rules::tipoDeSeccion(s)), Utils::traducirOPB(c.opb)};
    }
    return out;
}
