#include "app/alerts/AlertSheetFrames.h"

#include "kit/Window.h"

AlertSheetFrames AlertSheetFrames::current() {
    if (kit::isLandscape(kit::Window::statusBarOrientation()))
        return {QSize(920, 700),
                QRect(5, 5, 910, 45),
                QRect(15, 60, 470, 590),
                QRect(500, 100, 400, 400),
                QRect(500, 100, 400, 550),
                QRect(20, 650, 880, 40),
                65,
                500};
    // Upright the whole sheet fits the window (1,004 points under the status strip): the header keeps its height,
    // the results' list below it is shorter and scrolls, so that "Finalizar" stays in sight.
    return {QSize(500, 1000),
            QRect(5, 5, 490, 45),
            QRect(15, 60, 470, 590),
            QRect(15, 690, 470, 255),
            QRect(15, 690, 470, 255),
            QRect(20, 952, 460, 40),
            655,
            15};
}
