#pragma once
// The dashboards' part of the application: the kinds of the distributor dashboards, registered for the
// navigation history before any is recorded (a history read back after a restart then knows what they derive
// from). Owners open the dashboards themselves through the dashboard contract.
class DashboardScreens {
public:
    DashboardScreens() = delete;
    static void install();
};
