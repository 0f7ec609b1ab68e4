#pragma once
// What the window draws, read on its pixels: a text that does not stand out from what is behind it (a contrast of at
// least 4.5:1 between the text's colour and its background, as WCAG 2.1 asks of body text), and a list whose rows
// hold texts but are drawn as one solid band of colour. Checked on the panes and the popovers the window shows now.
#include "support/FrameCheck.h"

#include "kit/alert/AlertWidget.h"
#include "kit/controller/PopoverView.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QImage>
#include <QLabel>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

namespace testsupport {

namespace drawntext_detail {

constexpr double kMinimumContrast = 4.5;
// Of a list's rows, the share of pixels one colour may take: rows of short texts draw a little more than this.
constexpr double kBandShare = 0.999;
constexpr int kLeastBandHeight = 20;

// The pixel loops run over every pane of every screen a suite checks: optimised even where the test code that
// includes them is not.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC optimize("Og")
#endif

inline double luminance(QRgb c) {
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

inline double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Colours {
    std::unordered_map<QRgb, int> counts;
    int pixels = 0;
    QRgb mode = 0;
    int modeCount = 0;
};

// Counted by runs of one colour along each line, read straight off the lines of a 32-bit image: a list's rows and a
// text's background are long runs, and one count per run instead of per pixel gives the same counts and mode.
inline Colours coloursIn(const QImage& image, const QRect& box) {
    Colours out;
    const QRect r = box & image.rect();
    const bool direct = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QRgb* line = direct ? reinterpret_cast<const QRgb*>(image.constScanLine(y)) : nullptr;
        const auto at = [&](int x) { return (line ? line[x] : image.pixel(x, y)) | 0xff000000u; };
        for (int x = r.left(); x <= r.right();) {
            const QRgb c = at(x);
            int run = 1;
            while (x + run <= r.right() && at(x + run) == c) ++run;
            x += run;
            const int n = out.counts[c] += run;
            out.pixels += run;
            if (n > out.modeCount) {
                out.mode = c;
                out.modeCount = n;
            }
        }
    }
    return out;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC pop_options
#endif

// Colours told apart by their upper four bits: the rows of a gradient fall into a few such shades.
inline QRgb shadeOf(QRgb c) { return c & 0xfff0f0f0u; }

// The colour most of the box is drawn in, taking a gradient's near colours as one: a text on a gradient crossed by
// a line of one colour (a cell's border) lies on the gradient, though the line's colour alone counts more pixels.
inline QRgb backgroundOf(const Colours& colours) {
    std::unordered_map<QRgb, int> shades;
    for (const auto& [colour, count] : colours.counts) shades[shadeOf(colour)] += count;
    QRgb shade = 0;
    int most = 0;
    for (const auto& [s, count] : shades)
        if (count > most) {
            shade = s;
            most = count;
        }
    QRgb background = colours.mode;
    int counted = 0;
    for (const auto& [colour, count] : colours.counts)
        if (shadeOf(colour) == shade && count > counted) {
            background = colour;
            counted = count;
        }
    return background;
}

// What is behind a text is the colour most of its box is drawn in; the text's own is the one that stands out from it
// the most (the heart of a glyph, where smoothing does not blend it into the background).
struct Reading {
    QRgb background = 0;
    QRgb text = 0;
    double ratio = 1;
};

inline std::optional<Reading> readText(const QImage& image, const QRect& box) {
    const Colours colours = coloursIn(image, box);
    if (colours.pixels < 4) return std::nullopt;
    const QRgb background = backgroundOf(colours);
    Reading r{background, background, 1};
    for (const auto& [colour, count] : colours.counts)
        if (const double c = contrast(background, colour); c > r.ratio) r = {background, colour, c};
    return r;
}

inline QString hex(QRgb c) { return QStringLiteral("#%1").arg(c & 0xffffffu, 6, 16, QLatin1Char('0')); }

inline QRect inWindow(const QRect& inPane, const QWidget* pane) {
    return QRect(pane->mapTo(pane->window(), inPane.topLeft()), inPane.size());
}

// The popovers over the window: what they cover is not read, what they hold is.
struct ShownPopover {
    const kit::PopoverView* view;
    QRect frame;  // in the window's coordinates
};

inline std::vector<ShownPopover> popoverFrames(const QWidget* window) {
    std::vector<ShownPopover> out;
    for (const kit::PopoverView* p : window->findChildren<kit::PopoverView*>())
        if (p->isVisible()) out.push_back({p, QRect(p->mapTo(window, QPoint(0, 0)), p->size())});
    return out;
}

// Whether another popover than the one `w` stands in lies over its box (a popover opened from a popover's row covers
// that popover's other rows).
inline bool underPopover(const QWidget* w, const QRect& box, const std::vector<ShownPopover>& popovers) {
    const kit::PopoverView* own = nullptr;
    for (const QWidget* p = w; p && !own; p = p->parentWidget()) own = qobject_cast<const kit::PopoverView*>(p);
    for (const ShownPopover& p : popovers)
        if (p.view != own && p.frame.intersects(box)) return true;
    return false;
}

// Whether what the window shows at the middle of `box` is another view than `w` or one that holds it: a sheet's
// dimmed backdrop, or a view laid over it. A text lets taps through to what holds it, so that one counts as its own.
inline bool coveredByAnother(const QWidget* w, const QRect& box) {
    const QWidget* window = w->window();
    const QWidget* at = window->childAt(box.center());
    return at && at != w && !w->isAncestorOf(at) && !at->isAncestorOf(w);
}

inline bool hasText(const QWidget* w) {
    if (auto* l = qobject_cast<const kit::Label*>(w)) return !l->text().trimmed().isEmpty();
    if (auto* l = qobject_cast<const QLabel*>(w)) return !l->text().trimmed().isEmpty() && l->textFormat() != Qt::RichText;
    return false;
}

// The lists of `root` whose rows hold texts and are drawn one colour all over: named once, their texts with them.
inline void checkBands(QWidget* root, const QWidget* pane, const QImage& image, const std::vector<ShownPopover>& popovers,
                       QSet<const QWidget*>& banded, std::vector<FrameFault>& faults) {
    for (kit::TableView* table : root->findChildren<kit::TableView*>()) {
        if (!framecheck_detail::visibleIn(table, pane)) continue;
        QRect rows;
        std::vector<const QWidget*> texts;
        for (kit::TableViewCell* cell : table->visibleCells()) {
            if (!framecheck_detail::visibleIn(cell, pane)) continue;
            const QRect drawn = framecheck_detail::drawnRect(cell, cell->rect(), pane);
            if (drawn.isEmpty()) continue;
            bool holdsText = false;
            for (const QWidget* w : cell->findChildren<QWidget*>())
                if (hasText(w) && framecheck_detail::visibleIn(w, pane)) {
                    texts.push_back(w);
                    holdsText = true;
                }
            if (holdsText) rows |= inWindow(drawn, pane);
        }
        // A list scrolled or cut down to a sliver shows too little of its rows to tell.
        if (texts.size() < 2 || rows.height() < kLeastBandHeight || underPopover(table, rows, popovers)) continue;
        const Colours colours = coloursIn(image, rows);
        if (colours.pixels == 0 || colours.modeCount < kBandShare * colours.pixels) continue;
        for (const QWidget* w : texts) banded.insert(w);
        faults.push_back(
            {FrameFault::Kind::SolidBand, framecheck_detail::describe(table), hex(colours.mode), rows, pane->rect()});
    }
}

inline void checkTexts(QWidget* root, const QWidget* pane, const QImage& image, const std::vector<ShownPopover>& popovers,
                       const QSet<const QWidget*>& banded, std::vector<FrameFault>& faults) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // A control greyed out is not for reading: it says it cannot be used.
        if (w->isWindow() || banded.contains(w) || !hasText(w) || !w->isEnabled() || !framecheck_detail::visibleIn(w, pane))
            continue;
        const auto box = framecheck_detail::textBox(w);
        if (!box) continue;
        const QRect drawn = framecheck_detail::drawnRect(w, *box, pane);
        if (drawn.width() < 2 || drawn.height() < 2) continue;
        // Of a text scrolled mostly out of its list, or out of the window (a pane wider than the window scrolls in
        // it), too little is left to read.
        const QRect shown = inWindow(drawn, pane) & pane->window()->rect();
        if (shown.width() * 2 < box->width() || shown.height() * 2 < box->height()) continue;
        if (underPopover(w, shown, popovers) || coveredByAnother(w, shown)) continue;
        const auto reading = readText(image, shown);
        if (!reading || reading->ratio >= kMinimumContrast) continue;
        faults.push_back(
            {FrameFault::Kind::LowContrast, framecheck_detail::describe(w),
             QStringLiteral("%1 on %2, %3:1").arg(hex(reading->text), hex(reading->background)).arg(reading->ratio, 0, 'f', 1),
             shown, pane->rect()});
    }
}

}  // namespace drawntext_detail

