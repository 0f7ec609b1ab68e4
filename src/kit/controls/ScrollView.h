#pragma once
// A scrolling area: a content view of `contentSize` moved by `contentOffset`, dragged with a pan (which
// takes the touches of the controls inside once it begins), scrolled with the wheel, optionally paged
// (it settles on whole pages and reports the page it comes to rest on), else let go at speed it coasts on.
// Subviews go into contentView().
#include "kit/controller/WeakAnchor.h"
#include "kit/gesture/FlickMotion.h"

#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>

class QVariantAnimation;
class QTimer;

namespace kit {

class PanGestureRecognizer;
class ScrollView;

class ScrollViewDelegate : public WeakAnchor {
public:
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewWillBeginDragging(ScrollView*) {}
    virtual void scrollViewDidEndDragging(ScrollView*, bool /*willDecelerate*/) {}
    virtual void scrollViewDidEndDecelerating(ScrollView*) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView*) {}
    // The page the view came to rest on changed.
    virtual void scrollViewDidChangePage(ScrollView*, int /*page*/) {}
};

class ScrollView : public QWidget {
    Q_OBJECT
public:
    explicit ScrollView(QWidget* parent = nullptr);
    ~ScrollView() override;

    QWidget* contentView() const { return content_; }
    // Puts `view` into the content view, keeping its frame (content coordinates).
    void addSubview(QWidget* view);

    QSize contentSize() const { return contentSize_; }
    void setContentSize(const QSize& size);
    QPoint contentOffset() const { return offset_; }
    // Programmatic offsets are not clamped.
    void setContentOffset(const QPoint& offset, bool animated = false);
    QMargins contentInset() const { return inset_; }
    void setContentInset(const QMargins& inset);
    QPoint minimumContentOffset() const;
    QPoint maximumContentOffset() const;

    bool isPagingEnabled() const { return paging_; }
    void setPagingEnabled(bool paging) { paging_ = paging; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool showsHorizontalScrollIndicator() const { return showsH_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsH_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsV_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsV_ = shows; }

    // Pages are bounds-sized, along the axis the content scrolls on (horizontal first).
    int currentPage() const;
    int numberOfPages() const;
    void scrollToPage(int page, bool animated);
    void scrollRectToVisible(const QRect& rect, bool animated);

    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    PanGestureRecognizer* panGestureRecognizer() const { return pan_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    void setBackgroundColor(const QColor& color);

Q_SIGNALS:
    void didScroll(QPoint offset);
    void pageChanged(int page);

protected:
    // Places the content for the current offset; the default moves the content view.
    virtual void layoutContent();
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handlePan(PanGestureRecognizer* pan);
    void setOffsetInternal(const QPoint& offset);
    QPoint clamped(const QPoint& offset) const;
    QPoint pageOffset(int page) const;
    bool scrollsHorizontally() const;
    bool scrollsVertically() const;
    void animateTo(const QPoint& target, double seconds, std::function<void()> done);
    void stopAnimation();
    void settled();
    void notePage();
    void flashIndicators();
    void updateContentGeometry();

    QWidget* content_;
    QWidget* indicators_;
    PanGestureRecognizer* pan_;
    QSize contentSize_;
    QPoint offset_;
    QMargins inset_;
    bool paging_ = false;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool showsH_ = true;
    bool showsV_ = true;
    bool dragging_ = false;
    bool decelerating_ = false;
    QPoint dragStart_;
    int wheelAccumulator_ = 0;
    int restingPage_ = 0;
    QPointer<QVariantAnimation> animation_;
    FlickMotion flick_;
    QTimer* indicatorTimer_;
    Weak<ScrollViewDelegate> delegate_;
    std::unique_ptr<class ScrollViewTouches> touches_;

    friend class ScrollViewIndicatorOverlay;
    friend class ScrollViewTouches;
};

}  // namespace kit
