#pragma once
// Registers the point-of-sale detail panels with the shell's screen slots and their kinds with the history.
class PdvPanelScreens {
public:
    static void install();
};
