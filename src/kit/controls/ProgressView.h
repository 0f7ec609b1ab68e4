#pragma once
// A progress bar: progress 0..1 (clamped), optionally animated to a new value.
#include <QColor>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace kit {

class ProgressView : public QWidget {
    Q_OBJECT
public:
    enum class Style { Default, Bar };

    explicit ProgressView(Style style = Style::Default, QWidget* parent = nullptr);

    Style progressViewStyle() const { return style_; }
    void setProgressViewStyle(Style style);
    // The value set (the bar may still be on its way to it).
    float progress() const { return progress_; }
    void setProgress(float progress, bool animated = false);
    // What the bar shows right now.
    float displayedProgress() const { return shown_; }
    QColor progressTintColor() const { return progressTint_; }
    void setProgressTintColor(const QColor& color);
    QColor trackTintColor() const { return trackTint_; }
    void setTrackTintColor(const QColor& color);
    QSize sizeHint() const override { return QSize(150, style_ == Style::Bar ? 11 : 9); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style style_;
    float progress_ = 0;
    float shown_ = 0;
    QColor progressTint_;
    QColor trackTint_;
    QPointer<QVariantAnimation> animation_;
};

}  // namespace kit
