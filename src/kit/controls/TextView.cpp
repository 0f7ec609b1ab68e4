/*
 * Keeps the accepted text in committed_ and treats the QPlainTextEdit as its display. Typing
 * reaches userEdited after the editor has changed; the differing span goes through applyEdit,
 * which filters it, limits it and asks the delegate, and a refused edit is put back.
 * replaceCharacters takes the same path from code, while setText skips it. applying_ is true while
 * the view writes to the editor itself, so those writes are not taken for typing.
 */
#include "kit/controls/TextView.h"

#include "kit/drawing/Fonts.h"
#include "kit/drawing/LayerStyle.h"

#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

namespace kit {

// The editor's base is transparent so that this widget's background shows behind the text. The
// viewport gets its own event filter because wheel events arrive there.
TextView::TextView(QWidget* parent) : QWidget(parent), edit_(new QPlainTextEdit(this)) {
    edit_->setFrameShape(QFrame::NoFrame);
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, textColor_);
    edit_->setPalette(pal);
    edit_->viewport()->setAutoFillBackground(false);
    edit_->setFont(Fonts::system(12));
    edit_->installEventFilter(this);
    edit_->viewport()->installEventFilter(this);
    connect(edit_, &QPlainTextEdit::textChanged, this, [this] { userEdited(); });
    LayerStyle::of(this)->setBackgroundColor(Qt::white);
    resize(320, 200);
}

// setPlainText moves the cursor to the start and clears the undo history, so the cursor is set
// again, clamped to the text.
void TextView::setEditorText(const QString& text, int cursor) {
    applying_ = true;
    edit_->setPlainText(text);
    QTextCursor c = edit_->textCursor();
    c.setPosition(std::clamp(cursor, 0, static_cast<int>(text.size())));
    edit_->setTextCursor(c);
    setTextAlignment(alignment_);
    applying_ = false;
}

void TextView::setText(const QString& text) {
    committed_ = text;
    setEditorText(text, static_cast<int>(text.size()));
}

void TextView::setFont(const QFont& font) { edit_->setFont(font); }

void TextView::setTextColor(const QColor& color) {
    textColor_ = color;
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Text, color);
    edit_->setPalette(pal);
}

void TextView::setTextAlignment(Qt::Alignment alignment) {
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    // setEditorText calls this with applying_ already true; restoring the earlier value instead of
    // writing false keeps its guard up.
    const bool was = applying_;
    applying_ = true;
    QTextOption option = edit_->document()->defaultTextOption();
    option.setAlignment(alignment_);
    edit_->document()->setDefaultTextOption(option);
    applying_ = was;
}

void TextView::setEditable(bool editable) {
    editable_ = editable;
    edit_->setReadOnly(!editable);
    // Must follow setReadOnly, which sets interaction flags of its own.
    edit_->setTextInteractionFlags(editable ? Qt::TextEditorInteraction : Qt::TextSelectableByMouse);
}

void TextView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    edit_->setVerticalScrollBarPolicy(enabled ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TextView::setBackgroundColor(const QColor& color) { LayerStyle::of(this)->setBackgroundColor(color); }

bool TextView::applyEdit(TextRange range, const QString& replacement, bool filter) {
    const int length = static_cast<int>(committed_.size());
    range.location = std::clamp(range.location, 0, length);
    range.length = std::clamp(range.length, 0, length - range.location);
    QString filtered = replacement;
    bool cut = false;
    if (filter) {
        // Lines are allowed in a text view: filter each line on its own.
        QStringList parts = replacement.split(QLatin1Char('\n'));
        for (auto& part : parts) part = TextField::filteredReplacement(keyboardType_, committed_, range, part);
        const QString kept = parts.join(QLatin1Char('\n'));
        filtered = limit_.fitted(committed_, range, kept);
        // Only losses to the limit count as a cut, not characters the keyboard kind dropped.
        cut = filtered.size() < kept.size();
    }
    if (filtered.isEmpty() && range.length == 0) {
        if (cut) Q_EMIT textCut();
        return false;
    }
    if (auto* d = delegate_.get(); d && !d->shouldChangeTextInRange(this, range, filtered)) return false;
    QString next = committed_;
    next.replace(range.location, range.length, filtered);
    committed_ = next;
    // After plain typing the editor already shows this text and is left alone, which keeps its
    // cursor and undo history.
    if (edit_->toPlainText() != next) setEditorText(next, range.location + static_cast<int>(filtered.size()));
    // The delegate or a slot may delete the view, so it is checked before each signal.
    QPointer<TextView> self(this);
    if (auto* d = delegate_.get()) d->textViewDidChange(this);
    if (self) Q_EMIT textChanged(committed_);
    if (self && cut) Q_EMIT textCut();
    return true;
}

// Finds the edit as what lies between the common prefix and suffix. The suffix may not reach back
// past the cursor: pasting "cb" over a selected "ab" leaves the cursor at 2, so maxSuffix is 0 and
// the delegate sees range {0, 2} with "cb", not {0, 1} with "c".
void TextView::userEdited() {
    if (applying_) return;
    const QString now = edit_->toPlainText();
    const QString old = committed_;
    if (now == old) return;
    const int oldLen = static_cast<int>(old.size()), newLen = static_cast<int>(now.size());
    int prefix = 0;
    while (prefix < oldLen && prefix < newLen && old[prefix] == now[prefix]) ++prefix;
    // The edit ends at the cursor (see the text field).
    const int maxSuffix = std::min(oldLen - prefix, std::max(0, newLen - std::max(prefix, edit_->textCursor().position())));
    int suffix = 0;
    while (suffix < maxSuffix && old[oldLen - 1 - suffix] == now[newLen - 1 - suffix]) ++suffix;
    const TextRange range{prefix, oldLen - prefix - suffix};
    // The refused edit is already in the editor, so the committed text is written back with the
    // cursor where the edit began.
    if (!applyEdit(range, now.mid(prefix, newLen - prefix - suffix), true)) setEditorText(committed_, prefix);
}

bool TextView::replaceCharacters(TextRange range, const QString& replacement) {
    return editable_ && applyEdit(range, replacement, true);
}

void TextView::beginEditing() {
    if (editing_ || !editable_) return;
    if (auto* d = delegate_.get(); d && !d->textViewShouldBeginEditing(this)) return;
    editing_ = true;
    if (auto* d = delegate_.get()) d->textViewDidBeginEditing(this);
}

bool TextView::endEditing() {
    if (!editing_) return true;
    if (auto* d = delegate_.get(); d && !d->textViewShouldEndEditing(this)) return false;
    editing_ = false;
    QPointer<TextView> self(this);
    if (auto* d = delegate_.get()) d->textViewDidEndEditing(this);
    if (self) Q_EMIT editingEnded();
    return true;
}

bool TextView::becomeFirstResponder() {
    beginEditing();
    if (editing_) edit_->setFocus(Qt::OtherFocusReason);
    return editing_;
}

bool TextView::resignFirstResponder() {
    // Editing ends before the focus goes, so the FocusOut that follows finds editing_ false and
    // does not ask the delegate again.
    if (!endEditing()) return false;
    edit_->clearFocus();
    return true;
}

bool TextView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::FocusIn) {
            beginEditing();
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Switching windows or opening a popup such as a context menu takes the focus only for
            // a while, so editing goes on.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) endEditing();
        }
    }
    if (watched == edit_->viewport() && event->type() == QEvent::Wheel && !scrollEnabled_) return true;
    return QWidget::eventFilter(watched, event);
}

void TextView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    edit_->setGeometry(rect().adjusted(4, 4, -4, -4));
}

}  // namespace kit
