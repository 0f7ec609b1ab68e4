/*
 * Keeps the list of result lines and shows it as a table in which a row number is also the index
 * into the list. Each change to the list or its texts therefore ends in a reload, which does
 * nothing while there is no table. Linking takes two steps: a tap remembers a line, and a later
 * choice of action or activation writes its id into that line, provided it is still listed.
 * Between the two steps a fresh read may replace the listed objects, so the remembered line is
 * moved to its new object by key.
 */
#include "app/activity/ZResultContainer.h"
#include "app/common/StoredRowKey.h"

#include "SUP_CMKTACTION.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "app/activity/ActivityBars.h"
#include "app/common/CustomCellBackground.h"
#include "app/common/OptionalText.h"
#include "app/common/ZColorSelector.h"
#include "app/config/Edition.h"
#include "kit/controller/NavigationBar.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <algorithm>

namespace {
namespace FILE_LOCAL {

// A null label is accepted, so the cell code can pass its labels on untested.
void styleLabel(QLabel* label) {
    if (!label) return;
    label->setFont(ZColorSelector::fontForTextWithSize(15));
    kit::setTextColor(label, ZColorSelector::colorForTitles());
}

}  // namespace FILE_LOCAL
}  // namespace

// The list may be null: the first change that needs one creates it, and the owner then reaches it
// only through selectedResults().
ZResultContainer::ZResultContainer(std::shared_ptr<Results> selected, std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> actvt,
                                   QObject* parent)
    : QObject(parent), selectedResults_(std::move(selected)), actvt_(std::move(actvt)) {}

void ZResultContainer::setTexts(ResultTexts texts) {
    texts_ = std::move(texts);
    reload();
}

// Data source and delegate are set before reloadData, because the reload asks them for the rows. A
// null table just detaches the container from drawing; the list can still be changed.
void ZResultContainer::setTableView(kit::TableView* table) {
    table_ = table;
    if (!table) return;
    table->setSeparatorColor(Qt::transparent);
    table->setBackgroundColor(Qt::transparent);
    table->setDataSource(this);
    table->setDelegate(this);
    table->reloadData();
}

void ZResultContainer::reload() {
    // In deletion mode the marks stay on their lines while lines come, go or take new texts.
    if (table_) table_->reloadDataInPlace();
}

void ZResultContainer::addObject(const std::shared_ptr<SUP_MIRVOA_ACTVT_RESULTS>& line) {
    if (!selectedResults_) selectedResults_ = std::make_shared<Results>();
    selectedResults_->push_back(line);
    reload();
}

void ZResultContainer::removeObject(const std::shared_ptr<SUP_MIRVOA_ACTVT_RESULTS>& line) {
    // Lines are compared by pointer, so only this very object goes, not another line with the same
    // codes. A line that is not listed changes nothing.
    if (selectedResults_)
        selectedResults_->erase(std::remove(selectedResults_->begin(), selectedResults_->end(), line), selectedResults_->end());
    reload();
}

// The new lines are assigned into the existing list instead of swapping the pointer, so the owner
// goes on sharing it.
void ZResultContainer::updateSelected(const Results& lines) {
    if (!selectedResults_) selectedResults_ = std::make_shared<Results>();
    *selectedResults_ = lines;
    reload();
}

// Builds the new content aside, since the old list is still read for its unsaved lines. With A and
// the new line N listed, and A and B stored, the result is A, B, N. Only lines still new are
// carried over; the others come from the stored list or are gone.
void ZResultContainer::followStored(const Results& stored) {
    Results lines = stored;
    if (selectedResults_)
        for (const auto& l : *selectedResults_)
            if (l && l->isNew()) lines.push_back(l);
    // The line being linked is the read one of its key now, or none once it went.
    if (activSelected_ && !activSelected_->isNew()) {
        // A fresh read may bring other objects for the same rows, and link() looks the line up by
        // pointer. Without this change of object the later choice would find no listed line and be
        // dropped. A new line needs none of this, as the same object is carried over.
        const auto same = std::find_if(stored.begin(), stored.end(),
                                       [&](const auto& l) { return l && l->surrogateKey() == activSelected_->surrogateKey(); });
        activSelected_ = same != stored.end() ? *same : nullptr;
    }
    if (!selectedResults_) selectedResults_ = std::make_shared<Results>();
    *selectedResults_ = std::move(lines);
    reload();
}

// True when the line's result is one that names an activation. The pair is result code first, then
// group, as in ResultTexts::Code; the other way round nothing would match.
bool ZResultContainer::comprobarActivaciones(std::int64_t row) const {
    if (!selectedResults_ || selectedResults_->empty() || row < 0 || row >= static_cast<std::int64_t>(selectedResults_->size()))
        return false;
    const auto& line = (*selectedResults_)[static_cast<std::size_t>(row)];
    if (!line) return false;
    return texts_.leadRelated.count({line->RESULT_CODE(), line->CODEGRUPPE()}) > 0;
}

// A row outside the list gives the placeholder text, which covers row 0 of an empty list. A null
// line or a code without description gives an empty text.
QString ZResultContainer::tituloDe(int row) const {
    if (!selectedResults_ || row < 0 || row >= static_cast<int>(selectedResults_->size())) return kSinResultados;
    const auto& line = (*selectedResults_)[static_cast<std::size_t>(row)];
    if (!line) return {};
    const auto entry = texts_.descriptions.find({line->RESULT_CODE(), line->CODEGRUPPE()});
    return entry != texts_.descriptions.end() ? entry->second : QString();
}

