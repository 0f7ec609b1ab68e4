#pragma once
// Puts the alert and notice screens into the shell: the home page's alert summary and notice list, and the
// alerts panel of a point of sale.
class AlertScreens {
public:
    static constexpr const char* kAlertListKind = "ZAlertList";
    static void install();
};
