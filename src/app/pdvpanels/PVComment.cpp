/*
 * Shows the comment of one point of sale in a text view and writes a changed one back. Stored rows
 * are turned into plain lines, from which PVCommentRules picks both the text to show and the kind
 * of save. Leaving the panel or the exit notification starts a save if the text was modified; it
 * goes through saveOnLane to write, which records the operation and then runs the general data
 * step.
 */
#include "app/pdvpanels/PVComment.h"

#include "app/common/OptionalText.h"
#include "app/pdvpanels/PVGeneralDataSend.h"
#include "app/pdvpanels/PVPanelCells.h"
#include "app/pdvpanels/PVPanelRights.h"
#include "foundation/NotificationCenter.h"
#include "foundation/OwnerGuard.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_COMMENT.h"

#include <QPointer>

#include <exception>

PVComment::PVComment(kit::TableViewStyle style, const QString& pdvKey, QObject* parent)
    : CommentPanel(style, pdvKey, &PVComment::textShown, "del comentario", parent) {}

QList<PVCommentRules::Line> PVComment::lines(const QString& pdvKey) {
    // Deleted rows are kept in the list as well: write uses an index into it to pick a row from
    // its own read, so positions must match.
    QList<PVCommentRules::Line> out;
    for (const auto& row : SUP_MIRVOPDV_COMMENT::findByBP_NUMBER(pdvKey.toStdString())) {
        PVCommentRules::Line line;
        line.ind = QString::fromStdString(row->IND());
        line.deleted = row->isDeleted();
        line.pending = row->pending();
        line.submitted = row->replayPending() != 0;
        // The operation texts are read for pending rows alone; for the others both stay unset and
        // the stored TEXT counts.
        if (line.pending) {
            line.updateText = optionalText(row->UPDATE_PDV_COMMENTIM_TEXT());
            line.upsertText = optionalText(row->UPSERT_PDV_COMMENTIM_TEXT());
        }
        line.text = optionalText(row->TEXT());
        out << line;
    }
    return out;
}

bool PVComment::comentarioEditable() const { return !PVPanelRights::current().soloConsulta; }

void PVComment::viewDidLoad() {
    ZPDVGeneric::viewDidLoad();
    setTitle(kTitle);
    exitApp_ = foundation::NotificationCenter::defaultCenter().addObserver(
        kExitApp, nullptr, this, foundation::guard(this, [this](const auto&) { cerrandoAplicacion(); }));
}

void PVComment::cerrandoAplicacion() {
    if (isModify()) pruebaCrearComentarioMain();
}

void PVComment::viewWillDisappear(bool animated) {
    // With masterCuadroMando() set the base class is not told, but the save and the release of the
    // observer below still happen.
    if (!masterCuadroMando()) ZPDVGeneric::viewWillDisappear(animated);
    if (isModify()) pruebaCrearComentarioMain();
    exitApp_.reset();
}

void PVComment::pruebaCrearComentarioMain() { saveOnLane("del comentario", &PVComment::write); }

void PVComment::write(const QString& pdvKey, const QString& comentario) {
    const std::string key = pdvKey.toStdString();
    const std::string text = comentario.toStdString();
    // Holds a failure until the general data step has run, then it is thrown again so that the
    // caller learns of the refusal.
    std::exception_ptr refused;
    try {
        auto rows = SUP_MIRVOPDV_COMMENT::findByBP_NUMBER(key);
        auto pdv = SUP_MIRVOPDV::findByPrimaryKey(key);
        // `first` is an index into this second read but is used on `rows`, so both reads must
        // return the same rows in the same order. It may be -1, but writeFor then answers
        // UpsertNew, the one case that does not use it.
        QList<PVCommentRules::Line> states = lines(pdvKey);
        const int first = PVCommentRules::firstLineIndex(states);
        switch (PVCommentRules::writeFor(states)) {
            case PVCommentRules::Write::UpsertNew: {
                auto line = SUP_MIRVOPDV_COMMENT::new_();
                line->setPDV1(pdv);
                line->setIND(PVCommentRules::kFirstLine.toStdString());
                line->setTEXT(text);
                line->UPSERT_PDV_COMMENT(text);
                break;
            }
            case PVCommentRules::Write::UpsertExisting: {
                auto& line = rows.at(static_cast<std::size_t>(first));
                line->setTEXT(text);
                line->UPSERT_PDV_COMMENT(text);
                break;
            }
            case PVCommentRules::Write::UpdateExisting: {
                auto& line = rows.at(static_cast<std::size_t>(first));
                line->setTEXT(text);
                line->UPDATE_PDV_COMMENT(text);
                break;
            }
        }
    } catch (...) {
        refused = std::current_exception();
    }
    // The general data is marked whether or not the comment was recorded.
    PVGeneralDataSend::run(pdvKey, PVGeneralDataSend::Partner::PointOfSale, false);
    if (refused) std::rethrow_exception(refused);
}

// --- Table -----------------------------------------------------------------------------------------------------

int PVComment::heightForHeaderInSection(kit::TableView*, int) { return PVPanelCells::kHeaderHeight; }

QWidget* PVComment::viewForHeaderInSection(kit::TableView*, int) { return PVPanelCells::flatHeader(kTitle); }

kit::TableViewCell* PVComment::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath&) {
    // A reused cell already holds its text view and is returned untouched; going on would add
    // another one.
    if (kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"))) return cell;
    kit::TableViewCell* cell = newCell();
    addTextView(cell, textToShow(), SUP_MIRVOPDV_COMMENT::metaData(), "UPDATE_PDV_COMMENT");
    return cell;
}
