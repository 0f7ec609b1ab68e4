#include "app/commterms/CTUmbralesFrames.h"

#include "kit/Window.h"

CTUmbralesFrames CTUmbralesFrames::current() {
    if (kit::isLandscape(kit::Window::statusBarOrientation()))
        return {QSize(900, 500),          QRect(0, 0, 900, 40),    QRect(860, 10, 32, 34),      QRect(45, 85, 810, 40),
                QRect(45, 125, 810, 289), QRect(70, 450, 760, 40), {178, 174, 174, 174, 55, 55}};
    // Upright the sheet keeps a margin to the window's edges; the text columns give up what the sheet lost and the
    // numbers keep their width.
    return {QSize(720, 500),          QRect(0, 0, 720, 40),    QRect(680, 10, 32, 34),      QRect(20, 85, 680, 40),
            QRect(20, 125, 680, 289), QRect(20, 450, 680, 40), {146, 141, 141, 142, 55, 55}};
}
