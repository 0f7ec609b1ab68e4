#pragma once
// Puts the support screen into the shell's screen registry, restarting through the home pane that opens it.
class SupportScreens {
public:
    static void install();
};
