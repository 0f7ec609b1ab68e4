#pragma once
// Where the agenda's parts go, in the screen's coordinates, for the way the tablet is held: lying, the pending list
// beside the week's grid; upright, the week across the whole width and the pending list under it.
#include <QRect>

struct AgendaLayout {
    QRect view;
    QRect navigationBar;
    QRect title;
    int titleFont = 30;
    QRect back;
    QRect next;
    QRect pendientes;
    QRect strip;  // the day names over the grid's columns
    QRect planner;
    QRect nuevaActividad;
    QRect loadingWeek;  // over the grid while another week is read

    // The planner's own parts, in its coordinates.
    struct Planner {
        QRect pendingBar;
        QRect pendingTable;
        QRect dropArea;
    };

    static AgendaLayout forScreen(bool portrait);
    static Planner plannerParts(const QSize& frame, bool portrait);
    // The accompaniment mark of weekday `day` (0 Monday), under its name in the strip.
    QRect mark(int day) const;
};
