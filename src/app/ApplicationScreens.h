#pragma once
// Installs every screen factory of the application: its areas and, where the build links them, the embedded web
// pages. The application and the walks of its screens call this one function, so that a walk sees every factory
// a user can reach. Whoever includes this says whether it links the web pages (MIRVODA_WITH_WEB 0 or 1).
#include "app/AppAreas.h"

#if !defined(MIRVODA_WITH_WEB)
#error "MIRVODA_WITH_WEB must say whether the web pages are linked (0 or 1)"
#endif
#if MIRVODA_WITH_WEB
#include "app/WebScreens.h"
#endif

class ApplicationScreens {
public:
    static void install() {
        AppAreas::install();
#if MIRVODA_WITH_WEB
        WebScreens::install();
#endif
    }
};
