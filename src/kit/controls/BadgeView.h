#pragma once
// A count badge: a red rounded pill with a white frame, a gloss and white bold text. Made from a text and
// resized to a new text (the top-left corner stays).
#include <QColor>
#include <QString>
#include <QWidget>

namespace kit {

class BadgeView : public QWidget {
    Q_OBJECT
public:
    explicit BadgeView(const QString& text = QString(), QWidget* parent = nullptr);
    static BadgeView* badgeWithString(const QString& text, QWidget* parent = nullptr) { return new BadgeView(text, parent); }

    QString text() const { return text_; }
    // Sets the text and resizes the badge to fit it.
    void autoBadgeSizeWithString(const QString& text);
    void setText(const QString& text) { autoBadgeSizeWithString(text); }

    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);
    QColor badgeColor() const { return badgeColor_; }
    void setBadgeColor(const QColor& color);
    QColor frameColor() const { return frameColor_; }
    void setFrameColor(const QColor& color);
    bool hasFrame() const { return frame_; }
    void setFrame(bool frame);
    bool isShining() const { return shining_; }
    void setShining(bool shining);
    qreal scaleFactor() const { return scale_; }
    void setScaleFactor(qreal scale);

    // The size the badge takes for `text`.
    QSize sizeForText(const QString& text) const;
    QSize sizeHint() const override { return sizeForText(text_); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont badgeFont() const;

    QString text_;
    QColor textColor_{Qt::white};
    QColor badgeColor_{QColor(220, 20, 20)};
    QColor frameColor_{Qt::white};
    bool frame_ = true;
    bool shining_ = true;
    qreal scale_ = 1.0;
};

}  // namespace kit
