#include "app/distributors/DSTRBComment.h"

#include "SUP_MIRVORESELLER.h"
#include "SUP_MIRVORESELLER_COMMENTS.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/distributors/DSTRBDetail.h"
#include "kit/controls/Label.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/db/DurableUnit.h"
#include "mobile/log/Logger.h"

#include <exception>

DSTRBComment::DSTRBComment(kit::TableViewStyle style, const QString& distKey, QObject* parent)
    : CommentPanel(style, distKey, &DSTRBComment::textShown, "del comentario del distribuidor", parent) {}

std::vector<DistributorRules::CommentRow> DSTRBComment::rows(const QString& distKey) {
    std::vector<DistributorRules::CommentRow> out;
    auto dist = SUP_MIRVORESELLER::findByPrimaryKey(distKey.toStdString());
    if (!dist) return out;
    for (const auto& row : dist->RESELLERCOMMENTSs()) {
        DistributorRules::CommentRow r;
        r.ind = row->IND();
        r.text = row->TEXT();
        r.deleted = row->pending() && row->pendingChange() == u'D';
        if (row->pending()) {
            r.pendingUpdate = row->UPDATE_RESELLER_COMMENTIM_TEXT();
            r.pendingCreate = row->UPSERT_RESELLER_COMMENTIM_TEXT();
        }
        out.push_back(std::move(r));
    }
    return out;
}

void DSTRBComment::viewDidLoad() {
    ZPDVGeneric::viewDidLoad();
    setTitle(kTitle);
    tableView()->setScrollEnabled(false);
}

void DSTRBComment::viewWillDisappear(bool animated) {
    // Covered by a dashboard the panel keeps its history entry; its menu popover closes either way.
    setBackAct(DSTRBDetail::historyOwnerCovered());
    ZPDVGeneric::viewWillDisappear(animated);
}

void DSTRBComment::viewDidDisappear(bool animated) {
    ZPDVGeneric::viewDidDisappear(animated);
    if (isModify()) guardarComentario();
}

void DSTRBComment::guardarComentario() { saveOnLane("del comentario del distribuidor", &DSTRBComment::write); }

void DSTRBComment::write(const QString& distKey, const QString& comentario) {
    const std::string key = distKey.toStdString();
    const std::string text = comentario.toStdString();
    auto dist = SUP_MIRVORESELLER::findByPrimaryKey(key);
    if (!dist) return;
    auto lines = SUP_MIRVORESELLER_COMMENTS::findBy_BP_NUMBER(key);
    // A pending change of the distributor's own (an e-mail) refuses its plain update; the comment still travels
    // with it when it is submitted.
    const auto save = DistributorRules::commentSave(lines.size(), true, dist->pending());
    if (!save) return;
    std::exception_ptr refused;
    mobile::DurableUnit unit(dist->database());  // the lines, the distributor and its submission: synced once
    for (std::size_t i = 1; i <= save->deletes && i < lines.size(); ++i) {
        // A line whose deletion is already queued (an earlier save) is not deleted twice.
        if (lines[i]->pending() && lines[i]->pendingChange() == u'D') continue;
        try {
            lines[i]->DELETE_RESELLER_COMMENT_FROM_CDB();
        } catch (...) {
            if (!refused) refused = std::current_exception();
        }
    }
    try {
        if (save->create) {
            auto line = SUP_MIRVORESELLER_COMMENTS::new_();
            line->setRESELLER1(dist);
            line->setBP_NUMBER(key);
            line->setIND(kFirstInd.toStdString());
            line->UPSERT_RESELLER_COMMENT(text);
        } else if (lines[0]->isCreated() && !lines[0]->isSubmitted()) {
            // A line made on the device and not submitted yet: its creation carries the new text (an update of it
            // would be refused). Once submitted it is locked until the back end has replayed it.
            lines[0]->UPSERT_RESELLER_COMMENT(text);
        } else {
            auto& line = lines[0];
            line->setRESELLER1(dist);
            line->setBP_NUMBER(key);
            line->setIND(kFirstInd.toStdString());
            line->UPDATE_RESELLER_COMMENT(text);
        }
    } catch (...) {
        if (!refused) refused = std::current_exception();
    }
    try {
        if (save->updateReseller) dist->UPDATE_RESELLER();
        dist->submitPending();
        unit.finish();
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudo enviar el distribuidor %@: %@", key, e.what());
    }
    // What was recorded stays; the refusal is the caller's to tell, once.
    if (refused) std::rethrow_exception(refused);
}

// --- Table -------------------------------------------------------------------------------------------------------

int DSTRBComment::heightForHeaderInSection(kit::TableView*, int) { return 50; }

QWidget* DSTRBComment::viewForHeaderInSection(kit::TableView*, int) {
    auto* header = new CustomFlatHeader;
    header->titleLabel()->setText(kTitle);
    return header;
}

kit::TableViewCell* DSTRBComment::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath&) {
    if (kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"))) return cell;
    kit::TableViewCell* cell = newCell();
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(15));
    kit::setTextColor(cell->textLabel(), ZColor::greenTervalon());
    addTextView(cell, textToShow(), SUP_MIRVORESELLER_COMMENTS::metaData(), "UPDATE_RESELLER_COMMENT");
    return cell;
}
