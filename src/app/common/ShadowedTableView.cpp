#include "app/common/ShadowedTableView.h"

#include "kit/table/TableViewCell.h"

#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>

// Lies under the rows in the viewport (the lowest child) and paints the shadows.
class ShadowedTableView::ShadowPlane : public QWidget {
public:
    ShadowPlane(ShadowedTableView* table, QWidget* viewport) : QWidget(viewport), table_(table) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        table_->drawShadows(p);
    }

private:
    ShadowedTableView* table_;
};

ShadowedTableView::ShadowedTableView(kit::TableViewStyle style, QWidget* parent) : kit::TableView(style, parent) {}

ShadowedTableView::ShadowLayer ShadowedTableView::shadowAsInverse(bool inverse) const {
    ShadowLayer layer;
    layer.frame = QRect(0, 0, viewport()->width(), kShadowHeight);
    layer.inverse = inverse;
    layer.dark = QColor(0, 0, 0, 128);
    QColor light = backgroundColor().isValid() ? backgroundColor() : QColor(Qt::white);
    light.setAlpha(0);
    layer.light = light;
    return layer;
}

void ShadowedTableView::layoutSubviews() {
    if (!plane_) {
        auto* plane = new ShadowPlane(this, viewport());
        plane->show();
        plane_ = plane;
    }
    plane_->setGeometry(viewport()->rect());
    plane_->lower();

    // The origin shadow stays at the top of the visible area.
    if (!originShadow_) originShadow_ = shadowAsInverse(false);
    originShadow_->frame = QRect(0, 0, viewport()->width(), kShadowHeight);

    const QList<kit::IndexPath> visible = indexPathsForVisibleRows();
    if (visible.isEmpty()) {
        topShadow_.reset();
        bottomShadow_.reset();
        plane_->update();
        return;
    }
    const QPoint offset = contentOffset();
    const kit::IndexPath first = visible.first();
    if (first == kit::IndexPath::forRow(0, 0)) {  // the table's top is in sight
        if (!topShadow_) topShadow_ = shadowAsInverse(true);
        const QRect cell = rectForRowAtIndexPath(first).translated(-offset);
        topShadow_->frame = QRect(cell.x(), cell.y() - kShadowHeight, cell.width(), kShadowHeight);
    } else {
        topShadow_.reset();
    }
    const kit::IndexPath last = visible.last();
    const int lastSection = numberOfSections() - 1;
    if (last.section == lastSection && last.row == numberOfRowsInSection(lastSection) - 1) {
        if (!bottomShadow_) bottomShadow_ = shadowAsInverse(false);
        const QRect cell = rectForRowAtIndexPath(last).translated(-offset);
        bottomShadow_->frame = QRect(cell.x(), cell.y() + cell.height(), cell.width(), kShadowHeight);
    } else {
        bottomShadow_.reset();
    }
    plane_->update();
}

void ShadowedTableView::drawShadows(QPainter& p) const {
    for (const auto* layer : {&originShadow_, &topShadow_, &bottomShadow_}) {
        if (!*layer) continue;
        const ShadowLayer& s = **layer;
        QLinearGradient gradient(s.frame.topLeft(), s.frame.bottomLeft());
        gradient.setColorAt(0, s.inverse ? s.light : s.dark);
        gradient.setColorAt(1, s.inverse ? s.dark : s.light);
        p.fillRect(s.frame, gradient);
    }
}

void ShadowedTableView::scrollContentsBy(int dx, int dy) {
    kit::TableView::scrollContentsBy(dx, dy);
    layoutSubviews();
}

void ShadowedTableView::resizeEvent(QResizeEvent* event) {
    kit::TableView::resizeEvent(event);
    layoutSubviews();
}