QString ZResultContainer::detalleDe(int row) const {
    // This test also proves that the row is in range and its line is not null, so the line is used
    // below without further checks.
    if (!comprobarActivaciones(row)) return {};
    const auto& line = (*selectedResults_)[static_cast<std::size_t>(row)];
    const auto id = line->OBJ_ID();
    if (!id) return {};
    const std::map<std::string, QString>* named = nullptr;
    // The type picks the map the id is looked up in: "1" for actions, "2" for activations, the
    // same values link() writes. Any other type shows no detail.
    if (line->OBJ_TYPE() == "1") named = &texts_.actions;
    if (line->OBJ_TYPE() == "2") named = &texts_.leads;
    if (!named) return {};
    const auto text = named->find(*id);
    return text != named->end() ? text->second : QString();
}

// An empty list still reports one row, for the placeholder. Row 0 may thus have no line behind it,
// and whoever indexes the list by row must check the range first.
int ZResultContainer::numberOfRowsInSection(kit::TableView*, int) {
    return selectedResults_ && !selectedResults_->empty() ? static_cast<int>(selectedResults_->size()) : 1;
}

kit::TableViewCell* ZResultContainer::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Cell"));
    FILE_LOCAL::styleLabel(cell->textLabel());
    FILE_LOCAL::styleLabel(cell->detailTextLabel());
    cell->setBackgroundView(new CustomCellBackground);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    kit::LayerStyle::of(cell)->setCornerRadius(1);
    if (ip.row == filaSeleccionada_)
        kit::LayerStyle::of(cell)->setBorder(2, Qt::black);
    else
        kit::LayerStyle::of(cell)->setBorder(1, Qt::lightGray);
    if (!selectedResults_ || selectedResults_->empty()) {
        cell->textLabel()->setText(kSinResultados);
        return cell;
    }
    cell->textLabel()->setText(tituloDe(ip.row));
    if (cell->detailTextLabel()) cell->detailTextLabel()->setText(detalleDe(ip.row));
    return cell;
}

// Matches the header view below: the bar starts at 1 and is 45 high, 46 in all.
int ZResultContainer::heightForHeaderInSection(kit::TableView*, int) { return 46; }

QWidget* ZResultContainer::viewForHeaderInSection(kit::TableView*, int) {
    auto* header = new QWidget;
    header->resize(310, 46);
    auto* bar = ActivityBars::titleBar(header, QRect(0, 1, 310, 45), kTitulo);
    kit::LayerStyle::of(bar)->setCornerRadius(1);
    return header;
}

void ZResultContainer::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    if (!selectedResults_ || ip.row < 0 || ip.row >= static_cast<int>(selectedResults_->size())) {
        table->deselectRowAtIndexPath(ip, true);
        return;
    }
    // In deletion mode the table holds the mark.
    if (table->isEditing()) return;
    // Only a line that names an activation is remembered; a tap on another line leaves the earlier
    // choice in place.
    if (kAppGes == "GA" && comprobarActivaciones(ip.row)) activSelected_ = (*selectedResults_)[static_cast<std::size_t>(ip.row)];
    table->deselectRowAtIndexPath(ip, true);
}

// The key text is group, result, counter, for example "G1/05/0001". The placeholder row and null
// lines get an empty key.
kit::RowKey ZResultContainer::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    if (!selectedResults_ || ip.row < 0 || ip.row >= static_cast<int>(selectedResults_->size())) return {};
    const auto& line = (*selectedResults_)[static_cast<std::size_t>(ip.row)];
    if (!line) return {};
    return storedRowKey(QString::fromStdString(line->CODEGRUPPE() + '/' + line->RESULT_CODE() + '/' + line->COUNTER()), line);
}

// A key the table no longer knows is skipped. The range check also drops a row the table still
// shows after the list has become shorter.
ZResultContainer::Results ZResultContainer::linesOf(const QStringList& keys) const {
    Results out;
    if (!table_) return out;
    for (const QString& key : keys)
        if (const auto ip = table_->indexPathForKey(key);
            ip && selectedResults_ && ip->row < static_cast<int>(selectedResults_->size()))
            out.push_back((*selectedResults_)[static_cast<std::size_t>(ip->row)]);
    return out;
}

ZResultContainer::Results ZResultContainer::selectedPath() const {
    return table_ ? linesOf(table_->keysForSelectedRows()) : Results{};
}

// A null choice leaves the line as it is.
void ZResultContainer::seleccionActivacion(const std::shared_ptr<SUP_CMKTLEAD>& lead) {
    if (lead) link("2", lead->LEAD_ID());
}

void ZResultContainer::seleccionAccion(const std::shared_ptr<SUP_CMKTACTION>& action) {
    if (action) link("1", action->ACTION_ID());
}

// The remembered line is not cleared afterwards, so a second choice overwrites the first on the
// same line.
void ZResultContainer::link(const std::string& objType, const std::string& objId) {
    // Only a line still listed: one deleted meanwhile is not linked.
    const auto& line = activSelected_;
    if (line && selectedResults_ &&
        std::find(selectedResults_->begin(), selectedResults_->end(), line) != selectedResults_->end()) {
        // The fields are set before the operation below, so that it works on the line with its new
        // link.
        line->setOBJ_ID(objId);
        line->setOBJ_TYPE(objType);
        line->setACTVTACTIVE1(actvt_);
        try {
            // A line already waiting keeps its one operation; its new fields go into its row.
            if (line->isPending())
                line->updateCore();
            else
                line->ACTVT_UPDATE_RESULT();
        } catch (const std::exception& e) {
            // A failure is logged and goes no further; the table is reloaded either way.
            MLOG_ERROR("No se pudo enlazar el resultado: %@", std::string(e.what()));
        }
    }
    reload();
}
