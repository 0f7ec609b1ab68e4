/*
 * Wraps a QLineEdit so that every change the user makes can be filtered, shortened or refused
 * before it counts. committed_ holds the accepted text and edit_ what is on screen; the two differ
 * only while an edit is being judged. Typing arrives in userEdited, which works out what changed
 * and hands it to applyEdit, the path that replaceCharacters, insertText and deleteBackward also
 * take. Focus changes of edit_ come through eventFilter and turn into beginEditing and endEditing,
 * which ask the delegate and keep editing_. Text and editing state together decide which side
 * views show, and layoutParts gives edit_ the room that is left.
 */
#include "kit/controls/TextField.h"

#include "kit/controls/Button.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Fonts.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/Painter.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace kit {

namespace {

QImage textFieldClearIcon() {
    QImage img(19, 19, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before anything is drawn.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Color::white(0.62));
    p.drawEllipse(QRectF(0.5, 0.5, 18, 18));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 6), QPointF(13, 13));
    p.drawLine(QPointF(13, 6), QPointF(6, 13));
    return img;
}

bool textFieldViewShown(TextField::ViewMode mode, bool editing) {
    switch (mode) {
        case TextField::ViewMode::Never:
            return false;
        case TextField::ViewMode::WhileEditing:
            return editing;
        case TextField::ViewMode::UnlessEditing:
            return !editing;
        case TextField::ViewMode::Always:
            return true;
    }
    return false;
}

// Comma and point both count as the decimal separator, so a number may hold one or the other but
// not both.
bool textFieldIsSeparator(QChar c) { return c == QLatin1Char(',') || c == QLatin1Char('.'); }

}  // namespace

TextField::TextField(QWidget* parent) : Control(parent), edit_(new QLineEdit(this)) {
    setOverridesGestures(false, false);
    edit_->setFrame(false);
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette pal = edit_->palette();
    // The line edit has no frame and a transparent base, so the border and background that
    // paintEvent draws show through it.
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, textColor_);
    pal.setColor(QPalette::PlaceholderText, Color::white(0.7));
    edit_->setPalette(pal);
    edit_->setFont(Fonts::system(12));
    edit_->installEventFilter(this);
    // textEdited fires for the user's changes only, not for setText, so programmatic text does not
    // pass through the filter.
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& t) { userEdited(t); });
    connect(edit_, &QLineEdit::returnPressed, this, [this] { pressReturn(); });

    auto* clear = new Button(Button::Type::Custom, this);
    clear->setImage(textFieldClearIcon());
    clear->setAdjustsImageWhenHighlighted(true);
    clear->resize(24, 24);
    clear->addTarget(this, &TextField::clearText, ControlEvent::TouchUpInside);
    clear_ = clear;
    clear_->hide();
    resize(200, 31);
    // Qt holds back the resize event of a hidden widget until it is shown, so the first layout is
    // made here. It reads clear_, which must exist by now.
    layoutParts();
}

QString TextField::text() const { return committed_; }

// Takes the text as given: no filter, no limit, no question to the delegate and no change event.
void TextField::setText(const QString& text) {
    applying_ = true;
    committed_ = text;
    edit_->setText(text);
    applying_ = false;
    updateClearButton();
}

void TextField::setPlaceholder(const QString& placeholder) {
    placeholder_ = placeholder;
    edit_->setPlaceholderText(placeholder);
}

void TextField::setFont(const QFont& font) {
    edit_->setFont(font);
    layoutParts();
}

void TextField::setTextColor(const QColor& color) {
    textColor_ = color;
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Text, color);
    edit_->setPalette(pal);
}

void TextField::setTextAlignment(Qt::Alignment alignment) {
    // Only the horizontal part is kept; the text is centred vertically whatever the caller passes.
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    edit_->setAlignment(alignment_ | Qt::AlignVCenter);
}

void TextField::setBorderStyle(BorderStyle style) {
    borderStyle_ = style;
    layoutParts();
    update();
}

void TextField::setBorderCornerRadius(qreal radius) {
    cornerRadius_ = radius;
    update();
}

