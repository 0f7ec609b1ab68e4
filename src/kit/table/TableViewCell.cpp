/*
 * Lays out and paints one table row and switches its look between normal, selected and editing.
 * Setters that affect geometry store their value and run layoutSubviews(), as a resize does;
 * changes of selection go through updateSelectionLook(), and setTableContext() runs both. The cell
 * paints background, group outline and separator itself, while selection layer, content view and
 * decorations are child widgets drawn above that. The layout of the Default and Value1 styles
 * remembers what it changed on the labels, so that each pass starts from the screen's own settings
 * and not from its last result.
 */
#include "kit/table/TableViewCell.h"

#include "kit/controller/Theme.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableCellLayers.h"
#include "kit/table/ValueRowLayout.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocumentFragment>

namespace kit {

namespace {

constexpr int kCellPadding = 10;

// What a label shows, without the markup of a rich text.
QString shownText(const QLabel* label) {
    // Widths are measured on this text; with the tags left in, a rich title would count as far
    // wider than it is drawn.
    return label->textFormat() == Qt::RichText ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
}

// A row's label: a single line too long for it is drawn cut short with an ellipsis, as table rows do, while its
// text stays whole. Marked so that layout checks know it elides rather than cuts.
class CellLabel : public QLabel {
public:
    explicit CellLabel(QWidget* parent) : QLabel(parent) { setProperty("kit_elides", true); }

protected:
    void paintEvent(QPaintEvent* event) override {
        // Eliding works on one line of plain text only, so wrapped, rich and multi-line labels,
        // and those that fit, are left to QLabel.
        const QRect r = contentsRect();
        if (wordWrap() || textFormat() == Qt::RichText || text().contains(QLatin1Char('\n')) ||
            fontMetrics().horizontalAdvance(text()) <= r.width()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        p.drawText(r, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
    }
};

}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, QString reuseIdentifier, QWidget* parent)
    : QWidget(parent),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      content_(nullptr),
      text_(nullptr),
      detail_(nullptr),
      image_(nullptr) {
    // A widget that is not yet shown gets its resize event later, so this does not run
    // layoutSubviews() before the children exist.
    resize(320, kDefaultHeight);
    // Labels of a cell draw with WindowText wherever the cell is placed (the foreground role follows the
    // inherited background role).
    setBackgroundRole(QPalette::Window);
    // Siblings stack in the order they are created: the selection layer has to come before the
    // content view to lie under the labels, and the decorations come last to lie over both.
    selectionLayer_ = new TableCellSelectionLayer(this);
    selectionLayer_->hide();
    content_ = new QWidget(this);
    image_ = new QLabel(content_);
    image_->hide();
    text_ = new CellLabel(content_);
    detail_ = new CellLabel(content_);
    text_->setTextFormat(Qt::PlainText);
    detail_->setTextFormat(Qt::PlainText);
    // A cell's labels take no touches: a tap on a title that runs over a field placed in the row reaches the field.
    for (QLabel* label : {image_, static_cast<QLabel*>(text_), static_cast<QLabel*>(detail_)})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    decorations_ = new TableCellDecorations(this);

    switch (style_) {
        case TableViewCellStyle::Value1:
            text_->setFont(Theme::font(17, true));
            detail_->setFont(Theme::font(17));
            kit::setTextColor(detail_, Theme::value1Detail());
            detail_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case TableViewCellStyle::Value2:
            text_->setFont(Theme::font(12, true));
            kit::setTextColor(text_, Theme::value1Detail());
            text_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            detail_->setFont(Theme::font(15, true));
            break;
        case TableViewCellStyle::Subtitle:
            text_->setFont(Theme::font(17, true));
            detail_->setFont(Theme::font(13));
            kit::setTextColor(detail_, Theme::secondaryText());
            break;
        case TableViewCellStyle::Default:
            text_->setFont(Theme::font(17, true));
            break;
    }
    // A Value2 title already has its colour from the switch; in that style the detail takes the
    // normal text colour instead.
    if (style_ != TableViewCellStyle::Value2) kit::setTextColor(text_, Theme::text());
    if (style_ == TableViewCellStyle::Value2) kit::setTextColor(detail_, Theme::text());
    if (style_ == TableViewCellStyle::Default) detail_->hide();
    // During construction the call reaches this class's layout, not an override in a subclass;
    // that one first runs on a later change or resize.
    layoutSubviews();
}

TableViewCell::~TableViewCell() = default;

void TableViewCell::setMinimumTitlePixelSize(int size) {
    // A negative size counts as 0, which turns shrinking off.
    minimumTitlePixelSize_ = std::max(0, size);
    layoutSubviews();
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    accessoryType_ = type;
    layoutSubviews();
}

void TableViewCell::setAccessoryView(QWidget* view) {
    // Setting the same view again must stop here, or the view about to be kept would be scheduled
    // for deletion. Null removes the view, and the accessory type applies again.
    if (accessoryView_ == view) return;
    if (accessoryView_) accessoryView_->deleteLater();
    accessoryView_ = view;
    if (view) {
        view->setParent(this);
        // setParent() hides a widget, so it has to be shown again; the layout below hides it once
        // more if the row is editing or confirming a deletion.
        view->show();
    }
    layoutSubviews();
}

void TableViewCell::setBackgroundView(QWidget* view) {
    if (backgroundView_ == view) return;
    if (backgroundView_) backgroundView_->deleteLater();
    backgroundView_ = view;
    if (view) {
        view->setParent(this);
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        view->show();
        // Goes below the selection layer, so that a selection still covers it.
        view->lower();
    }
    layoutSubviews();
    // paintEvent() leaves out its own fill while there is a background view, so the cell itself
    // needs repainting too.
    update();
}

void TableViewCell::setSelectedBackgroundView(QWidget* view) {
    if (selectedBackgroundView_ == view) return;
    if (selectedBackgroundView_) selectedBackgroundView_->deleteLater();
    selectedBackgroundView_ = view;
    if (view) {
        // As a child of the selection layer it appears and disappears with it, with no visibility
        // code of its own.
        view->setParent(selectionLayer_);
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        view->show();
    }
    layoutSubviews();
}

void TableViewCell::setBackgroundColor(const QColor& color) {
    background_ = color;
    update();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
    selectionStyle_ = style;
    updateSelectionLook();
}

void TableViewCell::setSelected(bool selected, bool) {
    if (selected_ == selected) return;
    selected_ = selected;
    updateSelectionLook();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    updateSelectionLook();
}

void TableViewCell::setTableContext(const TableContext& context) {
    if (context == context_) return;
    context_ = context;
    layoutSubviews();
    // Whether the selection shows depends on the editing state as well, so a new context can
    // change it with selected_ untouched.
    updateSelectionLook();
    update();
}

void TableViewCell::prepareForReuse() {
    // Going through the setters also gives whitened labels their own palettes back. Text, image
    // and accessory keep the last row's values until they are set again.
    setSelected(false);
    setHighlighted(false);
}

void TableViewCell::updateSelectionLook() {
    const bool multi = context_.editing && context_.editingControl == TableViewCellEditingStyle::InsertAndDelete;
    // With the InsertAndDelete control only selected_ counts: a highlight shows nothing, and a
    // selected row shows even with selection style None.
    const bool shown = multi ? selected_ : (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    selectionLayer_->setVisible(shown);
    // Labels turn white over the selection colour, and back.
    const bool white = shown && !multi;
    if (white) {
        // Saved only on the first whitening: a highlighted row that then becomes selected comes
        // through here again, and saving then would record white as the labels' own colour.
        if (!whitened_) {
            textPalette_ = text_->palette();
            detailPalette_ = detail_->palette();
            whitened_ = true;
        }
        kit::setTextColor(text_, Qt::white);
        kit::setTextColor(detail_, Qt::white);
    } else if (whitened_) {
        text_->setPalette(textPalette_);
        detail_->setPalette(detailPalette_);
        whitened_ = false;
    }
    decorations_->update();
}

int TableViewCell::accessoryWidth() const {
    // The first match wins: delete button, editing, custom view, accessory type. The button's 16
    // extra pixels are its 8 pixel margin at the row's edge and as much towards the content.
    if (context_.deleteConfirmation) return deleteConfirmationRect().width() + 16;
    if (context_.editing) return 0;
    if (accessoryView_) return accessoryView_->width() + 2 * kCellPadding;
    switch (accessoryType_) {
        case TableViewCellAccessoryType::DisclosureIndicator:
            return 30;
        case TableViewCellAccessoryType::DetailDisclosureButton:
            return 44;
        case TableViewCellAccessoryType::Checkmark:
            return 34;
        case TableViewCellAccessoryType::None:
            return 0;
    }
    return 0;
}

QRect TableViewCell::accessoryRect() const {
    if (context_.editing || context_.deleteConfirmation) return {};
    const int w = accessoryWidth();
    if (w == 0) return {};
    // Covers the full row height, not just the symbol: a disclosure indicator in a 320 by 44 row
    // gives x 290, width 30, height 44.
    return QRect(width() - w, 0, w, height());
}

QRect TableViewCell::editingControlRect() const {
    if (!context_.editing || context_.editingControl == TableViewCellEditingStyle::None) return {};
    return QRect(0, 0, kEditingIndent, height());
}

QRect TableViewCell::deleteConfirmationRect() const {
    if (!context_.deleteConfirmation) return {};
    // A title 30 pixels wide would need 54 and gets the minimum of 64; one of 50 gets 74. In a 44
    // pixel row the button is 30 high and starts at y 7.
    const int w = std::max(64, QFontMetrics(Theme::font(14, true)).horizontalAdvance(context_.deleteTitle) + 24);
    const int h = std::min(30, height() - 8);
    return QRect(width() - w - 8, (height() - h) / 2, w, h);
}

void TableViewCell::resizeEvent(QResizeEvent*) { layoutSubviews(); }

void TableViewCell::layoutSubviews() {
    const int w = width(), h = height();
    // In a plain table the separator takes the bottom pixel, so a 44 pixel row has 43 for its
    // content; grouped rows use the full height.
    const bool separatorInside = !context_.grouped && context_.separator;
    const int indent = context_.editing && context_.editingControl != TableViewCellEditingStyle::None ? kEditingIndent : 0;
    // A 320 pixel row with a disclosure indicator leaves 290; while editing with a control it
    // leaves 320 - 38 = 282, as the accessory then takes nothing.
    const int cw = std::max(0, w - indent - accessoryWidth());
    const int ch = std::max(0, h - (separatorInside ? 1 : 0));
    content_->setGeometry(indent, 0, cw, ch);
    selectionLayer_->setGeometry(0, 0, w, ch);
    if (selectedBackgroundView_) selectedBackgroundView_->setGeometry(selectionLayer_->rect());
    if (backgroundView_) backgroundView_->setGeometry(0, 0, w, ch);
    decorations_->setGeometry(rect());
    // The order matters: decorations are raised above the content first, then the accessory view
    // above them.
    decorations_->raise();
    if (accessoryView_) {
        accessoryView_->setVisible(!context_.editing && !context_.deleteConfirmation);
        accessoryView_->move(w - accessoryView_->width() - kCellPadding, (h - accessoryView_->height()) / 2);
        accessoryView_->raise();
    }

    int x = kCellPadding;
    const QPixmap pixmap = image_->pixmap();
    if (!pixmap.isNull()) {
        // Neither side may exceed the content height: a 60 by 60 pixmap in 43 pixels is scaled to
        // 43 by 43, and the text then starts at 10 + 43 + 10 = 63.
        const QSize size = pixmap.size().boundedTo(QSize(ch, ch));
        image_->setGeometry(x, (ch - size.height()) / 2, size.width(), size.height());
        image_->setScaledContents(size != pixmap.size());
        image_->show();
        x += size.width() + kCellPadding;
    } else {
        image_->hide();
    }
    const int right = cw - kCellPadding;
    switch (style_) {
        case TableViewCellStyle::Subtitle: {
            // A line is as high as the fonts its text is drawn with: a letter taken from a fallback font can be
            // taller than the label's own font.
            // A label the screen made wrap is as high as its lines at the row's width.
            const int room = std::max(0, right - x);
            auto lineHeight = [room](const QLabel* l) {
                const QFontMetrics fm(l->font());
                const QRect box =
                    l->wordWrap() ? fm.boundingRect(QRect(0, 0, std::max(1, room), 100000),
                                                    int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), l->text())
                                  : fm.boundingRect(QRect(0, 0, 100000, 100000), int(Qt::AlignLeft | Qt::AlignTop), l->text());
                // An empty title still takes one line of its font, while an empty detail takes
                // none, which leaves the title centred alone.
                return std::max(fm.height(), box.height());
            };
            const int th = lineHeight(text_);
            const int dh = detail_->text().isEmpty() ? 0 : lineHeight(detail_);
            // Both lines are centred as one block: heights 20 and 16 in 43 pixels put the title at
            // y 3 and the detail at y 23.
            const int top = (ch - th - dh) / 2;
            text_->setGeometry(x, top, std::max(0, right - x), th);
            detail_->setGeometry(x, top + th, std::max(0, right - x), dh);
            break;
        }
        case TableViewCellStyle::Default:
        case TableViewCellStyle::Value1: {
            const int gap = 6;
            // The default style shows no value.
            const bool withValue = style_ == TableViewCellStyle::Value1;
            // A label the screen made wrap keeps wrapping; the layout wraps the others only while they need it.
            const bool titleWraps = text_->wordWrap() && !layoutWrapsText_;
            const bool valueWraps = withValue && detail_->wordWrap() && !layoutWrapsDetail_;
            const ValueRowText value = withValue ? ValueRowText{shownText(detail_), detail_->font(), valueWraps} : ValueRowText{};
            // Each layout starts from the screen's font; a font the screen set since is its new one.
            if (titleFont_ && text_->font() == shrunkTitleFont_) text_->setFont(*titleFont_);
            // Without going back to the saved font, a title once shrunk from 17 to 14 would start
            // the next pass at 14 and never grow again in a wider row.
            titleFont_.reset();
            ValueRowText title{shownText(text_), text_->font(), titleWraps};
            ValueRowWidths widths = valueRowWidths(title, value, right - x, gap, ch);
            // From 17 pixels with a minimum of 14 this tries 16, 15 and 14, and keeps 14 if none
            // shows whole. A font sized in points reports pixel size -1, so it is never shrunk.
            for (int size = title.font.pixelSize() - 1;
                 !widths.whole && minimumTitlePixelSize_ > 0 && size >= minimumTitlePixelSize_; --size) {
                title.font.setPixelSize(size);
                widths = valueRowWidths(title, value, right - x, gap, ch);
            }
            if (title.font != text_->font()) {
                // The screen's font has to be saved before setFont() replaces it on the label.
                titleFont_ = text_->font();
                shrunkTitleFont_ = title.font;
                text_->setFont(title.font);
            }
            // Set only when the layout itself turned wrapping on; the next pass then does not take
            // it for the screen's wish and can turn it off again.
            layoutWrapsText_ = widths.titleWraps && !titleWraps;
            text_->setWordWrap(widths.titleWraps);
            if (withValue) {
                layoutWrapsDetail_ = widths.valueWraps && !valueWraps;
                detail_->setWordWrap(widths.valueWraps);
                detail_->setGeometry(right - widths.value, 0, widths.value, ch);
            }
            // With x 10, right 280 and a value 80 wide, the value starts at 200 and the title gets
            // 280 - 80 - 6 - 10 = 184 pixels. Without a value there is no gap either.
            text_->setGeometry(x, 0, std::max(0, right - widths.value - (widths.value > 0 ? gap : 0) - x), ch);
            break;
        }
        case TableViewCellStyle::Value2: {
            // The title is a column of at most 91 pixels: from x 10 it ends at 101, and the detail
            // starts 6 further on, at 107.
            const int tw = std::min(91, std::max(0, right - x));
            text_->setGeometry(x, 0, tw, ch);
            detail_->setGeometry(x + tw + 6, 0, std::max(0, right - x - tw - 6), ch);
            break;
        }
    }
}

void TableViewCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool separatorShown = context_.separator && context_.separatorColor.alpha() > 0;
    if (context_.grouped) {
        p.setRenderHint(QPainter::Antialiasing);
        // The half pixel inset puts the one pixel outline on pixel centres, so antialiasing does
        // not smear it over two rows of pixels.
        const QPainterPath shape = TableCellLayers::groupShape(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), context_.position);
        if (!backgroundView_) p.fillPath(shape, background_);
        if (separatorShown) {
            p.setPen(QPen(Theme::groupedBorder(), 1));
            p.drawPath(shape);
            p.setRenderHint(QPainter::Antialiasing, false);
            // Rows of one section share edges: the row above draws the line between them.
            if (context_.position == GroupPosition::Middle || context_.position == GroupPosition::Bottom) {
                // Paints over the outline's top edge, from 1 to width - 2 so that the side borders
                // stay. Over a background view the pen is transparent and the edge is left alone.
                p.setPen(backgroundView_ ? Qt::transparent : background_);
                p.drawLine(1, 0, width() - 2, 0);
            }
            if (context_.position == GroupPosition::Top || context_.position == GroupPosition::Middle) {
                p.setPen(context_.separatorColor);
                p.drawLine(1, height() - 1, width() - 2, height() - 1);
            }
        }
        return;
    }
    // The selection layer is a child widget and is drawn after this, so the fill never hides it.
    if (!backgroundView_ && background_.alpha() > 0) p.fillRect(rect(), background_);
    if (separatorShown) {
        p.setPen(context_.separatorColor);
        p.drawLine(0, height() - 1, width(), height() - 1);
    }
}

}  // namespace kit
