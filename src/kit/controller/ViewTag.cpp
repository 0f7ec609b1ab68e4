/*
 * Stores the tag as a dynamic property on the widget, so an untagged widget reads as 0 and a
 * search for 0 stops at the first untagged one.
 */
#include "kit/controller/ViewTag.h"

#include <QWidget>

namespace kit {

namespace {
constexpr const char* kTagProperty = "kit_tag";
}  // namespace

void ViewTag::set(QWidget* view, int tag) {
    if (view) view->setProperty(kTagProperty, tag);
}

int ViewTag::of(const QWidget* view) {
    if (!view) return 0;
    const QVariant v = view->property(kTagProperty);
    return v.isValid() ? v.toInt() : 0;
}

QWidget* ViewTag::find(QWidget* root, int tag) {
    if (!root) return nullptr;
    if (of(root) == tag) return root;
    for (QObject* child : root->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Child windows such as dialogs are skipped with everything below them.
        if (!w || w->isWindow()) continue;
        if (QWidget* found = find(w, tag)) return found;
    }
    return nullptr;
}

}  // namespace kit
