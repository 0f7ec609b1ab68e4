#pragma once
// Puts the weekly agenda into the shell: the menu column's "Mi Agenda" and the screen kind of the history.
class AgendaArea {
public:
    AgendaArea() = delete;
    static void install();
};
