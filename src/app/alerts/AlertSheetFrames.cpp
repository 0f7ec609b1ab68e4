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
    return {QSize(500, 1290),
            QRect(5, 5, 490, 45),
            QRect(15, 60, 470, 590),
            QRect(15, 705, 470, 500),
            QRect(15, 705, 470, 500),
            QRect(20, 1230, 460, 40),
            670,
            15};
}
