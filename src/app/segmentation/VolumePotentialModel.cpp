/*
 * Assembles the potential-volume screen's data for one point of sale: own lines, competitor lines
 * and a monthly report by category. Category details are loaded into maps first, then each builder
 * joins its rows to them, orders small sort rows and uses their keys to pick up the full data. The
 * totals and the row lookup work on the finished model and read nothing more from the database.
 */
#include "app/segmentation/VolumePotentialModel.h"
#include "app/common/StoredRowKey.h"

#include "SUP_MIRVOCATHIER_COMP_FORMAT_CUST.h"
#include "SUP_MIRVOCATHIER_COMP_MAT_CUST.h"
#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "SUP_MIRVOPDV_VOLCAT_ACUM.h"
#include "SUP_MIRVOPDV_VOL_POT_COMP.h"
#include "SUP_MIRVOPDV_VOL_POT_OWN.h"
#include "app/segmentation/VolumePotentialRows.h"
#include "app/segmentation/ZVPCalculos.h"
#include "app/segmentation/ZVPOrden.h"

#include <QStringList>

#include <map>

namespace {

QString texto(const std::string& s) { return QString::fromStdString(s); }

const QString kTitulo = QStringLiteral("Volumen Potencial");

// One shape serves all three catalogues; the parts a catalogue does not have stay empty.
struct Categoria {
    QString container, segment, mark, format;
};

// Each category list is read once for the whole build, not per row.
struct Catalogo {
    std::map<QString, Categoria> own, material, format;

    // Materials give only segment and mark, formats only container and format, so a competitor
    // line needs both maps to be described in full. If a list repeats an id, the later row
    // overwrites the earlier one.
    Catalogo() {
        for (const auto& r : SUP_MIRVOCATHIER_OWN_CUST::findAll())
            own[texto(r->CATEGORY_ID())] = {texto(r->CONTAINER()), texto(r->SEGMENT()), texto(r->MARK()), texto(r->CAT_FORMAT())};
        for (const auto& r : SUP_MIRVOCATHIER_COMP_MAT_CUST::findAll())
            material[texto(r->CATEGORY_ID())] = {QString(), texto(r->SEGMENT()), texto(r->MARK()), QString()};
        for (const auto& r : SUP_MIRVOCATHIER_COMP_FORMAT_CUST::findAll())
            format[texto(r->CATEGORY_ID())] = {texto(r->CONTAINER()), QString(), QString(), texto(r->CAT_FORMAT())};
    }
    static Categoria of(const std::map<QString, Categoria>& m, const std::string& id) {
        // An unknown id gives an empty category instead of an error, so the line is still listed,
        // with blank descriptions.
        const auto it = m.find(texto(id));
        return it == m.end() ? Categoria{} : it->second;
    }
};

QString titulo(const std::string& pdvKey) {
    std::optional<std::string> name;
    // The extended head is asked only when there is no head row. A head row with an empty name
    // leads straight to the plain title.
    if (auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(pdvKey)) {
        name = head->NAME();
    } else {
        const auto ext = SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY(pdvKey);
        if (!ext.empty()) name = ext.front()->NAME();
    }
    if (!name || name->empty()) return kTitulo;
    return QStringLiteral("Volumen Potencial para %1").arg(texto(*name));
}

// Splits the lines into invoiced and other ones and lets ordenPropias() merge the two groups into
// one display order. Only keys come back from it, and porClave turns them into full lines again.
std::vector<VolumePotentialModel::Line> propias(SUP_MIRVOPDV& root, const Catalogo& cat) {
    std::map<std::int64_t, VolumePotentialModel::Line> porClave;
    std::vector<ZProp> facturadas, otras;
    for (const auto& line : root.PDVVOLPOTOWNs()) {
        // Deleted lines and lines without a category are left out here, so they count neither in
        // the list nor in totals().
        if (VolumePotentialRows::borrada(*line) || line->CAT_PROP().empty()) continue;
        const Categoria c = Catalogo::of(cat.own, line->CAT_PROP());
        VolumePotentialModel::Line l{VolumePotentialModel::Kind::Own,
                                     line->surrogateKey(),
                                     texto(line->TYPE()),
                                     line->CAT_PROP(),
                                     {},
                                     {},
                                     c.container,
                                     c.segment,
                                     c.mark,
                                     c.format,
                                     line->VOL(),
                                     storedRowOf(*line)};
        // Copies what the ordering needs out of l before l is moved into the map below; after that
        // move its strings can no longer be relied on.
        const ZProp row{l.key, texto(l.category), c.container, c.segment, c.mark};
        (ZVPCalculos::tipoLinea(l.type) == ZVPCalculos::kFacturado ? facturadas : otras).push_back(row);
        porClave.emplace(l.key, std::move(l));
    }
    std::vector<VolumePotentialModel::Line> out;
    // at() throws on a key that is not in the map, so the ordering may return only keys it was
    // given.
    for (std::int64_t key : ZVPOrden::ordenPropias(facturadas, otras)) out.push_back(porClave.at(key));
    return out;
}

// Container and format come from the format catalogue, segment and mark from the material one.
// Only the format is required: a line without a known material is kept with segment and mark
// blank.
std::vector<VolumePotentialModel::Line> competencia(SUP_MIRVOPDV& root, const Catalogo& cat) {
    std::map<std::int64_t, VolumePotentialModel::Line> porClave;
    std::vector<ZComp> filas;
    for (const auto& line : root.PDVVOLPOTCOMPs()) {
        if (VolumePotentialRows::borrada(*line) || line->CAT_COMP_FORMAT().empty()) continue;
        const Categoria f = Catalogo::of(cat.format, line->CAT_COMP_FORMAT());
        const Categoria m = Catalogo::of(cat.material, line->CAT_COMP_MAT());
        VolumePotentialModel::Line l{VolumePotentialModel::Kind::Competitor,
                                     line->surrogateKey(),
                                     {},
                                     {},
                                     line->CAT_COMP_FORMAT(),
                                     line->CAT_COMP_MAT(),
                                     f.container,
                                     m.segment,
                                     m.mark,
                                     f.format,
                                     line->VOL(),
                                     storedRowOf(*line)};
        filas.push_back({l.key, f.container, m.segment, m.mark});
        porClave.emplace(l.key, std::move(l));
    }
    // Sorts in place, so the loop below only has to follow the rows and fetch each line by its
    // key.
    ZVPOrden::ordenar(filas);
    std::vector<VolumePotentialModel::Line> out;
    for (const auto& row : filas) out.push_back(porClave.at(row.key));
    return out;
}

// The report holds the monthly rows that name a category, one row per category in display order.
void informe(SUP_MIRVOPDV& root, const Catalogo& cat, VolumePotentialModel& model) {
    std::vector<ZProp> filas;
    std::map<std::int64_t, VolumePotentialModel::Months> meses;
    // Gathers the months of all rows, absent ones included, for the single grand total; the totals
    // by category are added up separately below.
    std::vector<std::optional<mobile::Decimal>> todos;
    for (const auto& row : root.PDVVOLCATACUMs()) {
        if (row->CATEGORY_ID().empty()) continue;
        const Categoria c = Catalogo::of(cat.own, row->CATEGORY_ID());
        filas.push_back({row->surrogateKey(), texto(row->CATEGORY_ID()), c.container, c.segment, c.mark});
        meses[row->surrogateKey()] = VolumePotentialRows::meses(*row);
        for (const auto& m : meses[row->surrogateKey()]) todos.push_back(m);
    }
    model.reportTotal = ZVPCalculos::total(todos);
    ZVPOrden::ordenar(filas);
    std::map<QString, std::size_t> posicion;
    for (const auto& p : filas) {
        const auto& m = meses[p.key];
        // The size before the push is the index the new row will get, and a repeated category
        // finds its earlier index instead. For categories A, B, A the positions are 0, 1 and 0:
        // two report rows result, and if the A rows sum to 3 and 4, A's total is 7.
        auto [at, nueva] = posicion.emplace(p.categoryId, model.report.size());
        if (nueva) {
            const Categoria c = Catalogo::of(cat.own, p.categoryId.toStdString());
            model.report.push_back({p.categoryId, c.container, c.segment, c.mark, c.format, m, {}});
        }
        // Absent months are skipped, so they add nothing to the total.
        for (const auto& v : m)
            if (v) model.report[at->second].total += *v;
    }
}

}  // namespace

