#pragma once
// A table that casts soft shadows: one at the top of the visible area, one above its first row and one below
// its last row, drawn beneath the rows.
#include "kit/table/TableView.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <optional>

class ShadowedTableView : public kit::TableView {
    Q_OBJECT
public:
    static constexpr int kShadowHeight = 5;

    // A gradient strip: black at 50 % fading to the table's background colour (light then dark when inverse).
    struct ShadowLayer {
        QRect frame;  // in the viewport's coordinates
        bool inverse = false;
        QColor dark;
        QColor light;
    };

    explicit ShadowedTableView(kit::TableViewStyle style = kit::TableViewStyle::Plain, QWidget* parent = nullptr);

    ShadowLayer shadowAsInverse(bool inverse) const;

    // Places the three shadows for the rows now visible.
    void layoutSubviews();

    const std::optional<ShadowLayer>& originShadow() const { return originShadow_; }
    const std::optional<ShadowLayer>& topShadow() const { return topShadow_; }
    const std::optional<ShadowLayer>& bottomShadow() const { return bottomShadow_; }

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class ShadowPlane;
    void drawShadows(QPainter& p) const;

    std::optional<ShadowLayer> originShadow_;
    std::optional<ShadowLayer> topShadow_;
    std::optional<ShadowLayer> bottomShadow_;
    QPointer<QWidget> plane_;
};
