/*
 * Measures and paints the title of a table section in its plain or grouped look. A table asks for
 * the height first and then creates a view of that size, so measuring and painting have to agree
 * on font and side inset; both take them from the same constants and helper.
 */
#include "kit/table/TableSectionView.h"

#include "kit/controller/Theme.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace kit {

namespace {
constexpr int kPlainSectionHeight = 24;
constexpr int kGroupedHeaderTextSize = 17;
constexpr int kGroupedFooterTextSize = 15;

int sectionTitleInset(int width) { return width > 400 ? 54 : 19; }
}  // namespace

TableSectionView::TableSectionView(QString title, TableViewStyle style, bool footer, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), style_(style), footer_(footer) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// An untitled plain section takes no room, while an untitled grouped one keeps a gap of 10.
// Otherwise the wrapped text is measured: at width 320 the inset is 19, the text gets 282, and a
// header whose text is 20 high needs 42.
int TableSectionView::heightFor(const QString& title, TableViewStyle style, bool footer, int width) {
    if (style == TableViewStyle::Plain) return title.isEmpty() ? 0 : kPlainSectionHeight;
    if (title.isEmpty()) return 10;
    const QFontMetrics fm(Theme::font(footer ? kGroupedFooterTextSize : kGroupedHeaderTextSize, !footer));
    // The lower bound keeps a very narrow table from measuring with no width or a negative one.
    const int textWidth = std::max(40, width - 2 * sectionTitleInset(width));
    const int text = fm.boundingRect(QRect(0, 0, textWidth, 1000), Qt::TextWordWrap, title).height();
    return text + (footer ? 16 : 22);
}

void TableSectionView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (style_ == TableViewStyle::Plain) {
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(144, 159, 171));
        g.setColorAt(1, QColor(184, 193, 200));
        p.fillRect(rect(), g);
        p.setPen(QColor(0, 0, 0, 60));
        p.setFont(Theme::font(17, true));
        // A dark copy one pixel lower is drawn first as the shadow of the white title.
        p.drawText(rect().adjusted(12, 1, -12, 1), Qt::AlignLeft | Qt::AlignVCenter, title_);
        p.setPen(Qt::white);
        p.drawText(rect().adjusted(12, 0, -12, 0), Qt::AlignLeft | Qt::AlignVCenter, title_);
        return;
    }
    const int inset = sectionTitleInset(width());
    // A header's text stands 8 above the rows that follow it; a footer's hangs 6 below the rows
    // before it.
    const QRect text = rect().adjusted(inset, footer_ ? 6 : 0, -inset, footer_ ? 0 : -8);
    const int flags = Qt::TextWordWrap | (footer_ ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignBottom);
    p.setFont(Theme::font(footer_ ? kGroupedFooterTextSize : kGroupedHeaderTextSize, !footer_));
    p.setPen(Qt::white);
    // The light copy beneath has to be painted first, or it would cover the title.
    p.drawText(text.translated(0, 1), flags, title_);
    p.setPen(Theme::headerText());
    p.drawText(text, flags, title_);
}

}  // namespace kit
