# The back end's web front end: sign-in servlets, UI5 pages and the deduplication service.
mirvoda_test(backend_web_tests IN backend_suites
  SOURCES WebEndpointsTest.cpp
  LINK backend_web
  COST 10
)
# Every way in that checks a password counts its failures toward one lock-out.
mirvoda_test(backend_lockout_tests IN backend_suites
  SOURCES PasswordLockoutTest.cpp SignInLimitsTest.cpp
  LINK backend_web backend_sso
)
