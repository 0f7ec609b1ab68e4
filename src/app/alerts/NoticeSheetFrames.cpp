/*
 * Picks one of two fixed layouts from the status bar's orientation at the time of the call, so a
 * rotated sheet has to ask again.
 */
#include "app/alerts/NoticeSheetFrames.h"

#include "kit/Window.h"

NoticeSheetFrames NoticeSheetFrames::current() {
    if (kit::isLandscape(kit::Window::statusBarOrientation()))
        return {QSize(960, 500),           QRect(5, 5, 950, 45),    QRect(15, 70, 490, 375), QRect(520, 60, 400, 50),
                QRect(520, 115, 400, 300), QRect(70, 450, 400, 40), QRect(520, 450, 400, 40)};
    return {QSize(520, 880),          QRect(5, 5, 510, 45),    QRect(15, 70, 490, 375), QRect(15, 455, 490, 50),
            QRect(15, 510, 490, 300), QRect(15, 825, 240, 40), QRect(265, 825, 240, 40)};
}
