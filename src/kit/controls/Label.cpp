/*
 * Lays out, shrinks, truncates and draws a text in one or more lines. Painting and the measuring
 * queries share one path: fittedFont() picks a size, layoutLines() breaks and truncates the text
 * at that size, and the caller places the resulting lines. Each line remembers where it starts in
 * the source text, which lets prepareLayout() put colour and font ranges on the right characters.
 * fittedFont() itself calls layoutLines() with trial fonts, so layoutLines() must take its font as
 * an argument and never ask for the fitted one.
 */
#include "kit/controls/Label.h"

#include "kit/drawing/Fonts.h"
#include "kit/drawing/KeptAnswers.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/Painter.h"

#include <QChildEvent>
#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>

namespace kit {

namespace {

const QChar kLabelEllipsis(0x2026);

// A shown line: a run of the source text, optionally an ellipsis and a second run after it.
struct LabelPiece {
    // Offsets count characters of the source text. Only middle and head truncation use the second
    // run; a plain line has just the first.
    int aStart = 0;
    int aLen = 0;
    bool ellipsis = false;
    int bStart = 0;
    int bLen = 0;
};

// What the lines of a label without ranges of its own depend on.
struct LaidKey {
    // The font includes its size, so each size tried while shrinking has an entry of its own.
    QString text;
    QFont font;
    qreal width;
    int numberOfLines;
    int lineBreakMode;
    // Equality and qHash() cover the same fields. Anything new that affects the layout of a label
    // without ranges belongs in both, or labels would be given each other's lines.
    bool operator==(const LaidKey&) const = default;
};
size_t qHash(const LaidKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.text, k.font, k.width, k.numberOfLines, k.lineBreakMode);
}

// Joins the runs of a piece: from "Hello world", the runs (0, 3) and (9, 2) with an ellipsis give
// "Hel…ld". A newline is replaced by one space, so character positions do not shift.
QString labelDisplay(const QString& text, const LabelPiece& piece) {
    QString s = text.mid(piece.aStart, piece.aLen);
    if (piece.ellipsis) s += kLabelEllipsis;
    s += text.mid(piece.bStart, piece.bLen);
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

}  // namespace

Label::Label(QWidget* parent) : QWidget(parent) {
    QWidget::setFont(Fonts::system(17));
    // A label takes no touches: a tap on it reaches what lies under it (a field its text runs over, the row it
    // stands in), until it holds views of its own or a recognizer of its own.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Label::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    // Only child widgets count, not other child objects. Touches stay enabled when the child is
    // removed again.
    if (event->added() && event->child()->isWidgetType()) setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

Label::Label(const QString& text, QWidget* parent) : Label(parent) { text_ = text; }

void Label::setText(const QString& text) {
    // The same text costs neither a new layout nor a repaint.
    if (text_ == text) return;
    text_ = text;
    updateGeometry();
    update();
}

void Label::setTextColor(const QColor& color) {
    textColor_ = color;
    update();
}

void Label::setHighlightedTextColor(const QColor& color) {
    highlightedTextColor_ = color;
    update();
}

void Label::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    update();
}

void Label::setTextAlignment(Qt::Alignment alignment) {
    // Vertical flags are dropped; the text block is always centred vertically, or starts at the
    // top when too tall.
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void Label::setNumberOfLines(int lines) {
    // 0 means as many lines as the text needs, and negative counts become 0.
    numberOfLines_ = std::max(0, lines);
    updateGeometry();
    update();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    lineBreakMode_ = mode;
    update();
}

void Label::setShadowColor(const QColor& color) {
    shadowColor_ = color;
    update();
}

void Label::setShadowOffset(const QPointF& offset) {
    shadowOffset_ = offset;
    update();
}

void Label::setShadowBlur(qreal blur) {
    shadowBlur_ = std::max<qreal>(0, blur);
    update();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
    adjustsFontSize_ = adjusts;
    update();
}

void Label::setMinimumFontSize(int pixelSize) {
    // fittedFont() raises this to the readable floor, so values below 10 have no effect of their
    // own.
    minimumFontSize_ = std::max(0, pixelSize);
    update();
}

void Label::setAttributedRanges(const QList<AttributedRange>& ranges) {
    // Range positions refer to the source text and are not adjusted when setText() changes it.
    ranges_ = ranges;
    update();
}

void Label::addAttributedRange(const AttributedRange& range) {
    ranges_.append(range);
    update();
}

void Label::clearAttributedRanges() {
    ranges_.clear();
    update();
}

void Label::setBackgroundColor(const QColor& color) { LayerStyle::of(this)->setBackgroundColor(color); }

QColor Label::currentTextColor() const {
    QColor c = highlighted_ && highlightedTextColor_.isValid() ? highlightedTextColor_ : textColor_;
    // A disabled label keeps its colour at 44% of its opacity.
    if (!isEnabled()) c.setAlphaF(c.alphaF() * 0.44f);
    return c;
}

// Fills `layout` with a piece of text and the formats that fall on it. `sourceStart` is where the
// piece begins in the source, so a range of 5 characters from 10, on a piece of 4 characters from
// 8, covers local positions 2 to 4, end excluded. Measuring passes an invalid colour, as colour
// does not change widths.
void Label::prepareLayout(QTextLayout& layout, const QString& text, int sourceStart, const QFont& font, qreal scale,
                          const QColor& baseColor) const {
    QString shown = text;
    // QTextLayout breaks lines at this separator. One character replaces one, which keeps the
    // range positions valid.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(shown);
    layout.setFont(font);
    QList<QTextLayout::FormatRange> formats;
    // The colour of the whole text goes in first, so that ranges added after it can lay their own
    // over it.
    if (baseColor.isValid()) {
        QTextLayout::FormatRange all;
        all.start = 0;
        all.length = static_cast<int>(shown.size());
        all.format.setForeground(baseColor);
        formats.append(all);
    }
    for (const auto& r : ranges_) {
        const int from = std::max(r.start, sourceStart) - sourceStart;
        const int to = std::min(r.start + r.length, sourceStart + static_cast<int>(text.size())) - sourceStart;
        if (to <= from) continue;
        QTextLayout::FormatRange fr;
        fr.start = from;
        fr.length = to - from;
        if (r.color) fr.format.setForeground(*r.color);
        if (r.font) {
            QFont f = *r.font;
            // A range's font shrinks in the label's proportion: at 12 from 17 pixels, a 20-pixel
            // range becomes 14. Fonts set in points report no pixel size and stay as they are.
            if (scale != 1.0 && f.pixelSize() > 0)
                f.setPixelSize(std::max(1, static_cast<int>(std::lround(f.pixelSize() * scale))));
            fr.format.setFont(f);
        }
        formats.append(fr);
    }
    layout.setFormats(formats);
}

namespace {
constexpr int kReadableFloor = 10;
}  // namespace

// Tries whole pixel sizes from the full one downwards and returns the first that fits, or the
// minimum whether it fits or not. With a full size of 17 and a minimum of 12, that is at most six
// tries.
QFont Label::fittedFont(qreal width) const {
    QFont font = this->font();
    if (!adjustsFontSize_ || text_.isEmpty() || width <= 0) return font;
    // A font without a pixel size is treated as 17 pixels. A font already smaller than the floor
    // is never enlarged, because of the min() below.
    const int full = font.pixelSize() > 0 ? font.pixelSize() : 17;
    // Shrinking stops where text can still be read; past that the text is truncated as its mode says.
    const int minimum = std::min(full, std::max(kReadableFloor, minimumFontSize_));
    for (int size = full; size >= minimum; --size) {
        QFont f = font;
        f.setPixelSize(size);
        // Over several lines the text shrinks until its lines fit the label's height whole.
        if (numberOfLines_ != 1) {
            // A size that has to break a word does not fit.
            if (size == minimum) return f;
            // The trial font is passed in; using effectiveFont() here would come back to this
            // method without end.
            const auto lines = layoutLines(width, f);
            if (wholeIn(lines, width) && !breaksWord(lines)) return f;
            continue;
        }
        QTextLayout layout;
        prepareLayout(layout, text_, 0, f, static_cast<qreal>(size) / full, {});
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // Far wider than any real label, so the line does not wrap and its natural width can be
        // read.
        line.setLineWidth(1e7);
        layout.endLayout();
        if (line.naturalTextWidth() <= width || size == minimum) return f;
    }
    return font;
}

QFont Label::effectiveFont() const { return fittedFont(width()); }

// Works in three steps: break the text into pieces of the source, truncate the last piece if text
// is left over or too wide, then measure each piece as it will be shown. An empty text gives no
// lines.
QList<Label::LaidLine> Label::layoutLines(qreal width, const QFont& font) const {
    QList<LaidLine> result;
    if (text_.isEmpty()) return result;
    // A label lays its text out at every paint, and the layout checks ask again: the lines of the same text in the
    // same font, width and mode are kept. Ranges of colour or font are the label's own, and are laid out each time.
    // Labels live on the main thread only.
    static KeptAnswers<LaidKey, QList<LaidLine>> laidOut;
    const bool keeps = ranges_.isEmpty();
    // The scale is not part of the key: it affects only ranges, and labels with ranges are not
    // kept.
    const LaidKey key{text_, font, width, numberOfLines_, static_cast<int>(lineBreakMode_)};
    if (keeps)
        if (const auto* known = laidOut.find(key)) return *known;
    const qreal scale = font.pixelSize() > 0 && this->font().pixelSize() > 0
                            ? static_cast<qreal>(font.pixelSize()) / this->font().pixelSize()
                            : 1.0;
    const bool wrap = numberOfLines_ != 1;
    const int maxLines = numberOfLines_ > 0 ? numberOfLines_ : INT_MAX;

    auto measure = [&](const QString& shown, int sourceStart) {
        QTextLayout l;
        prepareLayout(l, shown, sourceStart, font, scale, {});
        l.beginLayout();
        QTextLine line = l.createLine();
        line.setLineWidth(1e7);
        l.endLayout();
        return line.naturalTextWidth();
    };

    QTextLayout layout;
    prepareLayout(layout, text_, 0, font, scale, {});
    QTextOption option;
    // Word wrapping still breaks inside a word that is wider than a whole line; breaksWord()
    // detects that case.
    option.setWrapMode(!wrap                                            ? QTextOption::NoWrap
                       : lineBreakMode_ == LineBreakMode::CharacterWrap ? QTextOption::WrapAnywhere
                                                                        : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<LabelPiece> pieces;
    while (true) {
        QTextLine line = layout.createLine();
        // createLine() returns an invalid line once the text is used up.
        if (!line.isValid()) break;
        line.setLineWidth(wrap ? width : 1e7);
        pieces.append(LabelPiece{line.textStart(), line.textLength(), false, 0, 0});
    }
    layout.endLayout();
    if (!wrap && !pieces.isEmpty()) {
        // One line: forced breaks become spaces.
        pieces = {LabelPiece{0, static_cast<int>(text_.size()), false, 0, 0}};
    }

    bool overflow = pieces.size() > maxLines;
    if (pieces.size() > maxLines) pieces = pieces.mid(0, maxLines);
    // The text is not empty, so there is a last piece. It is a reference: assigning to it below
    // changes the list.
    LabelPiece& last = pieces.last();
    const int restStart = last.aStart;
    const int restLen = static_cast<int>(text_.size()) - restStart;
    // Everything from the last shown line to the end of the text. If no lines were dropped this is
    // that line alone, and only its width can overflow.
    const QString rest = text_.mid(restStart, restLen);
    if (!overflow) overflow = measure(rest, restStart) > width + 0.01;
    const bool truncates = lineBreakMode_ == LineBreakMode::TruncateTail || lineBreakMode_ == LineBreakMode::TruncateHead ||
                           lineBreakMode_ == LineBreakMode::TruncateMiddle;
    // The other modes leave the last line as it was broken and simply drop the lines after it.
    if (overflow && truncates) {
        auto fits = [&](const LabelPiece& piece) { return measure(labelDisplay(text_, piece), piece.aStart) <= width + 0.01; };
        LabelPiece best{restStart, 0, true, restStart + restLen, 0};
        if (lineBreakMode_ == LineBreakMode::TruncateTail) {
            // Binary search for the most characters that fit beside the ellipsis. With 10 left and
            // room for 6, it tries 5, 8, 6 and 7 and ends at 6. Rounding `mid` up matters: with lo
            // = 6 and hi = 7, rounding down would try 6 for ever. If nothing fits, only the
            // ellipsis remains.
            int lo = 0, hi = restLen;
            while (lo < hi) {
                const int mid = (lo + hi + 1) / 2;
                if (fits(LabelPiece{restStart, mid, true, 0, 0}))
                    lo = mid;
                else
                    hi = mid - 1;
            }
            // Spaces before the ellipsis are cut, so "Hello " is shown as "Hello…".
            int len = lo;
            while (len > 0 && text_.at(restStart + len - 1).isSpace()) --len;
            best = LabelPiece{restStart, len, true, 0, 0};
        } else if (lineBreakMode_ == LineBreakMode::TruncateHead) {
            // The same search, counting the characters kept at the end of the text.
            int lo = 0, hi = restLen;
            while (lo < hi) {
                const int mid = (lo + hi + 1) / 2;
                if (fits(LabelPiece{restStart, 0, true, restStart + restLen - mid, mid}))
                    lo = mid;
                else
                    hi = mid - 1;
            }
            best = LabelPiece{restStart, 0, true, restStart + restLen - lo, lo};
        } else {
            int lo = 0, hi = restLen;
            while (lo < hi) {
                const int mid = (lo + hi + 1) / 2;
                // `mid` counts the kept characters on both sides together, the odd one going to
                // the front: 7 splits into 4 and 3. The final piece must be split the same way as
                // the one measured.
                const int head = (mid + 1) / 2, tail = mid / 2;
                if (fits(LabelPiece{restStart, head, true, restStart + restLen - tail, tail}))
                    lo = mid;
                else
                    hi = mid - 1;
            }
            const int head = (lo + 1) / 2, tail = lo / 2;
            best = LabelPiece{restStart, head, true, restStart + restLen - tail, tail};
        }
        last = best;
    }

    for (const auto& piece : pieces) {
        LaidLine laid;
        laid.text = labelDisplay(text_, piece);
        // Trailing spaces of a wrapped line take no room.
        if (!piece.ellipsis) {
            // Only the shown text is shortened; sourceStart stays. A line holding nothing but a
            // break ends up empty here.
            while (!laid.text.isEmpty() && (laid.text.back().isSpace() || laid.text.back() == QChar::LineSeparator))
                laid.text.chop(1);
        }
        laid.sourceStart = piece.aStart;
        laid.truncated = piece.ellipsis;
        QTextLayout l;
        prepareLayout(l, laid.text, piece.aStart, font, scale, {});
        l.beginLayout();
        QTextLine line = l.createLine();
        line.setLineWidth(1e7);
        l.endLayout();
        // Measured on the final text, since the ellipsis and the cut spaces change the width.
        // Alignment relies on this value.
        laid.width = line.naturalTextWidth();
        laid.height = line.height();
        laid.ascent = line.ascent();
        // A blank line keeps the font's height, so gaps between paragraphs stay open.
        if (laid.text.isEmpty()) laid.height = QFontMetricsF(font).height();
        result.append(laid);
    }
    if (keeps) laidOut.keep(key, result);
    return result;
}

QStringList Label::visibleLines() const {
    QStringList lines;
    for (const auto& l : layoutLines(width(), fittedFont(width()))) lines.append(l.text);
    return lines;
}

// The area the text covers, placed by the same rules as drawTextInRect(); a change to alignment or
// centring must be made in both.
QRectF Label::textRect() const {
    const QRectF bounds(rect());
    const QFont font = fittedFont(bounds.width());
    const auto lines = layoutLines(bounds.width(), font);
    qreal total = 0;
    for (const auto& l : lines) total += l.height;
    // Two lines of 15 in a height of 40 start at 5. Text taller than the label starts at the top,
    // so its first line stays visible.
    qreal y = bounds.top() + std::max<qreal>(0, (bounds.height() - total) / 2.0);
    QRectF box;
    for (const auto& l : lines) {
        qreal x = bounds.left();
        if (alignment_ & Qt::AlignHCenter)
            x += (bounds.width() - l.width) / 2.0;
        else if (alignment_ & Qt::AlignRight)
            x += bounds.width() - l.width;
        // Blank lines take up height but do not widen the box.
        if (l.width > 0) box |= QRectF(x, y, l.width, l.height);
        y += l.height;
    }
    return box & bounds;
}

bool Label::showsWholeText() const { return wholeIn(layoutLines(width(), fittedFont(width())), width()); }

bool Label::breaksWithinWord() const { return breaksWord(layoutLines(width(), fittedFont(width()))); }

bool Label::breaksWord(const QList<LaidLine>& lines) const {
    // Starts at the second line, as a break needs a line before it. A line starting at 3 in
    // "abcdef" has letters on both sides of the break and counts; one starting after a space or a
    // hyphen does not.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int at = lines.at(i).sourceStart;
        if (at > 0 && at < text_.size() && text_.at(at - 1).isLetterOrNumber() && text_.at(at).isLetterOrNumber()) return true;
    }
    return false;
}

bool Label::wholeIn(const QList<LaidLine>& lines, qreal width) const {
    // One pixel of tolerance for rounding, in width and in height.
    constexpr qreal kSlack = 1.0;
    if (lines.isEmpty()) return true;
    qreal total = 0;
    for (const auto& l : lines) {
        if (l.truncated || l.width > width + kSlack) return false;
        total += l.height;
    }
    if (total > height() + kSlack) return false;
    // Lines beyond the label's count are dropped without a mark when it does not truncate.
    const LaidLine& last = lines.last();
    // With "one two three" cut after the line "two", which starts at 4, " three" is left over and
    // the text is not whole. Leftover spaces or breaks do not count.
    return text_.mid(last.sourceStart + last.text.size()).trimmed().isEmpty();
}

QSize Label::sizeThatFits(const QSize& size) const {
    // A width of zero or less means no limit. The given height is not used.
    const qreal limit = size.width() > 0 ? size.width() : 1e7;
    // Measured in the label's own font, without shrinking.
    const auto lines = layoutLines(limit, font());
    qreal w = 0, h = 0;
    for (const auto& l : lines) {
        w = std::max(w, l.width);
        h += l.height;
    }
    if (lines.isEmpty()) h = 0;
    // Rounded up, so that the text is not truncated for a fraction of a pixel when laid out at
    // this size.
    return QSize(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
}

void Label::sizeToFit() { resize(sizeThatFits(QSize(numberOfLines_ == 1 ? 0 : width(), 0))); }

// With several lines the hint wraps at the current width, so it changes when the label is resized.
QSize Label::sizeHint() const { return sizeThatFits(QSize(numberOfLines_ == 1 ? 0 : width(), 0)); }

void Label::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(event);
}

void Label::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawTextInRect(p, QRectF(rect()));
}

void Label::drawTextInRect(QPainter& painter, const QRectF& rect) {
    // The width comes from `rect`, but when several lines are shrunk they are fitted to the
    // label's own height.
    const QFont font = fittedFont(rect.width());
    const auto lines = layoutLines(rect.width(), font);
    if (lines.isEmpty()) return;
    // The lines hold no scale, so the one layoutLines() used is worked out again for the fonts of
    // the ranges.
    const qreal scale = font.pixelSize() > 0 && this->font().pixelSize() > 0
                            ? static_cast<qreal>(font.pixelSize()) / this->font().pixelSize()
                            : 1.0;
    qreal total = 0;
    for (const auto& l : lines) total += l.height;
    const qreal top = rect.top() + std::max<qreal>(0, (rect.height() - total) / 2.0);
    const QColor color = currentTextColor();

    // Takes the painter as an argument because the shadow path hands in its own.
    auto drawLines = [&](QPainter& p) {
        qreal y = top;
        for (const auto& l : lines) {
            QTextLayout layout;
            // The line's place in the source puts the ranges on the right characters, now with the
            // text colour underneath.
            prepareLayout(layout, l.text, l.sourceStart, font, scale, color);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(1e7);
            layout.endLayout();
            qreal x = rect.left();
            if (alignment_ & Qt::AlignHCenter)
                x += (rect.width() - l.width) / 2.0;
            else if (alignment_ & Qt::AlignRight)
                x += rect.width() - l.width;
            p.save();
            // Text that is too tall or is not truncated can run past `rect`. The save and restore
            // around it leave the caller's clip as it was.
            p.setClipRect(rect);
            layout.draw(&p, QPointF(x, y));
            p.restore();
            y += l.height;
        }
    };

    // Without a visible shadow colour the lines go straight to the painter, whatever offset or
    // blur is set.
    if (shadowColor_.isValid() && shadowColor_.alpha() > 0) {
        Shadow shadow{shadowColor_, shadowOffset_, shadowBlur_};
        Painter::drawWithShadow(painter, rect, shadow, [&](QPainter& lp) { drawLines(lp); });
    } else {
        drawLines(painter);
    }
}

}  // namespace kit