void TextField::setBackgroundColor(const QColor& color) { LayerStyle::of(this)->setBackgroundColor(color); }

void TextField::setSecureTextEntry(bool secure) {
    secure_ = secure;
    edit_->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setClearButtonMode(ViewMode mode) {
    clearButtonMode_ = mode;
    updateClearButton();
}

// Passing the current view again only changes its mode, and null removes the view. A replaced view
// is hidden but remains a child of the field. setParent also makes the field the owner, so the
// view is deleted with it.
void TextField::setLeftView(QWidget* view, ViewMode mode) {
    if (leftView_ && leftView_ != view) leftView_->hide();
    leftView_ = view;
    leftMode_ = mode;
    if (view) view->setParent(this);
    layoutParts();
}

void TextField::setRightView(QWidget* view, ViewMode mode) {
    if (rightView_ && rightView_ != view) rightView_->hide();
    rightView_ = view;
    rightMode_ = mode;
    if (view) view->setParent(this);
    layoutParts();
}

// Returns the part of the replacement that the keyboard type allows. Control characters and line
// breaks are dropped for every type, so pasted lines run together.
QString TextField::filteredReplacement(KeyboardType type, const QString& current, TextRange range, const QString& replacement) {
    // Only the text that survives the edit counts for the separator check: in "3,5" the comma may
    // be replaced by a point, while ".2" added at the end becomes "2".
    const QString kept = QString(current).remove(range.location, range.length);
    bool separatorSeen = std::any_of(kept.begin(), kept.end(), textFieldIsSeparator);
    QString out;
    for (QChar c : replacement) {
        const bool control = c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        if (control) continue;
        // Only the ASCII digits count; digits of other scripts are left out on the number, decimal
        // and phone pads.
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        switch (type) {
            case KeyboardType::NumberPad:
                if (digit) out += c;
                break;
            case KeyboardType::DecimalPad:
                if (digit) {
                    out += c;
                } else if (textFieldIsSeparator(c) && !separatorSeen) {
                    out += c;
                    // This also covers separators within one paste: "1.2.3" put into an empty
                    // decimal field gives "1.23".
                    separatorSeen = true;
                }
                break;
            case KeyboardType::PhonePad:
                if (digit || QStringLiteral("+*#,;()-. ").contains(c)) out += c;
                break;
            // The other keyboards only choose which keys are shown: paste and an external keyboard type
            // anything, and a Spanish user's names and comments hold ñ, accents and symbols.
            case KeyboardType::EmailAddress:
            case KeyboardType::URL:
            case KeyboardType::ASCIICapable:
            case KeyboardType::Default:
            case KeyboardType::NumbersAndPunctuation:
            case KeyboardType::NamePhonePad:
                out += c;
                break;
        }
    }
    return out;
}

// Carries out one edit in a fixed order: clamp the range, filter, fit to the limit, ask the
// delegate, then change edit_ and committed_ and report. The delegate therefore judges exactly the
// text that would go in. False means the text has not been changed by this edit, and userEdited
// then puts the old text back on screen.
bool TextField::applyEdit(TextRange range, const QString& replacement, bool filter) {
    const int length = static_cast<int>(committed_.size());
    range.location = std::clamp(range.location, 0, length);
    // The location is clamped first because the length depends on it. In a text of 3 characters,
    // {2, 5} becomes {2, 1} and {5, 2} becomes {3, 0}, an insertion at the end.
    range.length = std::clamp(range.length, 0, length - range.location);
    QString filtered = filter ? filteredReplacement(keyboardType_, committed_, range, replacement) : replacement;
    bool cut = false;
    if (filter) {
        const QString fitting = limit_.fitted(committed_, range, filtered);
        // Remembers that the limit took something away, so textCut can be sent even when nothing
        // is left to insert.
        cut = fitting.size() < filtered.size();
        filtered = fitting;
    }
    QPointer<TextField> self(this);
    if (filtered.isEmpty() && range.length == 0) {
        if (cut) Q_EMIT textCut();
        return false;
    }
    if (auto* d = delegate_.get(); d && !d->shouldChangeCharactersInRange(this, range, filtered)) return false;
    QString next = committed_;
    next.replace(range.location, range.length, filtered);
    applying_ = true;
    // After ordinary typing edit_ already shows this text, and setting it again would clear its
    // undo history. It differs when the filter or limit changed the input, or when the edit came
    // from code.
    if (edit_->text() != next) edit_->setText(next);
    edit_->setCursorPosition(range.location + static_cast<int>(filtered.size()));
    applying_ = false;
    committed_ = next;
    updateClearButton();
    sendActionsForControlEvents(ControlEvent::EditingChanged);
    // A handler of the event above may delete the field, so self is checked before each further
    // signal and no member is touched after that.
    if (self) Q_EMIT textChanged(committed_);
    if (self && cut) Q_EMIT textCut();
    return true;
}

// Finds the edit by comparing the old and new text: the common start and the common end stay, and
// what lies between was replaced. Typing X into "abcd" after the b gives "abXcd" with the cursor
// at 3; prefix and suffix are both 2, so the range is {2, 0} and the replacement "X". Deleting the
// b from "abc" gives the range {1, 1} and an empty replacement.
void TextField::userEdited(const QString& newText) {
    if (applying_) return;
    // A reference to committed_, which applyEdit replaces, so range and replacement are worked out
    // completely before that call.
    const QString& old = committed_;
    int prefix = 0;
    const int oldLen = static_cast<int>(old.size()), newLen = static_cast<int>(newText.size());
    while (prefix < oldLen && prefix < newLen && old[prefix] == newText[prefix]) ++prefix;
    // The edit ends at the cursor: typing "a" over a selected "Marta" inserts "a", it does not delete "Mart".
    const int maxSuffix = std::min(oldLen - prefix, std::max(0, newLen - std::max(prefix, edit_->cursorPosition())));
    int suffix = 0;
    while (suffix < maxSuffix && old[oldLen - 1 - suffix] == newText[newLen - 1 - suffix]) ++suffix;
    const TextRange range{prefix, oldLen - prefix - suffix};
    const QString replacement = newText.mid(prefix, newLen - prefix - suffix);
    if (!applyEdit(range, replacement, true)) {
        // Refused: edit_ already shows the user's change, so it is set back to the accepted text,
        // with the cursor where the edit began.
        applying_ = true;
        edit_->setText(committed_);
        edit_->setCursorPosition(std::min(prefix, static_cast<int>(committed_.size())));
        applying_ = false;
    }
}

bool TextField::replaceCharacters(TextRange range, const QString& replacement) { return applyEdit(range, replacement, true); }

bool TextField::insertText(const QString& text) {
    TextRange range{edit_->cursorPosition(), 0};
    if (edit_->hasSelectedText()) range = {edit_->selectionStart(), static_cast<int>(edit_->selectedText().size())};
    return applyEdit(range, text, true);
}

// Removes the selection, or else the one character before the cursor. A deletion adds nothing, so
// it skips the filter and the limit, but the delegate can still refuse it.
bool TextField::deleteBackward() {
    TextRange range{edit_->cursorPosition() - 1, 1};
    if (edit_->hasSelectedText()) range = {edit_->selectionStart(), static_cast<int>(edit_->selectedText().size())};
    // At the start of the text the location is -1. applyEdit would clamp {-1, 1} to {0, 1} and
    // delete the first character, so the call ends here.
    if (range.location < 0) return false;
    return applyEdit(range, QString(), false);
}

// Without a delegate, return is accepted. Acceptance only sends the event; editing_ and the focus
// are left to whoever handles it.
void TextField::pressReturn() {
    QPointer<TextField> self(this);
    const bool accept = delegate_ ? delegate_->textFieldShouldReturn(this) : true;
    if (self && accept) sendActionsForControlEvents(ControlEvent::EditingDidEndOnExit);
}

void TextField::clearText() {
    // The delegate is asked even when there is no text. Clearing does not go through applyEdit, so
    // this is its only question.
    if (auto* d = delegate_.get(); d && !d->textFieldShouldClear(this)) return;
    if (committed_.isEmpty()) return;
    applying_ = true;
    edit_->clear();
    applying_ = false;
    committed_.clear();
    updateClearButton();
    QPointer<TextField> self(this);
    sendActionsForControlEvents(ControlEvent::EditingChanged);
    if (self) Q_EMIT textChanged(committed_);
}

// Does nothing if editing has begun, the field is disabled or the delegate refuses; callers read
// editing_ to learn the result. It does not move the focus itself.
void TextField::beginEditing() {
    if (editing_) return;
    if (!isEnabled()) return;
    if (auto* d = delegate_.get(); d && !d->textFieldShouldBeginEditing(this)) return;
    // Set before the callbacks, so a nested call, such as one from a focus event, returns at once
    // instead of starting again.
    editing_ = true;
    // This clearing sends neither EditingChanged nor textChanged; observers get only the notice
    // that editing began.
    if (clearsOnBeginEditing_ && !committed_.isEmpty()) {
        applying_ = true;
        edit_->clear();
        applying_ = false;
        committed_.clear();
    }
    QPointer<TextField> self(this);
    if (auto* d = delegate_.get()) d->textFieldDidBeginEditing(this);
    if (!self) return;
    sendActionsForControlEvents(ControlEvent::EditingDidBegin);
    if (self) updateClearButton();
}

// Returns false only when the delegate refuses, and editing then goes on; force skips that
// question. A field that is not editing returns true without telling anyone.
bool TextField::endEditing(bool force) {
    if (!editing_) return true;
    if (!force)
        if (auto* d = delegate_.get(); d && !d->textFieldShouldEndEditing(this)) return false;
    editing_ = false;
    QPointer<TextField> self(this);
    if (auto* d = delegate_.get()) d->textFieldDidEndEditing(this);
    if (!self) return true;
    sendActionsForControlEvents(ControlEvent::EditingDidEnd);
    if (self) updateClearButton();
    return true;
}

bool TextField::becomeFirstResponder() {
    // Editing begins before the focus moves, so a refusal leaves the focus where it was, and the
    // FocusIn that follows finds editing_ already set.
    beginEditing();
    if (editing_) {
        if (window()) window()->activateWindow();
        edit_->setFocus(Qt::OtherFocusReason);
    }
    return editing_;
}

bool TextField::resignFirstResponder() {
    // Editing ends first, so the FocusOut caused by clearFocus does not ask the delegate a second
    // time.
    if (!endEditing(false)) return false;
    if (edit_->hasFocus()) edit_->clearFocus();
    return true;
}

bool TextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::MouseButtonPress && focusedByPress_) {
            // The press that focused the field puts the caret after its text, as on a tablet; placing it where the
            // finger landed would run what is typed in ahead of the old text.
            focusedByPress_ = false;
            edit_->setCursorPosition(static_cast<int>(edit_->text().size()));
            // The event is consumed here, since QLineEdit would otherwise move the caret to the
            // pressed spot. The flag is cleared, so the next press places the caret as usual.
            return true;
        }
        if (event->type() == QEvent::FocusIn) {
            // Qt gives focus before it delivers the press, so this flag is ready when the
            // MouseButtonPress arrives.
            focusedByPress_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            beginEditing();
            if (!editing_)
                QTimer::singleShot(0, edit_, [e = QPointer<QLineEdit>(edit_)] {
                    if (e) e->clearFocus();
                });
        } else if (event->type() == QEvent::FocusOut) {
            focusedByPress_ = false;
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Another window or a popup such as the context menu takes the focus only for a while,
            // so editing continues. For other reasons the delegate may refuse, and the focus then
            // comes back on the next turn of the event loop.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !endEditing(false))
                QTimer::singleShot(0, edit_, [e = QPointer<QLineEdit>(edit_)] {
                    if (e) e->setFocus();
                });
        }
    }
    return Control::eventFilter(watched, event);
}

