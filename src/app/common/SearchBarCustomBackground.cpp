#include "app/common/SearchBarCustomBackground.h"

#include "app/common/ZImages.h"
#include "kit/controls/SearchBar.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/drawing/ViewAnimation.h"

#include <QApplication>
#include <QEvent>

void SearchBarCustomBackground::install() {
    static SearchBarCustomBackground* filter = nullptr;
    if (filter || !qApp) return;
    filter = new SearchBarCustomBackground(qApp);
    qApp->installEventFilter(filter);
}

QImage SearchBarCustomBackground::bgImagePortrait() {
    static const QImage image = ZImages::named(QStringLiteral("UISearchBarBack.png"));
    return image;
}

QImage SearchBarCustomBackground::bgImageLandscape() {
    static const QImage image = ZImages::named(QStringLiteral("UISearchBarBack.png"));
    return image;
}

void SearchBarCustomBackground::apply(kit::SearchBar* bar) {
    // Only the kit's own class: subclasses draw themselves.
    if (!bar || bar->metaObject() != &kit::SearchBar::staticMetaObject) return;
    bar->setBackgroundImage(bar->width() > kPortraitWidth ? bgImageLandscape() : bgImagePortrait());
    for (QObject* child : bar->children())
        if (auto* control = qobject_cast<kit::SegmentedControl*>(child)) kit::ViewAnimation::setAlpha(control, 0);
}

bool SearchBarCustomBackground::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Polish || type == QEvent::Resize || type == QEvent::Show)
        if (auto* bar = qobject_cast<kit::SearchBar*>(watched)) apply(bar);
    return false;
}
