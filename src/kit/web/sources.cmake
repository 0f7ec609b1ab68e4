# The web view target (kit_web), on QtWebEngine.
if(Qt6WebEngineWidgets_FOUND)
  mirvoda_library(kit_web
    SOURCES
      web/CredentialStore.cpp
      web/URLRequest.cpp
      web/WebView.cpp
      web/WebViewPage.cpp
    PUBLIC_LINK kit Qt6::WebEngineWidgets
  )
  set_target_properties(kit_web PROPERTIES AUTOMOC ON)
endif()
