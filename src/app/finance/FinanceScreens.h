#pragma once
// Puts a point of sale's back-end financial screens into the shell's slots: profit and loss, installed base,
// routes, payments, financial situation, back-end conditions.
class FinanceScreens {
public:
    FinanceScreens() = delete;
    static void install();
};
