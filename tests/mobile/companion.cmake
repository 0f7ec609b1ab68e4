# Synchronization companions, personalization parameters and the package classes (change log,
# package properties, client personalization, SIS subscription rows) on a test-only package whose
# user-id parameter is named as in the back-end client package.
file(GLOB _companion_models CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/companion/models/*.mbo)
mbogen_package(mbo_companion_test PACKAGE ${CMAKE_CURRENT_SOURCE_DIR}/companion/models/package.mbo
               MODELS ${_companion_models})

mirvoda_test(mobile_companion_tests IN mobile_suites
  SOURCES
    companion/SynchronizationParametersTest.cpp companion/PersonalizationTest.cpp
    companion/PackageClassesTest.cpp companion/ChildQueryTest.cpp
  LINK mbo_companion_test
)

# Finders and writes at once; also built and run under ThreadSanitizer (MIRVODA_SANITIZE=thread).
mirvoda_test(mobile_companion_concurrency_tests IN mobile_suites
  SOURCES companion/ConcurrencyTest.cpp
  LINK mbo_companion_test
  LABELS concurrency
)
