#pragma once
// Puts the sales dashboards into the shell's point-of-sale slots.
class SalesScreens {
public:
    SalesScreens() = delete;
    static void install();
};
