#pragma once
// Puts the point-of-sale menu into the shell's screen registry (the summary menu the list re-targets, the master
// menu the list pushes over itself, the header card of the deduplication's rows), and its screen kind into the
// history's kind registry.
class PdvDetailScreens {
public:
    static void install();
};
