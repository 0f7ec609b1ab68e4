#pragma once
// Builds the commercial-terms screens into the application: the home and the condition list that the
// point-of-sale menu opens in the QELT edition outside production.
class CommTermsScreens {
public:
    static void install();
};
