/*
 * Moves two views sideways by the container's width and reports the end to the context. It places
 * the incoming view at its starting edge, animates both frames, and in the completion detaches a
 * popped view before calling completeTransition().
 */
#include "app/shell/MGSlideAnimatedTransitioning.h"

#include "kit/drawing/ViewAnimation.h"

#include <QPointer>
#include <QWidget>

double MGSlideAnimatedTransitioning::transitionDuration(TransitionContext&) const {
    // The duration is a single-precision 0.3 widened, as the screens were tuned with it.
    return static_cast<double>(static_cast<float>(kDuration));
}

void MGSlideAnimatedTransitioning::animateTransition(TransitionContext& context) {
    QWidget* container = context.containerView();
    QWidget* outgoing = context.fromView();
    QWidget* incoming = context.toView();
    const double duration = transitionDuration(context);
    // With a container 320 wide at x 0, a push takes the incoming view from 320 to 0 and the
    // outgoing one from 0 to -320; a pop goes from -320 to 0 and from 0 to 320.
    const int width = container ? container->geometry().width() : 0;
    const int restX = container ? container->geometry().left() : 0;

    if (incoming) {
        QRect start = incoming->geometry();
        start.moveLeft(reverse_ ? -width : width);
        incoming->setGeometry(start);
        if (container && incoming->parentWidget() != container) incoming->setParent(container);
        // Needed after setParent(), which hides a widget.
        incoming->show();
        incoming->raise();
    }
    const bool reverse = reverse_;
    QPointer<QWidget> in(incoming), out(outgoing);
    TransitionContext* ctx = &context;
    // The first closure captures by reference and must run before this method returns. The
    // completion copies what it needs, and the context must live until then.
    kit::ViewAnimation::animate(
        duration, 0.0, kit::ViewAnimation::Curve::EaseInOut,
        [&] {
            if (in) {
                QRect r = in->geometry();
                r.moveLeft(restX);
                kit::ViewAnimation::setFrame(in, r);
            }
            if (out) {
                QRect r = out->geometry();
                r.moveLeft(reverse ? width : -width);
                kit::ViewAnimation::setFrame(out, r);
            }
        },
        [ctx, out, reverse](bool) {
            if (reverse && out) {
                out->hide();
                // Detached but not deleted: the context is left to dispose of it.
                out->setParent(nullptr);
            }
            ctx->completeTransition(!ctx->transitionWasCancelled());
        });
}
