#pragma once
// A widget laid over a view during a transition: it paints snapshots of the before and after looks and moves
// between them as its progress goes from 0 to 1, then removes itself. Real widgets underneath are already in
// their end state, so cutting the transition short only means removing the overlay.
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

class QPropertyAnimation;

namespace kit {

class TransitionOverlay : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal progress READ progress WRITE setProgress)
public:
    enum class Kind {
        Fade,           // the after look shows through the fading before look
        PushFromRight,  // after slides in from the right, before out to the left
        PushFromLeft,   // after slides in from the left, before out to the right
        FlipFromLeft,   // turns about the vertical axis, left edge first
        FlipFromRight,
        CoverUp,    // `layer` rises from the bottom edge over `from`, which dims
        CoverDown,  // `layer` sinks to the bottom edge, uncovering `to`, which brightens
        CurlUp,     // `from` peels off upwards from its bottom edge, its back showing, uncovering `to`
    };

    // Covers `host` and starts at once; `done` runs after the overlay has gone.
    static TransitionOverlay* start(QWidget* host, Kind kind, QPixmap from, QPixmap to, double seconds,
                                    std::function<void()> done = {});
    // For the cover kinds: the moving layer and where it rests, in host coordinates; dimming of the
    // background.
    static TransitionOverlay* startCover(QWidget* host, Kind kind, QPixmap background, QPixmap layer, QRect rest, bool dim,
                                         double seconds, std::function<void()> done = {});

    // Shows `look` over `host` without moving until fadeTo() starts the fade to the look underneath.
    static TransitionOverlay* hold(QWidget* host, QPixmap look);
    void fadeTo(QPixmap after, double seconds, std::function<void()> done = {});

    // Jumps to the end: the overlay goes and `done` runs before this returns.
    void finish();

    qreal progress() const { return progress_; }
    void setProgress(qreal progress);
    Kind kind() const { return kind_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TransitionOverlay(QWidget* host, Kind kind);
    void run(double seconds, std::function<void()> done);
    void paintFlip(class QPainter& p, const QPixmap& pixmap, qreal angle);

    Kind kind_;
    QPixmap from_;
    QPixmap to_;
    QPixmap layer_;
    QRect rest_;
    bool dim_ = false;
    qreal progress_ = 0.0;
    bool finished_ = false;
    std::function<void()> done_;
    QPointer<QPropertyAnimation> animation_;
};

}  // namespace kit
