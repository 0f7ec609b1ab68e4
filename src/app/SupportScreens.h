#pragma once
// Puts the support and full resynchronization screens into the shell's screen registry, both answering the home
// pane that opens them.
class SupportScreens {
public:
    static void install();
};
