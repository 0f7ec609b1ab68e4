#pragma once
// The dashboards' part of the application: the distributor dashboards in the shell's registry, and their kinds,
// registered for the navigation history before any is recorded (a history read back after a restart then knows
// what they derive from). Owners open the dashboards through the dashboard contract.
class DashboardScreens {
public:
    DashboardScreens() = delete;
    static void install();
};
