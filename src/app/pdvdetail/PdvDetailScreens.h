#pragma once
// Puts the point-of-sale menu into the shell's screen registry (the summary menu the list re-targets), its header
// card into the multi-selection rows, and its screen kind into the history's kind registry.
class PdvDetailScreens {
public:
    static void install();
};
