#pragma once
// Puts the special-agreement screens into the shell's screen registry: the point-of-sale menu opens the
// dashboard through it, and the earlier agreements screen is offered the same way (no menu row opens it).
class AgreementScreens {
public:
    static void install();
};
