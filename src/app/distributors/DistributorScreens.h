#pragma once
// Puts the distributor list and detail into the shell's slots and registers their screen kinds.
class DistributorScreens {
public:
    DistributorScreens() = delete;
    static void install();
};
