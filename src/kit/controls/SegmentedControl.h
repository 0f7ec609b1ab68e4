#pragma once
// Segments side by side, one of them selected (or none); momentary controls select only while touched.
// Each segment can carry a number drawn as a red badge over its top right corner; the badges live in a
// transparent container over the control in its parent, so they may stick out of the control.
#include "kit/controls/Control.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

namespace kit {

class BadgeView;

class SegmentedControl : public Control {
    Q_OBJECT
public:
    static constexpr int kNoSegment = -1;
    enum class Style { Plain, Bordered, Bar, Bezeled };

    explicit SegmentedControl(const QStringList& titles = {}, QWidget* parent = nullptr);
    ~SegmentedControl() override;

    int numberOfSegments() const { return static_cast<int>(segments_.size()); }
    void insertSegmentWithTitle(const QString& title, int index, bool animated = false);
    void insertSegmentWithImage(const QImage& image, int index, bool animated = false);
    void removeSegmentAtIndex(int index, bool animated = false);
    void removeAllSegments();
    void setTitle(const QString& title, int segment);
    QString titleForSegment(int segment) const;
    void setImage(const QImage& image, int segment);
    QImage imageForSegment(int segment) const;
    // 0 = share the width equally with the other segments.
    void setWidth(int width, int segment);
    int widthForSegment(int segment) const;
    void setEnabledForSegment(bool enabled, int segment);
    bool isEnabledForSegment(int segment) const;

    int selectedSegmentIndex() const { return selected_; }
    // Programmatic selection sends no value-changed event.
    void setSelectedSegmentIndex(int index);
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool momentary) { momentary_ = momentary; }
    QColor tintColor() const { return tint_; }
    void setTintColor(const QColor& color);
    Style segmentedControlStyle() const { return style_; }
    void setSegmentedControlStyle(Style style);
    void setTitleFont(const QFont& font);

    QRect rectForSegment(int segment) const;
    int segmentAt(const QPoint& pos) const;

    // Badges: number 0 shows none. `block` receives the segment's badge whenever the new number is not 0.
    void setBadgeNumber(quint64 number, int segment, const std::function<void(BadgeView*)>& block = {});
    quint64 badgeNumberForSegment(int segment) const;
    void clearBadges();
    BadgeView* badgeForSegment(int segment) const;
    // The badge's frame in the control's coordinates.
    QRect badgeFrameForSegment(int segment) const;
    QWidget* badgeContainer() const { return badgeContainer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool beginTracking(const QPoint& pos) override;
    bool continueTracking(const QPoint& pos) override;
    void endTracking(const QPoint& pos, bool inside) override;
    void cancelTracking() override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Segment {
        QString title;
        QImage image;
        int width = 0;
        bool enabled = true;
    };
    void placeBadgeContainer();
    QPoint badgeContainerOffset() const;
    QList<int> segmentWidths() const;

    QList<Segment> segments_;
    int selected_ = kNoSegment;
    int pressed_ = kNoSegment;
    bool momentary_ = false;
    QColor tint_;
    Style style_ = Style::Bar;
    QFont titleFont_;
    // Badge state, made on first use with one entry per segment.
    QList<quint64> badgeNumbers_;
    QList<QPointer<BadgeView>> badges_;
    QPointer<QWidget> badgeContainer_;
};

}  // namespace kit
