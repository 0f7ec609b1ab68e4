/*
 * Keeps a number for each segment and shows the nonzero ones as badges on a container laid over
 * the control. Numbers and badges sit in two lists indexed by segment, both made at the first
 * setBadgeNumber. The container is a child of the control's parent, not of the control, so the
 * destructor, clearBadges and removeFromSuperview delete it themselves.
 */
#include "app/common/MESegmentedControl.h"

#include "kit/controls/BadgeView.h"

MESegmentedControl::MESegmentedControl(const QStringList& titles, QWidget* parent) : kit::SegmentedControl(titles, parent) {}

MESegmentedControl::~MESegmentedControl() {
    // The shared parent may have deleted the container already; the weak pointer is null then.
    if (badgeView_) delete badgeView_.data();
}

void MESegmentedControl::setBadgeNumber(std::uint64_t number, std::uint64_t segment, const BadgeBlock& block) {
    if (segmentBadgeNumbers_.isEmpty()) {
        const int n = numberOfSegments();
        segmentBadgeNumbers_ = QList<std::uint64_t>(n, 0);
        segmentBadges_ = QList<QPointer<kit::BadgeView>>(n);
        auto* container = new QWidget(parentWidget());
        container->setGeometry(geometry());
        // The container covers the whole control, so without this it would take the taps meant for
        // the segments.
        container->setAttribute(Qt::WA_TransparentForMouseEvents);
        container->setAttribute(Qt::WA_NoSystemBackground);
        container->show();
        container->raise();
        badgeView_ = container;
    }
    // Segments the control did not have when the numbers were made have no place.
    if (segment >= static_cast<std::uint64_t>(segmentBadgeNumbers_.size())) return;
    const auto i = static_cast<qsizetype>(segment);
    const std::uint64_t old = segmentBadgeNumbers_[i];
    segmentBadgeNumbers_[i] = number;
    const QString text = QString::number(number);
    // The change of number picks the step: from zero a badge is made, to zero it is deleted, and
    // between two nonzero numbers its text is replaced.
    if (old == 0 && number != 0) {
        auto* badge = kit::BadgeView::badgeWithString(text, badgeView_);
        const QSize size = badge->sizeHint();
        // The badge ends 5 past the segment's right edge: in a control 300 wide with 3 segments, a
        // badge 24 wide on segment 0 starts at 100 - 24 + 5 = 81.
        const int x = static_cast<int>(static_cast<double>(width()) / numberOfSegments() * static_cast<double>(segment + 1)) -
                      size.width() + 5;
        badge->setGeometry(x, -5, size.width(), size.height());
        badge->show();
        segmentBadges_[i] = badge;
    } else if (old != 0 && number == 0) {
        if (segmentBadges_[i]) delete segmentBadges_[i].data();
        segmentBadges_[i] = nullptr;
    } else if (old != 0 && number != old) {
        if (auto* badge = segmentBadges_[i].data()) badge->autoBadgeSizeWithString(text);
    }
    // Runs for an unchanged nonzero number too, and not when the number is zero.
    if (number != 0 && block) block(segmentBadges_[i]);
}

// Answers 0 also for a segment out of range and before a number has been set.
std::uint64_t MESegmentedControl::getBadgeNumberForSegmentAtIndex(std::uint64_t segment) const {
    if (segment >= static_cast<std::uint64_t>(segmentBadgeNumbers_.size())) return 0;
    return segmentBadgeNumbers_[static_cast<qsizetype>(segment)];
}

kit::BadgeView* MESegmentedControl::badgeForSegment(std::uint64_t segment) const {
    if (segment >= static_cast<std::uint64_t>(segmentBadges_.size())) return nullptr;
    return segmentBadges_[static_cast<qsizetype>(segment)];
}

void MESegmentedControl::clearBadges() {
    if (badgeView_) {
        badgeView_->setParent(nullptr);
        delete badgeView_.data();
    }
    // Empty lists make the next setBadgeNumber build a new container and take the segment count
    // afresh.
    segmentBadgeNumbers_.clear();
    segmentBadges_.clear();
}

void MESegmentedControl::removeFromSuperview() {
    if (badgeView_) {
        badgeView_->setParent(nullptr);
        delete badgeView_.data();
    }
    setParent(nullptr);
}
