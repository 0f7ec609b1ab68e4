#pragma once
// The controls of a screen that a panel laid over it covers: hidden while the panel is up, shown again when it goes.
// Under the panel they can neither be read nor tapped, and a part left showing at the panel's edge takes taps meant
// for the panel's own bar.
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <initializer_list>
#include <vector>

class CoveredControls {
public:
    // Hides those of `controls` that are shown and meet `panel` (in their parent's coordinates).
    void cover(const QRect& panel, std::initializer_list<QWidget*> controls);
    // Shows again what `cover` hid and still exists.
    void uncover();

private:
    std::vector<QPointer<QWidget>> hidden_;
};
