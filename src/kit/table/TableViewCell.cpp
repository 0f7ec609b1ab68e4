#include "kit/table/TableViewCell.h"

#include "kit/controller/Theme.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kit {

namespace {

constexpr int kPad = 10;
constexpr qreal kGroupRadius = 8;

QPainterPath groupShape(const QRectF& r, TableViewCell::GroupPosition pos) {
    using P = TableViewCell::GroupPosition;
    const bool roundTop = pos == P::Top || pos == P::Single;
    const bool roundBottom = pos == P::Bottom || pos == P::Single;
    const qreal k = kGroupRadius;
    QPainterPath path;
    path.moveTo(r.left(), r.top() + (roundTop ? k : 0));
    if (roundTop) path.quadTo(r.left(), r.top(), r.left() + k, r.top());
    path.lineTo(r.right() - (roundTop ? k : 0), r.top());
    if (roundTop) path.quadTo(r.right(), r.top(), r.right(), r.top() + k);
    path.lineTo(r.right(), r.bottom() - (roundBottom ? k : 0));
    if (roundBottom) path.quadTo(r.right(), r.bottom(), r.right() - k, r.bottom());
    path.lineTo(r.left() + (roundBottom ? k : 0), r.bottom());
    if (roundBottom) path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - k);
    path.closeSubpath();
    return path;
}

void setLabelColor(QLabel* label, const QColor& color) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

}  // namespace

// Paints the default selected background (or holds the custom one) between background and content.
class TableCellSelectionLayer : public QWidget {
public:
    explicit TableCellSelectionLayer(TableViewCell* cell) : QWidget(cell), cell_(cell) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (cell_->selectedBackgroundView()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& ctx = cell_->tableContext();
        QPainterPath path;
        if (ctx.grouped)
            path = groupShape(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), ctx.position);
        else
            path.addRect(QRectF(rect()));
        if (ctx.editing && ctx.editingControl == TableViewCellEditingStyle::InsertAndDelete) {
            p.fillPath(path, QColor(226, 236, 250));
            return;
        }
        if (cell_->selectionStyle() == TableViewCellSelectionStyle::Gray) {
            p.fillPath(path, Theme::selectionGray());
            return;
        }
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, Theme::selectionBlueTop());
        g.setColorAt(1, Theme::selectionBlueBottom());
        p.fillPath(path, g);
    }

private:
    TableViewCell* cell_;
};

