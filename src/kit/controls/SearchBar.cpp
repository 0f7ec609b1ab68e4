/*
 * Builds the bar from three child widgets (a text field, a cancel button and a segmented control)
 * and turns what happens in them into calls on one SearchBarDelegate. Field questions pass through
 * FieldDelegate, text changes through a signal, and button and scope presses through control
 * events. The delegate is looked up at each event, so it may be set late or be absent. Setters
 * that affect the arrangement end in layoutParts(), which also runs on resize, and paintEvent()
 * draws the background and the cancel button's bezel from that geometry.
 */
#include "kit/controls/SearchBar.h"

#include "kit/controller/TapObserver.h"
#include "kit/controls/Button.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Fonts.h"
#include "kit/drawing/Painter.h"

#include <QPainter>

namespace kit {

namespace {
// The magnifier inside the search field.
class SearchBarMagnifier : public QWidget {
public:
    explicit SearchBarMagnifier(QWidget* parent = nullptr) : QWidget(parent) {
        // Clicks on the icon fall through to the widget beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(16, 16);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Color::white(0.45), 2));
        p.drawEllipse(QRectF(2, 2, 8.5, 8.5));
        p.setPen(QPen(Color::white(0.45), 2.5, Qt::SolidLine, Qt::RoundCap));
        // The ring's outer edge crosses the diagonal at about (10, 10), where the handle starts.
        // The round cap reaches back 1.25 to join the two, and at the far end stays within the 16
        // by 16 widget.
        p.drawLine(QPointF(10, 10), QPointF(14, 14));
    }
};
}  // namespace

// Passes the field's questions on as the search bar's.
class SearchBar::FieldDelegate : public TextFieldDelegate {
public:
    explicit FieldDelegate(SearchBar* owner) : owner_(owner) {}
    bool textFieldShouldBeginEditing(TextField*) override {
        auto* d = owner_->delegate_.get();
        return !d || d->searchBarShouldBeginEditing(owner_);
    }
    void textFieldDidBeginEditing(TextField*) override {
        if (auto* d = owner_->delegate_.get()) d->searchBarTextDidBeginEditing(owner_);
    }
    bool textFieldShouldEndEditing(TextField*) override {
        auto* d = owner_->delegate_.get();
        return !d || d->searchBarShouldEndEditing(owner_);
    }
    void textFieldDidEndEditing(TextField*) override {
        if (auto* d = owner_->delegate_.get()) d->searchBarTextDidEndEditing(owner_);
    }
    bool shouldChangeCharactersInRange(TextField*, TextRange range, const QString& replacement) override {
        auto* d = owner_->delegate_.get();
        return !d || d->shouldChangeTextInRange(owner_, range, replacement);
    }
    bool textFieldShouldReturn(TextField*) override {
        // The return key becomes a search press and the field is always told false. Ending the
        // editing is left to the search bar's delegate.
        owner_->pressSearch();
        return false;
    }

private:
    SearchBar* owner_;
};

SearchBar::SearchBar(QWidget* parent)
    : QWidget(parent),
      field_(new TextField(this)),
      cancel_(new Button(Button::Type::Custom, this)),
      scope_(new SegmentedControl({}, this)),
      fieldDelegate_(std::make_unique<FieldDelegate>(this)) {
    field_->setBorderStyle(TextField::BorderStyle::RoundedRect);
    field_->setBorderCornerRadius(14);
    field_->setFont(Fonts::system(14));
    // As a search bar does, the clear button stands beside any text, edited or searched and left.
    field_->setClearButtonMode(TextField::ViewMode::Always);
    field_->setLeftView(new SearchBarMagnifier(), TextField::ViewMode::Always);
    field_->setReturnKeyType(TextField::ReturnKeyType::Search);
    field_->setTextLimit(TextLimit::criterion());
    field_->setDelegate(fieldDelegate_.get());
    // This also reports changes made through setText() if the field emits textChanged for them,
    // since nothing here tells typing from code.
    connect(field_, &TextField::textChanged, this, [this](const QString& t) {
        if (auto* d = delegate_.get()) d->textDidChange(this, t);
    });

    cancel_->setTitle(QStringLiteral("Cancelar"));
    cancel_->setTitleFont(Fonts::bold(12));
    cancel_->setTitleColor(Qt::white);
    cancel_->setTitleShadowColor(QColor(0, 0, 0, 110));
    cancel_->addTarget(this, &SearchBar::pressCancel, ControlEvent::TouchUpInside);
    cancel_->hide();

    scope_->setSegmentedControlStyle(SegmentedControl::Style::Bar);
    scope_->addTarget(
        [this](Control*) {
            if (auto* d = delegate_.get()) d->selectedScopeButtonIndexDidChange(this, scope_->selectedSegmentIndex());
        },
        ControlEvent::ValueChanged, this);
    scope_->hide();
    resize(320, kBarHeight);
}

// The field is a child widget, deleted by the QWidget base after this class's members,
// fieldDelegate_ among them, are gone. Detaching it first leaves it no pointer to a destroyed
// delegate.
SearchBar::~SearchBar() { field_->setDelegate(nullptr); }

QString SearchBar::text() const { return field_->text(); }
void SearchBar::setText(const QString& text) { field_->setText(text); }
QString SearchBar::placeholder() const { return field_->placeholder(); }
void SearchBar::setPlaceholder(const QString& placeholder) { field_->setPlaceholder(placeholder); }
void SearchBar::setKeyboardType(TextField::KeyboardType type) { field_->setKeyboardType(type); }

// The second argument is ignored, so the button appears or goes at once and the field takes up the
// new width in the same call.
void SearchBar::setShowsCancelButton(bool shows, bool) {
    showsCancel_ = shows;
    layoutParts();
}

void SearchBar::setScopeButtonTitles(const QStringList& titles) {
    scopeTitles_ = titles;
    // Rebuilding drops the old selection, so the first scope is chosen again. An empty list leaves
    // nothing selected and layoutParts() then hides the scope row, even if the scope bar is
    // switched on.
    scope_->removeAllSegments();
    for (int i = 0; i < titles.size(); ++i) scope_->insertSegmentWithTitle(titles[i], i);
    if (!titles.isEmpty()) scope_->setSelectedSegmentIndex(0);
    layoutParts();
}

// Reports 0 rather than a negative index when no scope is selected, so 0 can also mean that there
// are no scopes.
int SearchBar::selectedScopeButtonIndex() const { return std::max(0, scope_->selectedSegmentIndex()); }

// Setting the index from code sends no ValueChanged, so the delegate hears only of the user's
// choices.
void SearchBar::setSelectedScopeButtonIndex(int index) { scope_->setSelectedSegmentIndex(index); }

void SearchBar::setShowsScopeBar(bool shows) {
    showsScope_ = shows;
    layoutParts();
}

void SearchBar::setTintColor(const QColor& color) {
    // An invalid colour brings back the default tints that paintEvent() chooses.
    tint_ = color;
    scope_->setTintColor(color);
    update();
}

void SearchBar::setBackgroundImage(const QImage& image) {
    background_ = image;
    update();
}

bool SearchBar::becomeFirstResponder() { return field_->becomeFirstResponder(); }
bool SearchBar::resignFirstResponder() { return field_->resignFirstResponder(); }
bool SearchBar::isEditing() const { return field_->isEditing(); }

void SearchBar::pressSearch() {
    if (auto* d = delegate_.get()) {
        // The scope object lives until the end of the block, so it spans the delegate's whole
        // call. typeid(*d) gives the delegate's dynamic class, which is why it is taken inside the
        // null check.
        const TapScope tap([&] { return Tap{this, &typeid(*d), QStringLiteral("Buscar")}; });
        d->searchButtonClicked(this);
    }
}

void SearchBar::pressCancel() {
    // Only the delegate is told: the text, the editing state and the button itself stay as they
    // are.
    if (auto* d = delegate_.get()) {
        const TapScope tap([&] { return Tap{this, &typeid(*d), QStringLiteral("Cancelar")}; });
        d->cancelButtonClicked(this);
    }
}

QSize SearchBar::sizeHint() const { return QSize(320, showsScope_ && !scopeTitles_.isEmpty() ? 2 * kBarHeight : kBarHeight); }

// Works from the right edge inwards. At width 320 the margin is 6, so the cancel button takes x
// 242 to 314 and the field gets 230 from x 6; without the button the field gets 308. The scope row
// sits at y 51, below the first 44. The bar's own height isn't changed here; sizeHint() reports 88
// when both rows are wanted.
void SearchBar::layoutParts() {
    const int margin = width() > 320 ? 12 : 6;
    int right = width() - margin;
    cancel_->setVisible(showsCancel_);
    if (showsCancel_) {
        const int w = 72;
        cancel_->setGeometry(right - w, (kBarHeight - 30) / 2, w, 30);
        right -= w + 6;
    }
    field_->setGeometry(margin, (kBarHeight - 30) / 2, right - margin, 30);
    const bool scope = showsScope_ && !scopeTitles_.isEmpty();
    scope_->setVisible(scope);
    if (scope) scope_->setGeometry(margin, kBarHeight + (kBarHeight - 30) / 2, width() - 2 * margin, 30);
    // The bezel is painted by the bar, not by the button, so it has to be redrawn whenever the
    // button moves, appears or goes.
    update();
}

void SearchBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
}

void SearchBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!background_.isNull()) {
        p.drawImage(QPointF(0, 0), background_);
    } else {
        const QColor tint = tint_.isValid() ? tint_ : Color::rgb255(182, 192, 205);
        Painter::drawLinearGradient(p, QRectF(rect()), tint.lighter(112), tint.darker(108));
        Painter::draw1PxStroke(p, QPointF(0, height() - 1), QPointF(width() - 1, height() - 1), tint.darker(150));
    }
    // Children paint above their parent, so this bezel lies under the button's title. It's drawn
    // over a background image too.
    if (showsCancel_) {
        // The cancel button's bezel.
        const QRectF r = QRectF(cancel_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor tint = tint_.isValid() ? tint_ : Color::rgb255(120, 138, 165);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath path = Painter::roundedRect(r, 5);
        p.fillPath(path, Painter::linearGradient({tint.lighter(115), tint.darker(115)}, {}, r.topLeft(), r.bottomLeft()));
        p.setPen(QPen(tint.darker(160), 1));
        p.drawPath(path);
    }
}

}  // namespace kit
