/*
 * Builds and runs the frame common to the sales tables from a Layout: title boxes, heading bands,
 * the table and the tab buttons. A subclass supplies the row count and the content of each row;
 * this class turns that content into reusable cells. Column tags tie the two together, since a
 * text or red mark appears in the label whose tag it was stored under. Tab presses and the pinch
 * go out through a weakly held delegate, and do nothing once it is gone.
 */
#include "app/sales/SalesTableView.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/TableUtils.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZImages.h"
#include "app/config/Edition.h"
#include "app/dashboardbase/DashboardTabs.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Button.h"
#include "kit/controls/ImageView.h"
#include "kit/controls/Label.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/gesture/PinchGestureRecognizer.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QEvent>
#include <QLinearGradient>

namespace {

// A flat, rounded patch of the title colour holding a title label.
kit::Label* titleBox(QWidget* root, const QRect& frame, const QString& text) {
    auto* box = new QWidget(root);
    // Just x and width are taken from the frame; the top (10) and height (50) are fixed, which
    // keeps the title boxes in one line.
    box->setGeometry(frame.x(), 10, frame.width(), 50);
    auto* style = kit::LayerStyle::of(box);
    style->setBackgroundColor(ZColorSelector::colorForTitles());
    style->setCornerRadius(5);
    auto* label = new kit::Label(box);
    label->setGeometry(0, 0, frame.width(), 50);
    TableUtils::tituloTab(label, kAppType);
    label->setText(text);
    return label;
}

// "B_Actividades_JOQ.png" becomes "B_Actividades_Upon_JOQ.png". A name without "_JOQ" comes back
// unchanged, so that tab would look the same when pressed.
QString highlighted(const QString& image) {
    QString out = image;
    return out.replace(QStringLiteral("_JOQ"), QStringLiteral("_Upon_JOQ"));
}

}  // namespace

// The layout is read later, when the view loads and cells are made, so it must be complete when
// passed in.
SalesTableView::SalesTableView(Layout layout, QObject* parent) : kit::ViewController(parent), layout_(std::move(layout)) {}

SalesTableView::~SalesTableView() = default;

// For the monthly tabs, (1001 - 835) / 2 gives 83. A view narrower than the row gives a negative
// start: width 800 gives -17.
int SalesTableView::tabsOrigin(int width, int total) { return (width - total) / 2; }

void SalesTableView::setMonthlyTabs(Layout& layout) {
    layout.tabsY = 640;
    layout.tabsTotal = 835;
    // Offsets count from the centred origin: with x0 at 83 the second tab starts at 83 + 212 =
    // 295. The tag identifies the button later, so tags must differ within a layout.
    layout.tabs = {{0, 202, 50, 0, QStringLiteral("B_Informacion_General_JOQ.png")},
                   {212, 143, 51, 2, QStringLiteral("B_Actividades_JOQ.png")},
                   {365, 160, 51, 3, QStringLiteral("B_Acuerdos_Especiales_JOQ.png")},
                   {535, 160, 51, 5, QStringLiteral("B_Informacion_Idb_JOQ.png")},
                   {705, 160, 51, 6, QStringLiteral("B_Informacion_Venta_Mensual_JOQ.png")}};
}

void SalesTableView::loadView() {
    auto* root = new QWidget();
    root->resize(1001, 700);
    kit::LayerStyle::of(root)->setBackgroundColor(kit::Color::clear());
    // A pinch reports every step of the gesture: the dashboard takes the first close request only.
    kit::addGestureRecognizer(root,
                              new kit::PinchGestureRecognizer([this](kit::PinchGestureRecognizer*) { closeModal(); }, root));

    tituloActual_ = titleBox(root, layout_.periodBox, QString());
    if (!layout_.segmentBox.isEmpty()) {
        auto* segment = titleBox(root, layout_.segmentBox, layout_.segmentTitle);
        // Moves the label 5 to the right inside its box; the other two titles keep the position
        // from titleBox.
        segment->setGeometry(5, 0, layout_.segmentBox.width(), 50);
    }
    tituloAA_ = titleBox(root, layout_.yearBox, QString());

    for (const Band& b : layout_.bands) {
        auto* band = new QWidget(root);
        band->setGeometry(b.frame);
        // Runs in the band's own coordinates, from white at its top to grey at its foot, so a band
        // of any height gets the full gradient.
        QLinearGradient gradient(0, 0, 0, b.frame.height());
        gradient.setColorAt(0, Qt::white);
        gradient.setColorAt(1, QColor(169, 169, 169));
        kit::LayerStyle::of(band)->setBackground(QBrush(gradient));
        kit::LayerStyle::of(band)->setCornerRadius(5);
        for (const Heading& h : b.headings) {
            // Headings are children of the band, so their x counts from the band's left edge and
            // not from the view's.
            TableUtils::recuadro(QRect(h.x, 0, h.width, 30), band);
            auto* label = new kit::Label(band);
            label->setGeometry(h.x, 0, h.width, 30);
            TableUtils::subtituloTab(label);
            label->setNumberOfLines(2);
            label->setText(h.text);
        }
    }

    // At 481 high with rows of 44, just under eleven rows are visible before scrolling.
    table_ = new kit::TableView(QRect(4, 91, 993, 481), kit::TableViewStyle::Plain, root);
    table_->setDataSource(this);
    table_->setDelegate(this);

    for (const Tab& t : layout_.tabs) {
        auto* button = new kit::Button(kit::Button::Type::Custom, root);
        // placeTabs, tabButton and llamarAlDelegado all know the button by this tag. It has no
        // geometry until placeTabs runs below.
        button->setTag(t.tag);
        button->setImage(ZImages::named(t.image));
        button->setImage(ZImages::named(highlighted(t.image)), kit::ControlState::Highlighted);
        button->addTarget([this, button](kit::Control*) { tabPressed(button); }, kit::ControlEvent::TouchUpInside, this);
    }
    placeTabs(root);
    // Tabs are placed once by hand above; from here on each resize of the root places them again.
    root->installEventFilter(this);
    setView(root);
}

