#pragma once
// A panel with one free-text comment in one text area: the stored text is read off the main thread, after the saves
// queued on the write lane, and again when a synchronization of the main package ends, unless the user has changed it
// (a text changed meanwhile is told); the panel counts as changed when its text differs from what was read. The area
// takes no typing before the stored text is read, so an edit never starts from an empty text and replaces the comment
// with it. What the comment reads from and how it is saved is the subclass's.
#include "app/common/ScreenModel.h"
#include "app/common/TypedDrafts.h"
#include "app/shell/ZPDVGeneric.h"
#include "kit/controls/TextView.h"

#include <QPointer>

#include <string>
#include <string_view>

namespace mobile {
class ClassMetaData;
}

class CommentPanel : public ZPDVGeneric, public kit::TextViewDelegate {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Comentario");
    static inline const QString kBlocked = QStringLiteral("El comentario se encuentra bloqueado por otra transacción.");
    // A refused save keeps what was typed, also once the panel has gone: opened again, it shows it and saves it.
    static inline const QString kBlockedKept = kBlocked + TypedDrafts::keptSentence(QStringLiteral("del comentario"));
    static constexpr int kTextHeight = 500;

    // `readText` reads the text shown for a key, on the worker.
    using ReadText = QString (*)(const QString& key);

    CommentPanel(kit::TableViewStyle style, const QString& key, ReadText readText, std::string whose, QObject* parent = nullptr);
    ~CommentPanel() override;

    kit::TextView* textView() const { return text_; }
    // The stored text has been read once.
    bool loaded() const { return loaded_; }
    const QString& comentario() const { return comentario_; }

    // One row: the text area.
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

    void textViewDidChange(kit::TextView* view) override;
    void textViewDidEndEditing(kit::TextView* view) override;

protected:
    // The row's cell, new: nothing to select in it.
    static kit::TableViewCell* newCell();
    // The editable text area in `cell`, showing `text`; the whole text goes as the text parameter of `operation`
    // of `entity`.
    void addTextView(kit::TableViewCell* cell, const QString& text, const mobile::ClassMetaData& entity,
                     std::string_view operation);

    // Whether the user may change the comment; a panel of something the user may only read says no.
    virtual bool comentarioEditable() const { return true; }
    // Reads the stored text again (after a save).
    void reloadStored();
    // Records the text for a key on the calling thread (the lane); throws when it was refused.
    using WriteText = void (*)(const QString& key, const QString& text);
    // Queues the save of the text on the write lane, the change marked saved; a refusal is told ("bloqueado") and the
    // text kept: while the panel is there the change is marked again for the next leaving, and once it has gone the
    // panel opened again for the same key shows the text as the user's edit.
    void saveOnLane(const std::string& whose, WriteText write);
    // What the area shows: the user's edit, else the stored text.
    const QString& textToShow() const { return isModify() ? comentario_ : stored_.model(); }

    QPointer<kit::TextView> text_;
    QString comentario_;

private:
    // The text typed, and whether it differs from what was read.
    void noteText();

    ScreenModel<QString> stored_;
    std::string draftOf_;  // the panel's drafts, by its whose
    ReadText readText_;
    bool loaded_ = false;
};