// Accessories, editing controls and the delete button, drawn over the content.
class TableCellDecorations : public QWidget {
public:
    explicit TableCellDecorations(TableViewCell* cell) : QWidget(cell), cell_(cell) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& ctx = cell_->tableContext();
        const bool lit = cell_->selectionLayer_->isVisible() && !(ctx.editing && ctx.editingControl ==
                                                                                    TableViewCellEditingStyle::InsertAndDelete);
        paintEditingControl(p, ctx);
        if (ctx.deleteConfirmation) {
            const QRect r = cell_->deleteConfirmationRect();
            QPainterPath path;
            path.addRoundedRect(QRectF(r), 5, 5);
            p.fillPath(path, Theme::destructive());
            p.setPen(Qt::white);
            p.setFont(Theme::font(14, true));
            p.drawText(r, Qt::AlignCenter, ctx.deleteTitle);
            return;
        }
        if (ctx.editing || cell_->accessoryView()) return;
        const QRect r = cell_->accessoryRect();
        if (r.isEmpty()) return;
        const QPointF c = QRectF(r).center();
        switch (cell_->accessoryType()) {
            case TableViewCellAccessoryType::DisclosureIndicator: {
                p.setPen(QPen(lit ? Qt::white : QColor(128, 128, 128), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.drawPolyline(QPolygonF{c + QPointF(-3, -6), c + QPointF(3, 0), c + QPointF(-3, 6)});
                break;
            }
            case TableViewCellAccessoryType::DetailDisclosureButton: {
                const QRectF circle(c.x() - 14, c.y() - 14, 28, 28);
                p.setPen(QPen(Qt::white, 2));
                QLinearGradient g(circle.topLeft(), circle.bottomLeft());
                g.setColorAt(0, QColor(64, 150, 245));
                g.setColorAt(1, QColor(16, 92, 214));
                p.setBrush(g);
                p.drawEllipse(circle.adjusted(1, 1, -1, -1));
                p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.drawPolyline(QPolygonF{c + QPointF(-2, -5), c + QPointF(3, 0), c + QPointF(-2, 5)});
                break;
            }
            case TableViewCellAccessoryType::Checkmark: {
                p.setPen(QPen(lit ? Qt::white : QColor(50, 79, 133), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.drawPolyline(QPolygonF{c + QPointF(-7, 0), c + QPointF(-2, 6), c + QPointF(7, -7)});
                break;
            }
            case TableViewCellAccessoryType::None:
                break;
        }
    }

private:
    void paintEditingControl(QPainter& p, const TableViewCell::TableContext& ctx) {
        const QRect r = cell_->editingControlRect();
        if (r.isEmpty()) return;
        const QPointF c = QRectF(r).center();
        const QRectF circle(c.x() - 11, c.y() - 11, 22, 22);
        switch (ctx.editingControl) {
            case TableViewCellEditingStyle::Delete:
                p.setPen(QPen(Qt::white, 2));
                p.setBrush(Theme::destructive());
                p.drawEllipse(circle);
                p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
                if (ctx.deleteConfirmation)
                    p.drawLine(c + QPointF(0, -5), c + QPointF(0, 5));
                else
                    p.drawLine(c + QPointF(-5, 0), c + QPointF(5, 0));
                break;
            case TableViewCellEditingStyle::Insert:
                p.setPen(QPen(Qt::white, 2));
                p.setBrush(QColor(52, 170, 70));
                p.drawEllipse(circle);
                p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(c + QPointF(-5, 0), c + QPointF(5, 0));
                p.drawLine(c + QPointF(0, -5), c + QPointF(0, 5));
                break;
            case TableViewCellEditingStyle::InsertAndDelete:
                if (cell_->isSelected()) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(Theme::tint());
                    p.drawEllipse(circle);
                    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                    p.drawPolyline(QPolygonF{c + QPointF(-5, 0), c + QPointF(-1, 4), c + QPointF(5, -4)});
                } else {
                    p.setPen(QPen(QColor(190, 190, 195), 1.5));
                    p.setBrush(Qt::NoBrush);
                    p.drawEllipse(circle);
                }
                break;
            case TableViewCellEditingStyle::None:
                break;
        }
    }

    TableViewCell* cell_;
};

TableViewCell::TableViewCell(TableViewCellStyle style, QString reuseIdentifier, QWidget* parent)
    : QWidget(parent),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      content_(nullptr),
      text_(nullptr),
      detail_(nullptr),
      image_(nullptr) {
    resize(320, kDefaultHeight);
    // Labels of a cell draw with WindowText wherever the cell is placed (the foreground role follows the
    // inherited background role).
    setBackgroundRole(QPalette::Window);
    selectionLayer_ = new TableCellSelectionLayer(this);
    selectionLayer_->hide();
    content_ = new QWidget(this);
    image_ = new QLabel(content_);
    image_->hide();
    text_ = new QLabel(content_);
    detail_ = new QLabel(content_);
    text_->setTextFormat(Qt::PlainText);
    detail_->setTextFormat(Qt::PlainText);
    decorations_ = new TableCellDecorations(this);

    switch (style_) {
        case TableViewCellStyle::Value1:
            text_->setFont(Theme::font(17, true));
            detail_->setFont(Theme::font(17));
            setLabelColor(detail_, Theme::value1Detail());
            detail_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case TableViewCellStyle::Value2:
            text_->setFont(Theme::font(12, true));
            setLabelColor(text_, Theme::value1Detail());
            text_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            detail_->setFont(Theme::font(15, true));
            break;
        case TableViewCellStyle::Subtitle:
            text_->setFont(Theme::font(17, true));
            detail_->setFont(Theme::font(13));
            setLabelColor(detail_, Theme::secondaryText());
            break;
        case TableViewCellStyle::Default:
            text_->setFont(Theme::font(17, true));
            break;
    }
    if (style_ != TableViewCellStyle::Value2) setLabelColor(text_, Theme::text());
    if (style_ == TableViewCellStyle::Value2) setLabelColor(detail_, Theme::text());
    if (style_ == TableViewCellStyle::Default) detail_->hide();
    layoutSubviews();
}

TableViewCell::~TableViewCell() = default;

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    accessoryType_ = type;
    layoutSubviews();
}

void TableViewCell::setAccessoryView(QWidget* view) {
    if (accessoryView_ == view) return;
    if (accessoryView_) accessoryView_->deleteLater();
    accessoryView_ = view;
    if (view) {
        view->setParent(this);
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
        view->lower();
    }
    layoutSubviews();
    update();
}

void TableViewCell::setSelectedBackgroundView(QWidget* view) {
    if (selectedBackgroundView_ == view) return;
    if (selectedBackgroundView_) selectedBackgroundView_->deleteLater();
    selectedBackgroundView_ = view;
    if (view) {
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
    updateSelectionLook();
    update();
}

void TableViewCell::prepareForReuse() {
    setSelected(false);
    setHighlighted(false);
}

void TableViewCell::updateSelectionLook() {
    const bool multi = context_.editing && context_.editingControl == TableViewCellEditingStyle::InsertAndDelete;
    const bool shown = multi ? selected_ : (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    selectionLayer_->setVisible(shown);
    // Labels turn white over the selection colour, and back.
    const bool white = shown && !multi;
    if (white) {
        if (text_->palette().color(QPalette::WindowText) != Qt::white) {
            textPalette_ = text_->palette();
            detailPalette_ = detail_->palette();
        }
        setLabelColor(text_, Qt::white);
        setLabelColor(detail_, Qt::white);
    } else if (text_->palette().color(QPalette::WindowText) == Qt::white && textPalette_.color(QPalette::WindowText) != Qt::white) {
        text_->setPalette(textPalette_);
        detail_->setPalette(detailPalette_);
    }
    decorations_->update();
}

int TableViewCell::accessoryWidth() const {
    if (context_.deleteConfirmation) return deleteConfirmationRect().width() + 16;
    if (context_.editing) return 0;
    if (accessoryView_) return accessoryView_->width() + 2 * kPad;
    switch (accessoryType_) {
        case TableViewCellAccessoryType::DisclosureIndicator: return 30;
        case TableViewCellAccessoryType::DetailDisclosureButton: return 44;
        case TableViewCellAccessoryType::Checkmark: return 34;
        case TableViewCellAccessoryType::None: return 0;
    }
    return 0;
}

QRect TableViewCell::accessoryRect() const {
    if (context_.editing || context_.deleteConfirmation) return {};
    const int w = accessoryWidth();
    if (w == 0) return {};
    return QRect(width() - w, 0, w, height());
}

QRect TableViewCell::editingControlRect() const {
    if (!context_.editing || context_.editingControl == TableViewCellEditingStyle::None) return {};
    return QRect(0, 0, kEditingIndent, height());
}

QRect TableViewCell::deleteConfirmationRect() const {
    if (!context_.deleteConfirmation) return {};
    const int w = std::max(64, QFontMetrics(Theme::font(14, true)).horizontalAdvance(context_.deleteTitle) + 24);
    const int h = std::min(30, height() - 8);
    return QRect(width() - w - 8, (height() - h) / 2, w, h);
}

void TableViewCell::resizeEvent(QResizeEvent*) { layoutSubviews(); }

void TableViewCell::layoutSubviews() {
    const int w = width(), h = height();
    const bool separatorInside = !context_.grouped && context_.separator;
    const int indent = context_.editing && context_.editingControl != TableViewCellEditingStyle::None ? kEditingIndent : 0;
    const int cw = std::max(0, w - indent - accessoryWidth());
    const int ch = std::max(0, h - (separatorInside ? 1 : 0));
    content_->setGeometry(indent, 0, cw, ch);
    selectionLayer_->setGeometry(0, 0, w, ch);
    if (selectedBackgroundView_) selectedBackgroundView_->setGeometry(selectionLayer_->rect());
    if (backgroundView_) backgroundView_->setGeometry(0, 0, w, ch);
    decorations_->setGeometry(rect());
    decorations_->raise();
    if (accessoryView_) {
        accessoryView_->setVisible(!context_.editing && !context_.deleteConfirmation);
        accessoryView_->move(w - accessoryView_->width() - kPad, (h - accessoryView_->height()) / 2);
        accessoryView_->raise();
    }

    int x = kPad;
    const QPixmap pixmap = image_->pixmap();
    if (!pixmap.isNull()) {
        const QSize size = pixmap.size().boundedTo(QSize(ch, ch));
        image_->setGeometry(x, (ch - size.height()) / 2, size.width(), size.height());
        image_->setScaledContents(size != pixmap.size());
        image_->show();
        x += size.width() + kPad;
    } else {
        image_->hide();
    }
    const int right = cw - kPad;
    switch (style_) {
        case TableViewCellStyle::Default:
            text_->setGeometry(x, 0, std::max(0, right - x), ch);
            break;
        case TableViewCellStyle::Subtitle: {
            const int th = QFontMetrics(text_->font()).height();
            const int dh = detail_->text().isEmpty() ? 0 : QFontMetrics(detail_->font()).height();
            const int top = (ch - th - dh) / 2;
            text_->setGeometry(x, top, std::max(0, right - x), th);
            detail_->setGeometry(x, top + th, std::max(0, right - x), dh);
            break;
        }
        case TableViewCellStyle::Value1: {
            const int dw = std::min(QFontMetrics(detail_->font()).horizontalAdvance(detail_->text()) + 2, std::max(0, right - x));
            detail_->setGeometry(right - dw, 0, dw, ch);
            text_->setGeometry(x, 0, std::max(0, right - dw - 6 - x), ch);
            break;
        }
        case TableViewCellStyle::Value2: {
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
        const QPainterPath shape = groupShape(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), context_.position);
        if (!backgroundView_) p.fillPath(shape, background_);
        if (separatorShown) {
            p.setPen(QPen(Theme::groupedBorder(), 1));
            p.drawPath(shape);
            p.setRenderHint(QPainter::Antialiasing, false);
            // Rows of one section share edges: the row above draws the line between them.
            if (context_.position == GroupPosition::Middle || context_.position == GroupPosition::Bottom) {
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
    if (!backgroundView_ && background_.alpha() > 0) p.fillRect(rect(), background_);
    if (separatorShown) {
        p.setPen(context_.separatorColor);
        p.drawLine(0, height() - 1, width(), height() - 1);
    }
}

}  // namespace kit
