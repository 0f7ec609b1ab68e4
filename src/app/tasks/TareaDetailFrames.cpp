#include "app/tasks/TareaDetailFrames.h"

#include "kit/Window.h"

TareaDetailFrames TareaDetailFrames::current() {
    if (kit::isLandscape(kit::Window::statusBarOrientation()))
        return {QSize(960, 600),          QRect(5, 5, 950, 45),      QRect(15, 60, 500, 485),
                QRect(520, 60, 400, 50),  QRect(520, 115, 400, 300), QRect(70, 550, 400, 40),
                QRect(510, 550, 400, 40), QRect(300, 550, 400, 40),  QRect(5, 55, 950, 480)};
    // Its header and six rows need 350 points; the questionnaire's box is 740 points wide, and the sheet holds it.
    return {QSize(760, 900),          QRect(5, 5, 750, 45),     QRect(15, 60, 730, 370),
            QRect(15, 440, 730, 50),  QRect(15, 495, 730, 340), QRect(15, 850, 360, 40),
            QRect(385, 850, 360, 40), QRect(15, 850, 730, 40),  QRect(5, 55, 750, 780)};
}
