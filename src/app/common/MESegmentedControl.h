#pragma once
// A segmented control with a number badge over the top right corner of any segment whose number is not 0.
// The badges live in a transparent container laid over the control in its superview when the first number
// is set; the container does not follow later moves of the control.
#include "kit/controls/SegmentedControl.h"

#include <QList>
#include <QPointer>

#include <cstdint>
#include <functional>

namespace kit {
class BadgeView;
}

class MESegmentedControl : public kit::SegmentedControl {
    Q_OBJECT
public:
    using BadgeBlock = std::function<void(kit::BadgeView*)>;

    explicit MESegmentedControl(const QStringList& titles = {}, QWidget* parent = nullptr);
    ~MESegmentedControl() override;

    void setBadgeNumber(std::uint64_t number, std::uint64_t segment, const BadgeBlock& block);
    void setBadgeNumber(std::uint64_t number, std::uint64_t segment) { setBadgeNumber(number, segment, {}); }
    // 0 when nothing is stored for the segment.
    std::uint64_t getBadgeNumberForSegmentAtIndex(std::uint64_t segment) const;
    void clearBadges();
    // Takes the badge container away with the control.
    void removeFromSuperview();

    QWidget* badgeView() const { return badgeView_; }
    kit::BadgeView* badgeForSegment(std::uint64_t segment) const;

private:
    QList<std::uint64_t> segmentBadgeNumbers_;
    QList<QPointer<kit::BadgeView>> segmentBadges_;  // null marker: no badge
    QPointer<QWidget> badgeView_;
};