// The root is passed in because loadView calls this before setView. Direct children are searched,
// so buttons nested deeper in the view are not moved.
void SalesTableView::placeTabs(QWidget* root) {
    // Centred in the view, whatever width the dashboard gives it.
    const int x0 = tabsOrigin(root->width(), layout_.tabsTotal);
    const auto buttons = root->findChildren<kit::Button*>(Qt::FindDirectChildrenOnly);
    for (const Tab& t : layout_.tabs)
        for (kit::Button* b : buttons)
            if (b->tag() == t.tag) b->setGeometry(x0 + t.offset, layout_.tabsY, t.width, t.height);
}

bool SalesTableView::eventFilter(QObject* watched, QEvent* event) {
    // Moving the buttons does not resize the root, so this causes no further resize event. The
    // event then goes on to the base class and is not swallowed.
    if (auto* root = qobject_cast<QWidget*>(watched); root && event->type() == QEvent::Resize) placeTabs(root);
    return kit::ViewController::eventFilter(watched, event);
}

kit::TableView* SalesTableView::tableInfVentas() {
    loadViewIfNeeded();
    return table_;
}

kit::Label* SalesTableView::tituloActual() {
    loadViewIfNeeded();
    return tituloActual_;
}

kit::Label* SalesTableView::tituloAA() {
    loadViewIfNeeded();
    return tituloAA_;
}

// Goes through the accessors, which load the view first, so a period can be set before the table
// has been shown.
void SalesTableView::setPeriod(const SalesTitle::Period& period) {
    tituloActual()->setText(period.actual);
    tituloAA()->setText(period.aa);
}

// Gives null when the layout has no tab with this tag, so the caller has to check.
kit::Button* SalesTableView::tabButton(int tag) {
    loadViewIfNeeded();
    for (auto* b : view()->findChildren<kit::Button*>(Qt::FindDirectChildrenOnly))
        if (b->tag() == tag) return b;
    return nullptr;
}

void SalesTableView::tabPressed(kit::Button* button) { llamarAlDelegado(button->tag()); }

// The tag alone decides where to go; DashboardTabs::leave maps it to a call on the delegate.
void SalesTableView::llamarAlDelegado(int tag) {
    SalesTableViewDelegate* d = delegate_.get();
    if (d) DashboardTabs::leave(*d, tag);
}

void SalesTableView::closeModal() {
    if (auto* d = delegate_.get()) d->closeModal();
}

int SalesTableView::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(rowCount()); }

int SalesTableView::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return kRowHeight; }

kit::TableViewCell* SalesTableView::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // A reused cell still carries its labels from an earlier row. Geometry and borders are
    // therefore made once, in the branch below, while whatever depends on the row is set again on
    // each call.
    auto* cell = table->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, kCellIdentifier);
        auto* selected = new QWidget();
        kit::LayerStyle::of(selected)->setBackgroundColor(Qt::white);
        cell->setSelectedBackgroundView(selected);
        for (const Column& c : layout_.columns) {
            auto* label = new kit::Label(cell->contentView());
            label->setGeometry(c.x, 0, c.width, kRowHeight);
            // The tag is what the fill loop below looks the label up by.
            kit::setTag(label, c.tag);
            TableUtils::recuadro(QRect(c.boxX, 0, c.boxWidth, 45), cell);
        }
    }
    const SalesCellRow row = cellRow(static_cast<std::size_t>(indexPath.row));
    // Built anew for each row, since a reused cell may have held a product row before and a
    // subtotal now, and the two use different background patches.
    auto* background = new QWidget();
    for (const QRect& frame : layout_.backgrounds) {
        auto* b = row.subtotal ? new CustomCellBackground(frame, 3, background) : new CustomCellBackground(frame, background);
        Q_UNUSED(b);
    }
    cell->setBackgroundView(background);
    // The first column of the layout has a style of its own on product rows. The 0 for an empty
    // layout is not used, as the loop below then does not run.
    const int firstTag = layout_.columns.empty() ? 0 : layout_.columns.front().tag;
    for (const Column& c : layout_.columns) {
        auto* label = qobject_cast<kit::Label*>(kit::viewWithTag(cell->contentView(), c.tag));
        if (!label) continue;
        if (row.subtotal)
            TableUtils::labelsTabEmph(label);
        else if (c.tag == firstTag)
            TableUtils::labelsTab(label);
        else
            TableUtils::labelsTabForData(label);
        // A tag with no text gives an empty string, which also clears what a reused label showed
        // before.
        label->setText(row.texts.value(c.tag));
        // Comes after the style and the text, because the fit works from the label's current font
        // and content.
        TableUtils::fitInColumn(label, QRect(c.x, 0, c.width, kRowHeight), QRect(c.boxX, 0, c.boxWidth, 45), label->font());
        // The colour is set last, so the style calls above cannot replace it. Subtotals have a red
        // of their own.
        if (row.red.contains(c.tag))
            label->setTextColor(row.subtotal ? ZColorSelector::negativeFigureOnTotal() : ZColorSelector::negativeFigure());
    }
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return cell;
}