// Which texts the check reads: all of them, only those of the popovers, or none (bands are looked for everywhere).
enum class TextsRead { All, InPopovers, None };

// Every text on what `top` shows now that a reader cannot tell from its background, and every list drawn as a band.
inline std::vector<FrameFault> drawnTextFaults(kit::ViewController* top, TextsRead read = TextsRead::All) {
    std::vector<FrameFault> faults;
    const std::vector<QWidget*> panes = visiblePanes(top);
    // Held upright, the menu column is kept out of the window: its pixels are not what the user sees.
    const auto shownPane = std::find_if(panes.begin(), panes.end(), [](const QWidget* p) { return p->isVisible(); });
    if (shownPane == panes.end()) return faults;
    QWidget* window = (*shownPane)->window();
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::vector<drawntext_detail::ShownPopover> popovers = drawntext_detail::popoverFrames(window);
    // Under an alert the window is dimmed on purpose: its texts are not for reading until the alert goes.
    const auto alerts = window->findChildren<kit::AlertWidget*>();
    if (std::any_of(alerts.begin(), alerts.end(), [](const kit::AlertWidget* a) { return a->isVisible(); }))
        read = TextsRead::None;
    QSet<const QWidget*> banded;
    for (QWidget* pane : panes) {
        if (!pane->isVisible() || pane->window() != window) continue;
        drawntext_detail::checkBands(pane, pane, image, popovers, banded, faults);
        if (read == TextsRead::All) drawntext_detail::checkTexts(pane, pane, image, popovers, banded, faults);
    }
    // What the popovers hold is read where they stand, over whichever pane opened them; a screen presented over the
    // window covers those under it.
    for (kit::PopoverView* popover : window->findChildren<kit::PopoverView*>()) {
        if (!popover->isVisible()) continue;
        const QWidget* atCentre = window->childAt(popover->mapTo(window, popover->rect().center()));
        if (atCentre != popover && !popover->isAncestorOf(atCentre)) continue;
        drawntext_detail::checkBands(popover, popover, image, popovers, banded, faults);
        if (read != TextsRead::None) drawntext_detail::checkTexts(popover, popover, image, popovers, banded, faults);
    }
    return faults;
}

}  // namespace testsupport