const VolumePotentialModel::Line* VolumePotentialModel::lineAt(int row) const {
    // fila() translates a table row into one of the two lists and an index within it; a negative
    // index means the row holds no line. The pointer returned refers into this model and is valid
    // only while the model lives and its lists are unchanged.
    const auto fila = ZVPCalculos::fila(row, static_cast<int>(own.size()), static_cast<int>(competitor.size()));
    if (fila.indice < 0) return nullptr;
    return &(fila.propia ? own : competitor)[static_cast<std::size_t>(fila.indice)];
}

// Returns three texts in fixed order: own, competitor and overall. The overall one is derived from
// the first two texts, not from the volumes again.
QStringList VolumePotentialModel::totals() const {
    std::vector<std::optional<mobile::Decimal>> p, c;
    for (const auto& l : own) p.push_back(l.volume);
    for (const auto& l : competitor) c.push_back(l.volume);
    const QString tp = ZVPCalculos::total(p);
    const QString tc = ZVPCalculos::total(c);
    return {tp, tc, ZVPCalculos::totalGeneral(tp, tc)};
}

VolumePotentialModel VolumePotentialModel::read(const std::string& pdvKey) {
    VolumePotentialModel model;
    model.title = titulo(pdvKey);
    // Set before the root is looked up, so that a point of sale without a root still gets the
    // total text of an empty report along with its title.
    model.reportTotal = ZVPCalculos::total({});
    auto root = SUP_MIRVOPDV::findByPrimaryKey(pdvKey);
    if (!root) return model;
    // The lines as stored now, not as an earlier read of the root left them.
    root->clearRelationshipObjects();
    // Built only once the root is known to exist, which spares three full table reads when there
    // is nothing to describe; all three builders share it.
    const Catalogo cat;
    model.own = propias(*root, cat);
    model.competitor = competencia(*root, cat);
    informe(*root, cat, model);
    return model;
}
