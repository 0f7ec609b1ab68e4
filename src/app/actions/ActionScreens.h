#pragma once
// Puts the action screens into the shell's screen registry: the menu entry for actions opens the action list
// with its detail, and a lead's action opens as a detail reached from the activation.
class ActionScreens {
public:
    static void install();
};
