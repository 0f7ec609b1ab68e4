#pragma once
// Where the alert sheet's parts go: the header beside the results on a tablet held sideways; held upright the results
// (with their buttons) come under the header, where a sheet as wide as the sideways one would run off the window, and
// the sheet stays as tall as the window so that its closing button is in sight.
#include <QRect>
#include <QSize>

struct AlertSheetFrames {
    QSize sheet;
    QRect bar, header, results, resultPicker, close;
    int buttonsY = 0;
    int columnX = 0;  // where the results' column starts: the add, delete and cancel buttons are placed from it

    // The buttons over the results, from their sideways places (the results' column starting at 500).
    QRect resultButton(int sidewaysX, int width) const { return QRect(columnX + sidewaysX - 500, buttonsY, width, 30); }

    // For the window's orientation now.
    static AlertSheetFrames current();
};
