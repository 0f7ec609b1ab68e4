#pragma once
// Integer tags on any widget and the look-up of a view by tag, depth first from (and including) a root.
class QWidget;

namespace kit {

class ViewTag {
public:
    static void set(QWidget* view, int tag);
    static int of(const QWidget* view);
    // The first widget with `tag`: `root` itself, then its child widgets depth first in stacking order.
    static QWidget* find(QWidget* root, int tag);
};

inline void setTag(QWidget* view, int tag) { ViewTag::set(view, tag); }
inline int tag(const QWidget* view) { return ViewTag::of(view); }
inline QWidget* viewWithTag(QWidget* root, int tag) { return ViewTag::find(root, tag); }

}  // namespace kit
