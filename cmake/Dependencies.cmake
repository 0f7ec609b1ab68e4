# Everything here is a Debian package that scripts/bootstrap installs, save the encrypting SQLite (Sqlite3mc.cmake).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
# The system SQLite serves the generator only; everything else uses the encrypting one.
find_package(SQLite3 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(OpenSSL REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
# After libsodium: its page cipher runs on it.
include(Sqlite3mc)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# The server's allocator, from its library package alone: the development package brings in an unwinder's headers
# that the build does not want. A sanitized build keeps the sanitizer's allocator.
if(NOT MIRVODA_SANITIZE)
  find_library(MIRVODA_TCMALLOC NAMES tcmalloc_minimal libtcmalloc_minimal.so.4 REQUIRED)
endif()
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Network Gui Widgets)
find_package(Qt6 6.4 QUIET COMPONENTS WebEngineWidgets)
if(MIRVODA_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
  # The suites write their screenshots through it (tests/support/Screenshots.h).
  find_package(PNG REQUIRED)
  # Without the test case's build and source folders, which no test reads: defined in every object that uses
  # the test library, they kept those objects from the cache of a clone in another folder.
  set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
endif()
if(MIRVODA_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()