void TextField::mousePressEvent(QMouseEvent* event) {
    Control::mousePressEvent(event);
    becomeFirstResponder();
}

// The result depends on committed_ and editing_, so it runs after either has changed. The clear
// button takes precedence over the right view, as both use the same end of the field.
void TextField::updateClearButton() {
    const bool shown = textFieldViewShown(clearButtonMode_, editing_) && !committed_.isEmpty();
    // isVisibleTo asks whether the button would show along with the field, so the comparison also
    // holds while the field itself is hidden.
    if (clear_->isVisibleTo(this) != shown) {
        clear_->setVisible(shown);
        layoutParts();
    }
    if (leftView_) leftView_->setVisible(textFieldViewShown(leftMode_, editing_));
    if (rightView_) rightView_->setVisible(textFieldViewShown(rightMode_, editing_) && !shown);
}

// Takes the border's padding from both sides, then the views that show, and gives edit_ the rest.
// A view hidden by its mode is still positioned but takes up no room.
void TextField::layoutParts() {
    int padding = 0;
    switch (borderStyle_) {
        case BorderStyle::None:
            padding = 0;
            break;
        case BorderStyle::Line:
        case BorderStyle::Bezel:
            padding = 4;
            break;
        case BorderStyle::RoundedRect:
            padding = 7;
            break;
    }
    QRect inner = rect().adjusted(padding, 0, -padding, 0);
    if (leftView_) {
        const QSize s = leftView_->size();
        leftView_->move(inner.left(), (height() - s.height()) / 2);
        if (textFieldViewShown(leftMode_, editing_)) inner.setLeft(inner.left() + s.width() + 2);
    }
    if (clear_->isVisibleTo(this)) {
        // QRect::right() is the last pixel inside, hence the + 1. At width 200 with padding 7,
        // inner ends at 192, the 24 pixel button starts at 169 and edit_ ends at 166, leaving a
        // gap of 2 pixels.
        clear_->move(inner.right() + 1 - clear_->width(), (height() - clear_->height()) / 2);
        inner.setRight(inner.right() - clear_->width() - 2);
    } else if (rightView_) {
        const QSize s = rightView_->size();
        rightView_->move(inner.right() + 1 - s.width(), (height() - s.height()) / 2);
        if (textFieldViewShown(rightMode_, editing_)) inner.setRight(inner.right() - s.width() - 2);
    }
    edit_->setGeometry(inner);
}

