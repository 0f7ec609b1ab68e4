#pragma once
// A single-line text field: placeholder, border styles, secure entry, a clear button, the keyboard kind (the
// number, decimal and phone pads keep to their keys; the other kinds filter nothing), and a delegate that may
// refuse each change
// (shouldChangeCharactersInRange), editing begin/end and the return key. Every user edit — typing,
// pasting, deleting, undo — passes through the filter and the delegate; programmatic setText does not.
#include "kit/controller/WeakAnchor.h"
#include "kit/controls/Control.h"
#include "kit/controls/TextLimit.h"
#include "kit/controls/TextRange.h"

#include <QPointer>

class QLineEdit;

namespace kit {

class TextField;

class TextFieldDelegate : public WeakAnchor {
public:
    virtual bool textFieldShouldBeginEditing(TextField*) { return true; }
    virtual void textFieldDidBeginEditing(TextField*) {}
    virtual bool textFieldShouldEndEditing(TextField*) { return true; }
    virtual void textFieldDidEndEditing(TextField*) {}
    virtual bool shouldChangeCharactersInRange(TextField*, TextRange, const QString&) { return true; }
    virtual bool textFieldShouldClear(TextField*) { return true; }
    virtual bool textFieldShouldReturn(TextField*) { return true; }
};

class TextField : public Control {
    Q_OBJECT
public:
    enum class BorderStyle { None, Line, Bezel, RoundedRect };
    enum class KeyboardType {
        Default,
        ASCIICapable,
        NumbersAndPunctuation,
        URL,
        NumberPad,
        PhonePad,
        NamePhonePad,
        EmailAddress,
        DecimalPad
    };
    enum class ViewMode { Never, WhileEditing, UnlessEditing, Always };
    enum class ReturnKeyType { Default, Go, Search, Send, Next, Done };

    explicit TextField(QWidget* parent = nullptr);

    QString text() const;
    // Programmatic: no filter, no delegate, no editing-changed event.
    void setText(const QString& text);
    QString placeholder() const { return placeholder_; }
    void setPlaceholder(const QString& placeholder);
    void setFont(const QFont& font);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);
    Qt::Alignment textAlignment() const { return alignment_; }
    void setTextAlignment(Qt::Alignment alignment);
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle style);
    // Radius of the rounded border (a search field is a pill).
    void setBorderCornerRadius(qreal radius);
    void setBackgroundColor(const QColor& color);

    // The column or number rule of what the field holds; none by default.
    const TextLimit& textLimit() const { return limit_; }
    void setTextLimit(TextLimit limit) { limit_ = std::move(limit); }

    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);
    ViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(ViewMode mode);
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool clears) { clearsOnBeginEditing_ = clears; }
    // Views inside the field at its left and right edges (a search field's magnifier).
    void setLeftView(QWidget* view, ViewMode mode = ViewMode::Always);
    QWidget* leftView() const { return leftView_; }
    void setRightView(QWidget* view, ViewMode mode = ViewMode::Always);
    QWidget* rightView() const { return rightView_; }

    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
    TextFieldDelegate* delegate() const { return delegate_.get(); }

    bool isEditing() const { return editing_; }
    // Starts editing (asks the delegate); false when refused.
    bool becomeFirstResponder();
    // Ends editing (asks the delegate); false when refused.
    bool resignFirstResponder();

    // A user edit of `range` by `replacement`, as the keyboard makes it: filtered by the keyboard kind,
    // then offered to the delegate. Returns whether the text changed.
    bool replaceCharacters(TextRange range, const QString& replacement);
    // Typing at the cursor (replacing the selection).
    bool insertText(const QString& text);
    bool deleteBackward();
    // Presses the return key.
    void pressReturn();
    // Taps the clear button (whether or not it is shown).
    void clearText();

    // What the keyboard lets through when `replacement` replaces `range` of `current`.
    static QString filteredReplacement(KeyboardType type, const QString& current, TextRange range, const QString& replacement);

    QLineEdit* lineEdit() const { return edit_; }
    QWidget* clearButton() const { return clear_; }

Q_SIGNALS:
    void textChanged(const QString& text);
    // An edit lost characters to the text limit (what did not fit was not written).
    void textCut();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void userEdited(const QString& newText);
    bool applyEdit(TextRange range, const QString& replacement, bool filter);
    void layoutParts();
    void updateClearButton();
    void beginEditing();
    bool endEditing(bool force);

    QLineEdit* edit_;
    QWidget* clear_;
    QPointer<QWidget> leftView_;
    QPointer<QWidget> rightView_;
    ViewMode leftMode_ = ViewMode::Always;
    ViewMode rightMode_ = ViewMode::Always;
    QString committed_;
    QString placeholder_;
    QColor textColor_{Qt::black};
    Qt::Alignment alignment_ = Qt::AlignLeft;
    BorderStyle borderStyle_ = BorderStyle::None;
    qreal cornerRadius_ = 6;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    bool secure_ = false;
    ViewMode clearButtonMode_ = ViewMode::Never;
    bool clearsOnBeginEditing_ = false;
    bool editing_ = false;
    bool applying_ = false;
    bool focusedByPress_ = false;  // set between a press's focus and the press itself
    TextLimit limit_;
    Weak<TextFieldDelegate> delegate_;
};

}  // namespace kit
