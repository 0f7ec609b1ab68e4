#include "app/tasks/TareaDetailFrames.h"

#include "kit/Window.h"

TareaDetailFrames TareaDetailFrames::current() {
    if (kit::isLandscape(kit::Window::statusBarOrientation()))
        return {QSize(960, 600),          QRect(5, 5, 950, 45),      QRect(15, 60, 500, 485),
                QRect(520, 60, 400, 50),  QRect(520, 115, 400, 300), QRect(70, 550, 400, 40),
                QRect(510, 550, 400, 40), QRect(300, 550, 400, 40),  QRect(5, 55, 950, 480)};
    // Its header and six rows need 350 points.
    return {QSize(530, 900),          QRect(5, 5, 520, 45),     QRect(15, 60, 500, 370),
            QRect(15, 440, 500, 50),  QRect(15, 495, 500, 340), QRect(15, 850, 245, 40),
            QRect(270, 850, 245, 40), QRect(15, 850, 500, 40),  QRect(5, 55, 520, 780)};
}
