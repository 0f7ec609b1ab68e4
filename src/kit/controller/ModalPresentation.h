#pragma once
// How a presented controller's view is shown over its presenter: full screen, page sheet, form sheet
// (centred, over a dimmed background) or over the presenter's own view, and how it comes in and goes out.
#include "kit/controller/ViewController.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>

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
    // A controller presented over the window that refuses the orientation the interface is in turns the interface
    // to one it takes for as long as it is shown (a landscape-only screen on a tablet held upright), and back when
    // it goes.
    void turnInterface();
    void turnBack();

    QWidget* host() const { return host_; }
    QWidget* container() const { return container_; }
    // Where the presented view lies, in host coordinates.
    QRect sheetRect() const;

private:
    static QWidget* hostFor(ViewController* presenting, ModalPresentationStyle style);
    bool isSheet() const;

    QPointer<ViewController> presented_;
    ModalPresentationStyle style_;
    ModalTransitionStyle transition_;
    QPointer<QWidget> host_;
    QPointer<QWidget> container_;
    QPointer<QWidget> sheet_;
    std::optional<InterfaceOrientation> turnedFrom_;
};

}  // namespace kit
