#pragma once
// A scrolling multi-line text, editable or read-only, with the delegate of a text field: each user change
// can be refused (shouldChangeTextInRange), and begin/end editing and every change are reported.
#include "kit/controller/WeakAnchor.h"
#include "kit/controls/TextField.h"

#include <QWidget>

class QPlainTextEdit;

namespace kit {

class TextView;

class TextViewDelegate : public WeakAnchor {
public:
    virtual bool textViewShouldBeginEditing(TextView*) { return true; }
    virtual void textViewDidBeginEditing(TextView*) {}
    virtual bool textViewShouldEndEditing(TextView*) { return true; }
    virtual void textViewDidEndEditing(TextView*) {}
    virtual bool shouldChangeTextInRange(TextView*, TextRange, const QString&) { return true; }
    virtual void textViewDidChange(TextView*) {}
};

class TextView : public QWidget {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);

    QString text() const { return committed_; }
    void setText(const QString& text);
    void setFont(const QFont& font);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);
    Qt::Alignment textAlignment() const { return alignment_; }
    void setTextAlignment(Qt::Alignment alignment);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    const TextLimit& textLimit() const { return limit_; }
    void setTextLimit(TextLimit limit) { limit_ = std::move(limit); }
    TextField::KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(TextField::KeyboardType type) { keyboardType_ = type; }
    void setBackgroundColor(const QColor& color);

    void setDelegate(TextViewDelegate* delegate) { delegate_ = delegate; }

    bool isEditing() const { return editing_; }
    bool becomeFirstResponder();
    bool resignFirstResponder();
    // A user edit, as typing makes it (filtered by the keyboard kind, offered to the delegate); a view that is not
    // editable takes none.
    bool replaceCharacters(TextRange range, const QString& replacement);

    QPlainTextEdit* editor() const { return edit_; }

Q_SIGNALS:
    void textChanged(const QString& text);
    // The user left the view (editing ended).
    void editingEnded();
    // An edit lost characters to the text limit (what did not fit was not written).
    void textCut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void userEdited();
    bool applyEdit(TextRange range, const QString& replacement, bool filter);
    void setEditorText(const QString& text, int cursor);
    void beginEditing();
    bool endEditing();

    QPlainTextEdit* edit_;
    QString committed_;
    QColor textColor_{Qt::black};
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool editable_ = true;
    bool scrollEnabled_ = true;
    bool editing_ = false;
    bool applying_ = false;
    TextField::KeyboardType keyboardType_ = TextField::KeyboardType::Default;
    TextLimit limit_;
    Weak<TextViewDelegate> delegate_;
};

}  // namespace kit
