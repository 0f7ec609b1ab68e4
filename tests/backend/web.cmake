# The back end's web front end: sign-in servlets, UI5 pages and the deduplication service.
mirvoda_test(backend_web_tests
  SOURCES WebEndpointsTest.cpp
  LINK backend_web
)
