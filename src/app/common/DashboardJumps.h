#pragma once
// The row of buttons at the foot of a full-screen dashboard that jump to its sibling dashboards.
#include "kit/Window.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QObject;
class QWidget;
namespace kit {
class Button;
}

namespace DashboardJumps {

// The tallest button of the row (51 points) ends just above the bottom of a screen presented under the status
// strip; at 700 it ran past it.
inline constexpr int kTallest = 51;
inline constexpr int kTop = kit::Window::kHeight - kit::Window::kStatusStripHeight - kTallest - 2;

// A button of the row: its tag, its place after the row's start, its size, the stem of its images and where it
// goes (it gets the button, for the menus that open from it).
struct Jump {
    int tag, dx, width, height;
    const char* image;
    std::function<void(kit::Button*)> open;
};

// Lays the row on `parent` from `x0`, in the order given: each button shows "<stem>_JOQ.png" and, pressed,
// "<stem>_Upon_JOQ.png", and opens what its row says while `context` lives.
std::vector<QPointer<kit::Button>> place(QWidget* parent, int x0, const std::vector<Jump>& jumps,
                                         QImage (*image)(const QString& name), QObject* context);

// The button of the row with `tag`; none when the row has no such button.
kit::Button* withTag(const std::vector<QPointer<kit::Button>>& row, int tag);

}  // namespace DashboardJumps
