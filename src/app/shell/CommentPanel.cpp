#include "app/shell/CommentPanel.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPackage.h"
#include "app/common/StoredRowKey.h"

#include "app/common/ColumnRules.h"
#include "app/common/KeptEdit.h"
#include "app/common/PointOfSaleWrites.h"
#include "app/common/TypedDrafts.h"
#include "app/common/ZColorSelector.h"
#include "kit/table/TableViewCell.h"

#include <QTimer>

#include <optional>

CommentPanel::CommentPanel(kit::TableViewStyle style, const QString& key, ReadText readText, std::string whose, QObject* parent)
    : ZPDVGeneric(style, key, parent),
      stored_(this, whose, ReadFailure::shown()),
      draftOf_(std::move(whose)),
      readText_(readText) {
    stored_.onShown([this](const QString& text) {
        loaded_ = true;
        if (!text_) return;
        // What the user typed is never replaced by what was read, and a text changed meanwhile is told.
        ReadField* field = ReadField::of(text_);
        // A save refused after the panel had gone left its text here: it is the user's edit again.
        const std::optional<QString> typed =
            isModify() ? std::optional<QString>(comentario_) : TypedDrafts::of(draftOf_, pdvKey(), this);
        if (KeptEdit::show(*field, text, typed) && isModify()) KeptEdit::tell(text);
        noteText();
        text_->setEditable(comentarioEditable());
    });
    stored_.followSynchronizations({"MIRVO"});
    // Opened again before its last save ran, the panel shows what it saved.
    stored_.readAfterWritesOn(PointOfSaleWrites::kLane);
    reloadStored();
}

void CommentPanel::reloadStored() {
    stored_.load([read = readText_, key = pdvKey()] { return read(key); });
}

CommentPanel::~CommentPanel() = default;

void CommentPanel::saveOnLane(const std::string& whose, WriteText write) {
    // The text goes with the write, which runs on the lane after the panel has gone.
    setModify(false);
    // The comment belongs to its point of sale, whose leaving takes it.
    TypedDrafts::keep(draftOf_, pdvKey(), comentario_,
                      storedRowByKey(SUP_MIRVOPackage::metaData(), SUP_MIRVOPDV::metaData(), {{"PDV_KEY", pdvKey()}}));
    PointOfSaleWrites::queue(
        this, whose,
        [write, key = pdvKey(), text = comentario_, drafts = draftOf_] {
            write(key, text);
            TypedDrafts::saved(drafts, key, text);
        },
        kBlockedKept,
        [this](bool written) {
            // Refused: the text and the change stay, so that the next leaving tries again.
            if (!written)
                setModify(true);
            else if (!isModify())
                reloadStored();
        });
}

int CommentPanel::numberOfSections(kit::TableView*) { return 1; }

int CommentPanel::numberOfRowsInSection(kit::TableView*, int) { return 1; }

int CommentPanel::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return kTextHeight; }

kit::TableViewCell* CommentPanel::newCell() {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return cell;
}

void CommentPanel::addTextView(kit::TableViewCell* cell, const QString& text, const mobile::ClassMetaData& entity,
                               std::string_view operation) {
    text_ = new kit::TextView(cell->contentView());
    text_->setGeometry(10, 10, 600, 490);
    text_->setFont(ZColorSelector::fontForTextWithSize(18));
    text_->setScrollEnabled(true);
    text_->setKeyboardType(kit::TextField::KeyboardType::ASCIICapable);
    text_->setEditable(loaded_ && comentarioEditable());
    text_->setBackgroundColor(Qt::transparent);
    ReadField::of(text_)->show(stored_.model());
    if (text != stored_.model()) text_->setText(text);
    ColumnRules::bindParameter(*text_, entity, operation, "IM_TEXT");
    text_->setDelegate(this);
    text_->show();
}

void CommentPanel::textViewDidChange(kit::TextView*) { noteText(); }

void CommentPanel::textViewDidEndEditing(kit::TextView*) {
    // After the field has taken a text read while the user was in it, if they left it untouched.
    QTimer::singleShot(0, this, [this] { noteText(); });
}

void CommentPanel::noteText() {
    if (!text_) return;
    // Changed only when it differs from what was read: looking into the area changes nothing.
    comentario_ = text_->text();
    setModify(ReadField::of(text_)->changed());
}
