# The encrypting SQLite (SQLite3 Multiple Ciphers) that the runtime, the stand-in and the benchmarks use:
# the amalgamation scripts/bootstrap unpacks into .deps/, compiled once as a static library. Its symbols are
# hidden, so the system libsqlite3 that other libraries of the process load keeps its own.
set(MIRVODA_SQLITE3MC_VERSION 12.11.1)
set(MIRVODA_SQLITE3MC_DIR ${PROJECT_SOURCE_DIR}/.deps/sqlite3mc-${MIRVODA_SQLITE3MC_VERSION}
    CACHE PATH "Folder with the encrypting SQLite's sqlite3.c and sqlite3.h")
if(NOT EXISTS ${MIRVODA_SQLITE3MC_DIR}/sqlite3.c)
  message(FATAL_ERROR "${MIRVODA_SQLITE3MC_DIR}/sqlite3.c is missing: run scripts/bootstrap")
endif()
add_library(sqlite3mc STATIC ${MIRVODA_SQLITE3MC_DIR}/sqlite3.c)
target_include_directories(sqlite3mc SYSTEM PUBLIC ${MIRVODA_SQLITE3MC_DIR})
# Only what the databases use: one cipher (the package databases are keyed with chacha20), no full-text, spatial or
# statistics tables; the amalgamation's other parts took a third of its compile.
target_compile_definitions(sqlite3mc PRIVATE
  SQLITE_THREADSAFE=1 SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_DEPRECATED
  SQLITE_ENABLE_MATH_FUNCTIONS SQLITE_USE_URI=0
  HAVE_CIPHER_CHACHA20=1 HAVE_CIPHER_AES_128_CBC=0 HAVE_CIPHER_AES_256_CBC=0 HAVE_CIPHER_SQLCIPHER=0 HAVE_CIPHER_RC4=0
  HAVE_CIPHER_ASCON128=0 HAVE_CIPHER_AEGIS=0)
# Optimised and unsanitized in every preset: it is not our code, and a Debug or sanitized build of it would only
# slow the suites and the cold build.
set_target_properties(sqlite3mc PROPERTIES C_VISIBILITY_PRESET hidden UNITY_BUILD OFF)
target_compile_options(sqlite3mc PRIVATE -O2 -g0 -w -fno-sanitize=all)
target_link_libraries(sqlite3mc PUBLIC Threads::Threads m)
add_library(SQLite3MC::SQLite3MC ALIAS sqlite3mc)
