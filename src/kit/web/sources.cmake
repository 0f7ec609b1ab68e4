# The web view target (kit_web), on QtWebEngine.
