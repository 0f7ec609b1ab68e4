# Embedded web pages. The addresses go in the app library; the screens, on the kit's web view, in app_web,
# so that only what shows web pages links the web engine.
target_sources(app PRIVATE web/WebAddresses.cpp web/WebTrust.cpp web/ZQURLProtocol.cpp)
if(TARGET kit_web)
  mirvoda_library(app_web
    SOURCES web/WebPageRequest.cpp web/WebViewTrust.cpp web/ZContenedorWeb.cpp web/ZQWebViewViewController.cpp
            WebScreens.cpp
    PUBLIC_LINK app kit_web
  )
  set_target_properties(app_web PROPERTIES AUTOMOC ON)
endif()
