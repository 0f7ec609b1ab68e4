#pragma once
// A search bar: a rounded search field with a magnifier, an optional "Cancelar" button and an optional
// scope bar under it, on a tinted background or a background image drawn at its own size from the left.
#include "kit/controller/WeakAnchor.h"
#include "kit/controls/TextField.h"

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace kit {

class Button;
class SearchBar;
class SegmentedControl;

class SearchBarDelegate : public WeakAnchor {
public:
    virtual bool searchBarShouldBeginEditing(SearchBar*) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar*) {}
    virtual bool searchBarShouldEndEditing(SearchBar*) { return true; }
    virtual void searchBarTextDidEndEditing(SearchBar*) {}
    virtual bool shouldChangeTextInRange(SearchBar*, TextRange, const QString&) { return true; }
    virtual void textDidChange(SearchBar*, const QString&) {}
    virtual void searchButtonClicked(SearchBar*) {}
    virtual void cancelButtonClicked(SearchBar*) {}
    virtual void selectedScopeButtonIndexDidChange(SearchBar*, int) {}
};

class SearchBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarHeight = 44;

    explicit SearchBar(QWidget* parent = nullptr);
    ~SearchBar() override;

    QString text() const;
    void setText(const QString& text);
    QString placeholder() const;
    void setPlaceholder(const QString& placeholder);
    bool showsCancelButton() const { return showsCancel_; }
    void setShowsCancelButton(bool shows, bool animated = false);
    QStringList scopeButtonTitles() const { return scopeTitles_; }
    void setScopeButtonTitles(const QStringList& titles);
    int selectedScopeButtonIndex() const;
    void setSelectedScopeButtonIndex(int index);
    bool showsScopeBar() const { return showsScope_; }
    void setShowsScopeBar(bool shows);
    QColor tintColor() const { return tint_; }
    void setTintColor(const QColor& color);
    // Drawn at its own size from the top-left corner, in place of the tinted background.
    QImage backgroundImage() const { return background_; }
    void setBackgroundImage(const QImage& image);
    void setKeyboardType(TextField::KeyboardType type);

    void setDelegate(SearchBarDelegate* delegate) { delegate_ = delegate; }

    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isEditing() const;

    // The search key / the cancel button, as the user presses them.
    void pressSearch();
    void pressCancel();

    TextField* searchField() const { return field_; }
    Button* cancelButton() const { return cancel_; }
    SegmentedControl* scopeBar() const { return scope_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class FieldDelegate;
    friend class FieldDelegate;
    void layoutParts();

    TextField* field_;
    Button* cancel_;
    SegmentedControl* scope_;
    std::unique_ptr<FieldDelegate> fieldDelegate_;
    QStringList scopeTitles_;
    bool showsCancel_ = false;
    bool showsScope_ = false;
    QColor tint_;
    QImage background_;
    Weak<SearchBarDelegate> delegate_;
};

}  // namespace kit
