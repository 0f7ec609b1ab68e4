/*
 * Builds a row of image buttons from a list of jumps and finds one of them again by its tag. The
 * buttons are children of the parent widget and the row holds weak pointers, so a look-up passes
 * over those already destroyed.
 */
#include "app/common/DashboardJumps.h"

#include "kit/controller/ViewTag.h"
#include "kit/controls/Button.h"

namespace DashboardJumps {

std::vector<QPointer<kit::Button>> place(QWidget* parent, int x0, const std::vector<Jump>& jumps,
                                         QImage (*image)(const QString& name), QObject* context) {
    std::vector<QPointer<kit::Button>> row;
    for (const Jump& j : jumps) {
        auto* b = new kit::Button(kit::Button::Type::Custom, parent);
        // The control's tag answers the screen's own look-up; the view's a search of the view tree.
        b->setTag(j.tag);
        kit::setTag(b, j.tag);
        // Each offset counts from the row's start, not from the button before it.
        b->setGeometry(x0 + j.dx, kTop, j.width, j.height);
        b->setImage(image(QString::fromLatin1(j.image) + QStringLiteral("_JOQ.png")));
        b->setImage(image(QString::fromLatin1(j.image) + QStringLiteral("_Upon_JOQ.png")), kit::ControlState::Highlighted);
        // The handler copies `open` because `j` refers into the caller's list, which may be gone
        // by the time of a tap.
        b->addTarget([b, open = j.open](kit::Control*) { open(b); }, kit::ControlEvent::TouchUpInside, context);
        row.emplace_back(b);
    }
    return row;
}

// The first button wins when a tag is repeated.
kit::Button* withTag(const std::vector<QPointer<kit::Button>>& row, int tag) {
    for (const auto& b : row)
        if (b && b->tag() == tag) return b;
    return nullptr;
}

}  // namespace DashboardJumps
