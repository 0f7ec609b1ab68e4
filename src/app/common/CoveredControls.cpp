/*
 * Hides covered controls and remembers them for uncover; controls already hidden are not recorded,
 * so uncover does not reveal them.
 */
#include "app/common/CoveredControls.h"

void CoveredControls::cover(const QRect& panel, std::initializer_list<QWidget*> controls) {
    for (QWidget* c : controls)
        if (c && !c->isHidden() && c->geometry().intersects(panel)) {
            c->hide();
            hidden_.emplace_back(c);
        }
}

void CoveredControls::uncover() {
    for (const QPointer<QWidget>& c : hidden_)
        if (c) c->show();
    hidden_.clear();
}
