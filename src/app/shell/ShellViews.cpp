/*
 * Static helpers that restyle widgets, switch their mouse input and swap screens on a navigation
 * controller, keeping no state of their own. The three fades share one order: reject a null
 * argument, start the fade on the column's view if it is loaded, then change the stack with
 * animation off. A null widget is ignored, and the queries answer it with false or an empty list.
 */
#include "app/shell/ShellViews.h"

#include "app/common/ZColor.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/ViewTag.h"
#include "kit/controller/ViewTransition.h"
#include "kit/drawing/LayerStyle.h"

#include <QWidget>

QColor ShellViews::barTint() {
    QColor green = ZColor::greenTervalon();
    green.setAlpha(255);
    return green;
}

void ShellViews::setClearBackground(QWidget* view) {
    if (!view) return;
    view->setAutoFillBackground(false);
    if (kit::LayerStyle* style = kit::LayerStyle::find(view)) style->setBackground(QBrush());
    view->update();
}

void ShellViews::setBackground(QWidget* view, const QBrush& brush) {
    if (!view) return;
    view->setAutoFillBackground(false);
    kit::LayerStyle::of(view)->setBackground(brush);
}

void ShellViews::fadePush(kit::NavigationController* navigation, kit::ViewController* controller) {
    if (!navigation || !controller) return;
    if (navigation->isViewLoaded()) kit::ViewTransition::fade(navigation->view(), kFadeSeconds);
    navigation->pushViewController(controller, false);
}

void ShellViews::fadeReplaceTop(kit::NavigationController* navigation, kit::ViewController* controller) {
    if (!navigation || !controller) return;
    QList<kit::ViewController*> stack = navigation->viewControllers();
    // With fewer than two controllers there is nothing above the root to replace, so [root] grows
    // to [root, controller], while [root, a] goes on below and becomes [root, controller].
    if (stack.size() < 2) {
        fadePush(navigation, controller);
        return;
    }
    if (navigation->isViewLoaded()) kit::ViewTransition::fade(navigation->view(), kFadeSeconds);
    stack.last() = controller;
    navigation->setViewControllers(stack, false);
}

void ShellViews::fadePushAbove(kit::NavigationController* navigation, kit::ViewController* controller,
                               const std::function<bool(const kit::ViewController*)>& keep) {
    if (!navigation || !controller) return;
    // The edits are made on a local list, so the column changes once, at setViewControllers. With
    // [root, a, b] and a `keep` that rejects b and accepts a, the result is [root, a, controller].
    // The size test runs first, so the root is not put to `keep`.
    QList<kit::ViewController*> stack = navigation->viewControllers();
    while (stack.size() > 1 && !keep(stack.last())) stack.removeLast();
    if (navigation->isViewLoaded()) kit::ViewTransition::fade(navigation->view(), kFadeSeconds);
    stack.append(controller);
    navigation->setViewControllers(stack, false);
}

void ShellViews::setUserInteractionEnabled(QWidget* view, bool enabled) {
    // The attribute means the opposite of the flag, hence the negation here and in the getter.
    if (view) view->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

bool ShellViews::isUserInteractionEnabled(const QWidget* view) {
    return view && !view->testAttribute(Qt::WA_TransparentForMouseEvents);
}

QList<QWidget*> ShellViews::subviewsWithTag(QWidget* view, int tag) {
    QList<QWidget*> found;
    if (!view) return found;
    // children() gives direct children only, and the cast skips those that are not widgets, such
    // as layouts.
    for (QObject* child : view->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && kit::ViewTag::of(w) == tag) found << w;
    return found;
}
