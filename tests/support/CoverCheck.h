#pragma once
// A view laid over the whole window to hold the user off while work ends (the restart's cover), read on what the
// window shows: it dims every pixel under the status strip (nothing left beside it, nothing standing over it), and
// each of its texts lies whole inside it and the window and stands out from what it dims.
#include "support/DrawnTextCheck.h"
#include "support/TextFitCheck.h"

#include "kit/Window.h"

#include <QImage>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

namespace testsupport {

namespace cover_detail {

// Between what covers the window coarsely sampled, where a finger would land.
constexpr int kSampleStep = 16;

inline QRect inWindow(const QWidget* w, const QRect& local) {
    return QRect(w->mapTo(w->window(), local.topLeft()), local.size());
}

// The area the cover must hide: the window's content area, in the window's coordinates (a plain widget: all of it).
inline QRect hiddenArea(const QWidget* window) {
    if (auto* w = qobject_cast<const kit::Window*>(window)) return inWindow(w->contentArea(), w->contentArea()->rect());
    return window->rect();
}

inline bool onCover(const QWidget* cover, const QWidget* at) { return at && (at == cover || cover->isAncestorOf(at)); }

}  // namespace cover_detail

// Every fault of `cover` on `shown`, the window's pixels as the screen shows them; `keeps` is the share of what lies
// under it that a pixel of the cover shows at most (a black cover at alpha 0.7 keeps 0.3).
inline std::vector<FrameFault> coverFaults(QWidget* cover, const QImage& shown, double keeps) {
    using namespace cover_detail;
    std::vector<FrameFault> faults;
    const QWidget* window = cover->window();
    const QRect area = hiddenArea(window);
    const QImage image = shown.convertToFormat(QImage::Format_RGB32);
    std::vector<const QWidget*> texts;
    for (const QWidget* w : cover->findChildren<QWidget*>())
        if (drawntext_detail::hasText(w) && framecheck_detail::visibleIn(w, cover)) texts.push_back(w);

    // Under its texts the pixels are the text's: those are read for contrast below.
    const auto underText = [&](QPoint p) {
        return std::any_of(texts.begin(), texts.end(), [&](const QWidget* w) { return inWindow(w, w->rect()).contains(p); });
    };
    const int brightest = static_cast<int>(std::ceil(255 * keeps)) + 1;
    int bright = 0;
    QRect brightBox;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (std::max({qRed(c), qGreen(c), qBlue(c)}) <= brightest || underText({x, y})) continue;
            ++bright;
            brightBox |= QRect(x, y, 1, 1);
        }
    if (bright > 0)
        faults.push_back(
            {FrameFault::Kind::Uncovered, framecheck_detail::describe(cover), QString::number(bright), brightBox, area});
    for (int y = area.top(); y <= area.bottom(); y += kSampleStep)
        for (int x = area.left(); x <= area.right(); x += kSampleStep)
            if (const QWidget* at = window->childAt(x, y); !onCover(cover, at)) {
                faults.push_back({FrameFault::Kind::ControlCovered, framecheck_detail::describe(cover),
                                  at ? framecheck_detail::describe(at) : QStringLiteral("nothing"), QRect(x, y, 1, 1), area});
                y = area.bottom() + 1;  // one is enough to say what stands over it
                break;
            }

    // Its texts: whole, inside the cover and inside the window, readable on what the cover dims.
    framecheck_detail::checkPane(cover, faults);
    textfit_detail::checkPane(cover, faults);
    for (const QWidget* w : texts)
        if (const auto box = framecheck_detail::textBox(w); box && !area.contains(inWindow(w, *box)))
            faults.push_back({FrameFault::Kind::OutsideWindow, framecheck_detail::describe(w), {}, inWindow(w, *box), area});
    QSet<const QWidget*> banded;
    drawntext_detail::checkTexts(cover, cover, image, drawntext_detail::popoverFrames(window), banded, faults);
    return faults;
}

}  // namespace testsupport
