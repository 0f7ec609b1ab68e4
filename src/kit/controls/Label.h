#pragma once
// A read-only text: alignment, number of lines with truncation, a text shadow (optionally blurred), font
// shrinking to fit the width, and colour or font per range of the text. The text is centred vertically.
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <optional>

class QTextLayout;

namespace kit {

class Label : public QWidget {
    Q_OBJECT
public:
    enum class LineBreakMode { WordWrap, CharacterWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

    // Colour and/or font of `length` characters from `start`.
    struct AttributedRange {
        int start = 0;
        int length = 0;
        std::optional<QColor> color;
        std::optional<QFont> font;
    };

    explicit Label(QWidget* parent = nullptr);
    Label(const QString& text, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);
    QColor highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(const QColor& color);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    // Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight.
    Qt::Alignment textAlignment() const { return alignment_; }
    void setTextAlignment(Qt::Alignment alignment);

    // 1 by default; 0 means as many as the text needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);

    // No shadow while the colour is invalid or transparent.
    QColor shadowColor() const { return shadowColor_; }
    void setShadowColor(const QColor& color);
    QPointF shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(const QPointF& offset);
    qreal shadowBlur() const { return shadowBlur_; }
    void setShadowBlur(qreal blur);

    // A text too wide for a single-line label, or too long for the lines of a multi-line one, is drawn smaller,
    // down to the minimum font size.
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    int minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(int pixelSize);

    QList<AttributedRange> attributedRanges() const { return ranges_; }
    void setAttributedRanges(const QList<AttributedRange>& ranges);
    void addAttributedRange(const AttributedRange& range);
    void clearAttributedRanges();

    void setBackgroundColor(const QColor& color);

    // The font the text is drawn with once shrunk to fit (the label's font when it fits).
    QFont effectiveFont() const;
    // The text as it is shown on the given line count: the visible lines, truncated where they must be.
    QStringList visibleLines() const;
    // Where the lines are drawn inside the label (empty without text): what a layout check compares.
    QRectF textRect() const;
    // Whether the text shows whole in the label's frame: no line cut short or dropped, none wider than the
    // label, the lines no taller than it. What a layout check asks of a label whose design does not truncate it.
    bool showsWholeText() const;
    // Whether a line of the shown text starts inside a word (a letter or digit on both sides of the break).
    bool breaksWithinWord() const;
    QSize sizeThatFits(const QSize& size) const;
    void sizeToFit();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    // Draws the text in `rect`; subclasses wrap it (a shadow of their own, for example).
    virtual void drawTextInRect(QPainter& painter, const QRectF& rect);

private:
    struct LaidLine {
        QString text;
        int sourceStart = 0;
        bool truncated = false;
        qreal width = 0;
        qreal height = 0;
        qreal ascent = 0;
    };
    QList<LaidLine> layoutLines(qreal width, const QFont& font) const;
    QFont fittedFont(qreal width) const;
    // Whether laid lines show the whole text at the given width and the label's height.
    bool wholeIn(const QList<LaidLine>& lines, qreal width) const;
    bool breaksWord(const QList<LaidLine>& lines) const;
    void prepareLayout(QTextLayout& layout, const QString& text, int sourceStart, const QFont& font, qreal scale,
                       const QColor& baseColor) const;
    QColor currentTextColor() const;

    QString text_;
    QColor textColor_{Qt::black};
    QColor highlightedTextColor_;
    bool highlighted_ = false;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
    QColor shadowColor_;
    QPointF shadowOffset_{0, -1};
    qreal shadowBlur_ = 0;
    bool adjustsFontSize_ = false;
    int minimumFontSize_ = 0;
    QList<AttributedRange> ranges_;
};

}  // namespace kit