void TextField::resizeEvent(QResizeEvent* event) {
    Control::resizeEvent(event);
    layoutParts();
}

void TextField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r(rect());
    switch (borderStyle_) {
        case BorderStyle::None:
            break;
        case BorderStyle::Line:
            p.setPen(QPen(Color::white(0.25), 1));
            p.drawRect(Painter::rectFor1PxStroke(r));
            break;
        case BorderStyle::Bezel:
            p.fillRect(r, Qt::white);
            // QRectF::right() lies just past the last pixel column, unlike that of QRect, so the
            // far edges are drawn at minus 1.
            Painter::draw1PxStroke(p, r.topLeft(), QPointF(r.right() - 1, r.top()), Color::white(0.35));
            Painter::draw1PxStroke(p, r.topLeft(), QPointF(r.left(), r.bottom() - 1), Color::white(0.45));
            Painter::draw1PxStroke(p, QPointF(r.right() - 1, r.top()), QPointF(r.right() - 1, r.bottom() - 1), Color::white(0.7));
            Painter::draw1PxStroke(p, QPointF(r.left(), r.bottom() - 1), QPointF(r.right() - 1, r.bottom() - 1),
                                   Color::white(0.7));
            break;
        case BorderStyle::RoundedRect: {
            const QRectF box = r.adjusted(0.5, 0.5, -0.5, -0.5);
            const QPainterPath path = Painter::roundedRect(box, cornerRadius_);
            p.setRenderHint(QPainter::Antialiasing);
            p.fillPath(path, Qt::white);
            // A faint inner shadow along the top edge.
            p.save();
            // The shadow is a plain rectangle, and the clip keeps it inside the rounded corners.
            // It is lifted before the outline is drawn, as it would cut off the outer half of that
            // line.
            p.setClipPath(path);
            Painter::drawLinearGradient(p, QRectF(box.left(), box.top(), box.width(), 4), QColor(0, 0, 0, 40),
                                        QColor(0, 0, 0, 0));
            p.restore();
            p.setPen(QPen(Color::white(0.6), 1));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            break;
        }
    }
}

}  // namespace kit
