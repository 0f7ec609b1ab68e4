/*
 * Looks for the presenter from the top: the key window's root screen, or the outermost parent of
 * `from` when there is none, then along the chain of presented sheets. With sheet A open, sheet B
 * goes over A.
 */
#include "app/alerts/FormSheets.h"

#include "kit/Window.h"
#include "kit/controller/ViewController.h"

void FormSheets::present(kit::ViewController* from, kit::ViewController* sheet, QSize size) {
    sheet->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    sheet->setPreferredContentSize(size);
    kit::ViewController* presenter = nullptr;
    if (auto* window = kit::Window::keyWindow()) presenter = window->rootViewController();
    if (!presenter) {
        presenter = from;
        while (presenter->parentViewController()) presenter = presenter->parentViewController();
    }
    // A sheet already shown presents the next one over itself.
    while (presenter->presentedViewController()) presenter = presenter->presentedViewController();
    presenter->presentViewController(sheet, true);
}
