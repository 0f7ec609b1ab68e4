#pragma once
// Installs every functional area of the application into the shell's screen registry, as the application starts.
// The embedded web pages live in a target of their own: `ApplicationScreens::install()` installs both.
class AppAreas {
public:
    static void install();
};
