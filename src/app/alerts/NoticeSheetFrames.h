#pragma once
// Where the notice sheet's parts go: two columns side by side on a tablet held sideways, one column (the header,
// then the comment, then the two decisions) held upright, where a sheet as wide as the sideways one would run off the
// window.
#include <QRect>
#include <QSize>

struct NoticeSheetFrames {
    QSize sheet;
    QRect bar, header, commentTitle, comment, accept, reject;

    // For the window's orientation now.
    static NoticeSheetFrames current();
};
