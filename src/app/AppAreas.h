#pragma once
// Installs every functional area of the application into the shell's screen registry, as the application starts.
// The application and the tests that walk it call this one function, so that a walk sees what a user sees.
// The embedded web pages live in a target of their own and are installed next to this by whoever links them.
class AppAreas {
public:
    static void install();
};
