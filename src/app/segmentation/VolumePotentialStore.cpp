/*
 * Writes own and competitor volume lines through the package objects and answers the look-ups that
 * fill the line editor. A line to change or delete is fetched again by its key, and one that is no
 * longer found is skipped without an error. ZVPLineas decides from a line's state whether a
 * deletion or a category's total leads to an operation, a cancelled change or nothing, and the
 * helpers here carry that out. Exceptions from writes reach the caller, at once or, in the dump,
 * after the remaining categories have had their turn.
 */
#include "app/segmentation/VolumePotentialStore.h"

#include "SUP_MIRVOCATHIER_COMP_FORMAT_CUST.h"
#include "SUP_MIRVOCATHIER_COMP_MAT_CUST.h"
#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_VOL_POT_COMP.h"
#include "SUP_MIRVOPDV_VOL_POT_OWN.h"
#include "app/segmentation/VolumePotentialRows.h"
#include "app/segmentation/ZVPItemRules.h"
#include "app/segmentation/ZVPLineas.h"
#include "mobile/log/Logger.h"

#include <exception>
#include <map>

namespace VolumePotentialStore {

using Kind = VolumePotentialModel::Kind;

// The key is set on the line even when no root object is found, so a missing root costs only the
// link made by setPDV1. The fields are filled before the CREATE call because that call takes no
// arguments and works on what the line holds.
void create(const std::string& pdvKey, const NewLine& n) {
    auto root = SUP_MIRVOPDV::findByPrimaryKey(pdvKey);
    if (n.kind == Kind::Competitor) {
        auto line = SUP_MIRVOPDV_VOL_POT_COMP::getInstance();
        line->setPDV_KEY(pdvKey);
        if (root) line->setPDV1(root);
        line->setVOL(n.volume);
        line->setCAT_COMP_FORMAT(n.format);
        line->setCAT_COMP_MAT(n.material);
        line->CREATE_PDV_VOLPOT_COMP();
    } else {
        auto line = SUP_MIRVOPDV_VOL_POT_OWN::getInstance();
        line->setPDV_KEY(pdvKey);
        if (root) line->setPDV1(root);
        line->setTYPE(n.type.toStdString());
        line->setVOL(n.volume);
        line->setCAT_PROP(n.category);
        line->CREATE_PDV_VOLPOT_OWN();
    }
}

namespace {

// The update operation comes in as a member pointer, so one template serves both line classes. A
// line with a change pending takes the volume through updateCore; the named operation is kept for
// lines with nothing pending.
template <class Line>
void escribirVolumen(Line& line, const mobile::Decimal& volumen, void (Line::*update)()) {
    line.clearRelationshipObjects();
    line.setVOL(volumen);
    if (line.isPending())
        line.updateCore();
    else
        (line.*update)();
}

// Operacion runs the class's delete operation, Cancelar withdraws the pending change instead, and
// Nada leaves the line untouched. The three facts are read together before any of these changes
// the line.
template <class Line>
void borrar(Line& line, void (Line::*operation)()) {
    switch (ZVPLineas::borrado(line.isPending(), line.pendingChange(), line.isDeleted())) {
        case ZVPLineas::Borrado::Operacion:
            (line.*operation)();
            break;
        case ZVPLineas::Borrado::Cancelar:
            line.cancelPending();
            break;
        case ZVPLineas::Borrado::Nada:
            break;
    }
}

}  // namespace

void updateVolume(const LineRef& ref, const mobile::Decimal& volume) {
    if (ref.kind == Kind::Own) {
        if (auto own = SUP_MIRVOPDV_VOL_POT_OWN::find(ref.key))
            escribirVolumen(*own, volume, &SUP_MIRVOPDV_VOL_POT_OWN::UPDATE_PDV_VOLPOT_OWN);
    } else if (auto comp = SUP_MIRVOPDV_VOL_POT_COMP::find(ref.key)) {
        escribirVolumen(*comp, volume, &SUP_MIRVOPDV_VOL_POT_COMP::UPDATE_PDV_VOLPOT_COMP);
    }
}

void remove(const std::vector<LineRef>& lines) {
    try {
        for (const auto& ref : lines) {
            if (ref.kind == Kind::Own) {
                if (auto line = SUP_MIRVOPDV_VOL_POT_OWN::find(ref.key))
                    borrar(*line, &SUP_MIRVOPDV_VOL_POT_OWN::DELETE_PDV_VOLPOT_OWN);
            } else if (auto line = SUP_MIRVOPDV_VOL_POT_COMP::find(ref.key)) {
                borrar(*line, &SUP_MIRVOPDV_VOL_POT_COMP::DELETE_PDV_VOLPOT_COMP);
            }
        }
    } catch (const std::exception& e) {
        // The lines before it are gone; the caller tells the user the rest stayed.
        MLOG_INFO("Excepción al borrar volumen potencial,%@", e.what());
        // A bare throw passes on the same exception, so the caller still sees its real type and
        // not just std::exception.
        throw;
    }
}

namespace {

// What the dump does with the category's billed line (the first own line of type "1", pending deletion included).
void volcarCategoria(const std::shared_ptr<SUP_MIRVOPDV>& root, const std::string& pdvKey, const std::string& category,
                     std::shared_ptr<SUP_MIRVOPDV_VOL_POT_OWN> line, const mobile::Decimal& suma) {
    // A second look only after a deletion was taken back.
    for (int paso = 0; paso < 2; ++paso) {
        // A line without a stored volume does not count as equal, so a total of zero still differs
        // from no volume at all.
        const bool igual = line && line->VOL() && *line->VOL() == suma;
        switch (
            ZVPLineas::volcado(line != nullptr, line && VolumePotentialRows::borrada(*line), igual, line && line->isPending())) {
            case ZVPLineas::Volcado::Crear: {
                auto nueva = SUP_MIRVOPDV_VOL_POT_OWN::getInstance();
                nueva->setPDV_KEY(pdvKey);
                // The root is not tested here, unlike in create, because dump returns early when
                // there is none.
                nueva->setPDV1(root);
                nueva->setTYPE("1");
                nueva->setVOL(suma);
                nueva->setCAT_PROP(category);
                nueva->CREATE_PDV_VOLPOT_OWN();
                return;
            }
            case ZVPLineas::Volcado::Restaurar:
                // One restore per category at most: if the second look asks for another, the line
                // is left as it is.
                if (paso > 0) return;
                line->cancelPending();
                // Read again by key so that the second look judges the line as it stands after the
                // cancel. If the key finds nothing, line becomes null and the second look treats
                // the category as one without a line.
                line = SUP_MIRVOPDV_VOL_POT_OWN::find(line->surrogateKey());
                continue;
            case ZVPLineas::Volcado::Nada:
                return;
            case ZVPLineas::Volcado::EnCambio:
                // As in escribirVolumen, the total goes in through updateCore, whereas Actualizar
                // starts an update operation of its own.
                line->setVOL(suma);
                line->updateCore();
                return;
            case ZVPLineas::Volcado::Actualizar:
                line->setVOL(suma);
                line->UPDATE_PDV_VOLPOT_OWN();
                return;
        }
    }
}

}  // namespace

// Adds up the monthly rows per category, pairs each total with that category's billed line and
// hands both to volcarCategoria. A category with a billed line but no monthly row is not visited,
// so its volume stays. Without a root object the call does nothing.
void dump(const std::string& pdvKey) {
    auto root = SUP_MIRVOPDV::findByPrimaryKey(pdvKey);
    if (!root) return;
    root->clearRelationshipObjects();
    // One line per category with the year of all its rows, as the report totals it; a row without a category
    // names no line.
    std::vector<std::pair<std::string, mobile::Decimal>> sumas;
    // Maps a category to its index in sumas, which keeps the categories in the order they first
    // appear. Rows of A, B and A get the indexes 0, 1 and 0, so the third row adds to the first
    // total.
    std::map<std::string, std::size_t> posicion;
    for (const auto& fila : root->PDVVOLCATACUMs()) {
        const std::string& categoria = fila->CATEGORY_ID();
        if (categoria.empty()) continue;
        // For a new category, sumas.size() is the index of the pair appended on the next line, so
        // the two lines must stay together. A known category keeps its index and nueva is false.
        auto [at, nueva] = posicion.emplace(categoria, sumas.size());
        if (nueva) sumas.emplace_back(categoria, mobile::Decimal());
        for (const auto& m : VolumePotentialRows::meses(*fila))
            if (m) sumas[at->second].second += *m;
    }
    // The billed lines are read once; each category has at most one row in `sumas`.
    std::map<std::string, std::shared_ptr<SUP_MIRVOPDV_VOL_POT_OWN>> facturadas;
    // emplace ignores a key already present, so the first line of type "1" takes the total and
    // later ones of the same category stay unchanged.
    for (const auto& line : root->PDVVOLPOTOWNs())
        if (line->TYPE() == "1") facturadas.emplace(line->CAT_PROP(), line);
    // A category the database refuses does not keep the next from its line; the first refusal is passed on.
    std::exception_ptr fallo;
    for (const auto& [categoria, suma] : sumas) {
        const auto it = facturadas.find(categoria);
        try {
            volcarCategoria(root, pdvKey, categoria, it == facturadas.end() ? nullptr : it->second, suma);
        } catch (...) {
            if (!fallo) fallo = std::current_exception();
        }
    }
    // An exception from here does not mean that nothing was written: other categories, before and
    // after the refused one, may already have their new volume.
    if (fallo) std::rethrow_exception(fallo);
}

namespace {

// One class's count of changes waiting; a class that cannot be read does not keep the other from being told.
template <class Line>
void logPendientes(const char* nombre) {
    try {
        // Counted before the separator is logged, so a class that cannot be read leaves just the
        // error message.
        const auto n = Line::getPendingObjects().size();
        MLOG_INFO("%@", std::string(59, '-'));
        if (n > 0)
            MLOG_INFO("Hay %@ operaciones %@ pendientes de enviar al middleware.", n, nombre);
        else
            MLOG_INFO("No hay operaciones %@ pendientes.", nombre);
    } catch (const std::exception& e) {
        MLOG_INFO("Error al enviar las peticiones pendientes de %@: %@", nombre, e.what());
    }
}

}  // namespace

void logPending(bool online) {
    if (!online) {
        MLOG_INFO("%@", std::string(59, '-'));
        MLOG_INFO("No se puede conectar con el servidor, las operaciones pendientes no se han enviado.");
        return;
    }
    logPendientes<SUP_MIRVOPDV_VOL_POT_OWN>("VOL_OWN");
    logPendientes<SUP_MIRVOPDV_VOL_POT_COMP>("VOL_COMP");
}

namespace {

QString texto(const std::string& s) { return QString::fromStdString(s); }

// The column values of the rows of a named query, each once.
template <class Rows, class Column>
QStringList valoresDe(const Rows& rows, Column column) {
    // The rows hold pointers, so each is dereferenced before the accessor passed in column is
    // called on it.
    QStringList out;
    for (const auto& r : rows) out << texto(((*r).*column)());
    return ZVPItemRules::unicos(out);
}

}  // namespace

// Own values narrow with every level, while competitor values follow two separate paths: container
// to format, and segment to mark. With container X and segment Y chosen, own marks are asked for
// with X and Y, competitor marks with Y alone.
QStringList values(Level level, const Choice& c) {
    using Own = SUP_MIRVOCATHIER_OWN_CUST;
    using Mat = SUP_MIRVOCATHIER_COMP_MAT_CUST;
    using Format = SUP_MIRVOCATHIER_COMP_FORMAT_CUST;
    const std::string envase = c.container.toStdString();
    const std::string segmento = c.segment.toStdString();
    const std::string marca = c.mark.toStdString();
    switch (level) {
        case Level::Container:
            return c.competitor ? valoresDe(Format::getContainers(), &Format::CONTAINER)
                                : valoresDe(Own::getContainers(), &Own::CONTAINER);
        case Level::Segment:
            // The competitor segments do not depend on the container type.
            return c.competitor ? valoresDe(Mat::getSegments(), &Mat::SEGMENT)
                                : valoresDe(Own::getSegments(envase), &Own::SEGMENT);
        case Level::Mark:
            return c.competitor ? valoresDe(Mat::getMarks(segmento), &Mat::MARK)
                                : valoresDe(Own::getMarks(envase, segmento), &Own::MARK);
        case Level::Format:
            return c.competitor ? valoresDe(Format::getFormats(envase), &Format::CAT_FORMAT)
                                : valoresDe(Own::getFormats(envase, segmento, marca), &Own::CAT_FORMAT);
    }
    // Reached only by a value outside the four levels, since each case returns.
    return {};
}

Categories categories(const Choice& c) {
    const std::string envase = c.container.toStdString();
    const std::string segmento = c.segment.toStdString();
    const std::string marca = c.mark.toStdString();
    const std::string formato = c.format.toStdString();
    Categories out;
    // The two competitor look-ups are independent: one may match while the other leaves its field
    // unset. An own category takes all four texts in a single look-up.
    if (c.competitor) {
        if (auto f = SUP_MIRVOCATHIER_COMP_FORMAT_CUST::getCategoryId(envase, formato)) out.format = f->CATEGORY_ID();
        if (auto m = SUP_MIRVOCATHIER_COMP_MAT_CUST::getCategoryId(segmento, marca)) out.material = m->CATEGORY_ID();
    } else if (auto o = SUP_MIRVOCATHIER_OWN_CUST::getCategoryId(envase, segmento, marca, formato)) {
        out.own = o->CATEGORY_ID();
    }
    return out;
}

const mobile::ClassMetaData& volumeColumns() { return SUP_MIRVOPDV_VOL_POT_OWN::metaData(); }

}  // namespace VolumePotentialStore
