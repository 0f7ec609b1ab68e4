#pragma once
// How a presented controller's view is shown over its presenter: full screen, page sheet, form sheet
// (centred, over a dimmed background) or over the presenter's own view, and how it comes in and goes out. Every
// style lies inside the window the way the tablet is held: a desktop window cannot turn under a screen that takes
// only the other orientation (a landscape-only screen on a tablet held upright), so such a screen, and a sheet
// asking for more room than the window has, keeps its size and is shown in a scroller that fits the window,
// every part of it in reach.
#include "kit/controller/ViewController.h"
#include "kit/controls/ScrollView.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

namespace kit {

class ModalPresentation {
public:
    static constexpr QSize kFormSheetSize{540, 620};
    static constexpr int kPageSheetWidth = 768;

    ModalPresentation(ViewController* presented, ViewController* presenting);
    ~ModalPresentation();
    ModalPresentation(const ModalPresentation&) = delete;
    ModalPresentation& operator=(const ModalPresentation&) = delete;

    // Whether the presenter goes off screen (and so gets its disappearance calls).
    bool coversPresenter() const;
    void show(bool animated, std::function<void()> done);
    void hide(bool animated, std::function<void()> done);
    // Follows a new preferred size or host size.
    void relayout();
    // Ends any transition running over the host.
    void finishTransitions();

    QWidget* host() const { return host_; }
    QWidget* container() const { return container_; }
    // Where the presented view lies, in host coordinates.
    QRect sheetRect() const;
    // The size the presented view is laid out at: its sheet's, but where the screen asks for more room than the
    // window gives, what it asks for (a form sheet's preferred size, or a screen that does not take the orientation
    // the interface is in: its sheet's size in the first orientation it takes). It is then shown in a scroller.
    QSize laidOutSize() const;

private:
    static QWidget* hostFor(ViewController* presenting, ModalPresentationStyle style);
    QRect sheetRectIn(const QRect& area) const;
    // Puts the presented view in its sheet, or in a scroller inside it when it is laid out larger.
    void placeView();
    bool isSheet() const;

    QPointer<ViewController> presented_;
    ModalPresentationStyle style_;
    ModalTransitionStyle transition_;
    QPointer<QWidget> host_;
    QPointer<QWidget> container_;
    QPointer<QWidget> sheet_;
    QPointer<ScrollView> scroller_;
};

}  // namespace kit
