#pragma once
// Puts the task list into the shell's screen registry: the home page's task tab shows it.
class TaskScreens {
public:
    static void install();
};
