#pragma once
// Where the task sheet's parts go: two columns side by side on a tablet held sideways, one column (the header, then
// the comment, then the buttons) held upright, where a sheet as wide as the sideways one would run off the window.
#include <QRect>
#include <QSize>

struct TareaDetailFrames {
    QSize sheet;
    QRect bar, header, commentTitle, comment, done, cancel, evaluate, survey;

    // For the window's orientation now.
    static TareaDetailFrames current();
};
