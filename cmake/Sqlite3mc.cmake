# The encrypting SQLite (SQLite3 Multiple Ciphers) that the runtime, the stand-in and the benchmarks use:
# the amalgamation scripts/bootstrap unpacks into .deps/, compiled once as a static library. Its symbols are
# hidden, so the system libsqlite3 that other libraries of the process load keeps its own.
set(MIRVODA_SQLITE3MC_VERSION 12.11.1)
set(MIRVODA_SQLITE3MC_DIR ${PROJECT_SOURCE_DIR}/.deps/sqlite3mc-${MIRVODA_SQLITE3MC_VERSION}
    CACHE PATH "Folder with the encrypting SQLite's sqlite3.c and sqlite3.h")
if(NOT EXISTS ${MIRVODA_SQLITE3MC_DIR}/sqlite3.c)
  message(FATAL_ERROR "${MIRVODA_SQLITE3MC_DIR}/sqlite3.c is missing: run scripts/bootstrap")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MIRVODA_SQLITE3MC_DIR}/sqlite3.c)
file(READ ${MIRVODA_SQLITE3MC_DIR}/sqlite3.c _sqlite3mc_source)

# Replaces <from> with <to> in _sqlite3mc_source, which must hold it exactly <count> times: an amalgamation of another
# version stops the configuration here rather than build with a page function half on the portable code.
function(_sqlite3mc_replace from to count)
  string(LENGTH "${_sqlite3mc_source}" _before)
  string(REPLACE "${from}" "" _without "${_sqlite3mc_source}")
  string(LENGTH "${_without}" _after)
  string(LENGTH "${from}" _length)
  math(EXPR _found "(${_before} - ${_after}) / ${_length}")
  if(NOT _found EQUAL count)
    message(FATAL_ERROR "sqlite3.c of ${MIRVODA_SQLITE3MC_DIR} holds \"${from}\" ${_found} times, not ${count}: "
                        "the page cipher's calls to libsodium cannot be put in")
  endif()
  string(REPLACE "${from}" "${to}" _patched "${_sqlite3mc_source}")
  set(_sqlite3mc_source "${_patched}" PARENT_SCOPE)
endfunction()

# Writes <file> only when its content changes, so that a new configuration does not compile it again.
function(_sqlite3mc_write file content)
  if(EXISTS ${file})
    file(READ ${file} _old)
    if(_old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${file} "${content}")
endfunction()

# The test's copy of the portable ChaCha20 and Poly1305, as the library has them, under names of their own: what the
# page cipher's stream and tags are compared with.
if(MIRVODA_BUILD_TESTS)
  string(FIND "${_sqlite3mc_source}" "/*** Begin of #include \"chacha20poly1305.c\" ***/" _begin)
  string(FIND "${_sqlite3mc_source}" "/*\n * Platform-specific entropy functions" _end)
  if(_begin LESS 0 OR _end LESS_EQUAL _begin)
    message(FATAL_ERROR "sqlite3.c of ${MIRVODA_SQLITE3MC_DIR} has no portable ChaCha20 and Poly1305 where expected")
  endif()
  math(EXPR _length "${_end} - ${_begin}")
  string(SUBSTRING "${_sqlite3mc_source}" ${_begin} ${_length} _portable)
  _sqlite3mc_write(${CMAKE_BINARY_DIR}/sqlite3mc/portable-page-cipher.c
"/* The library's portable ChaCha20 and Poly1305, cut out of sqlite3.c when the build is configured, for the page
   cipher's test to compare with. */
#include <stddef.h>
#include <stdint.h>
#define SQLITE_PRIVATE static
${_portable}
void portable_chacha20_xor(void* data, size_t n, const uint8_t key[32], const uint8_t nonce[12], uint32_t counter)
{ chacha20_xor(data, n, key, nonce, counter); }
void portable_poly1305(const uint8_t* msg, size_t n, const uint8_t key[32], uint8_t tag[16])
{ poly1305(msg, n, key, tag); }
")
  add_library(sqlite3mc_portable_cipher STATIC ${CMAKE_BINARY_DIR}/sqlite3mc/portable-page-cipher.c)
  target_compile_options(sqlite3mc_portable_cipher PRIVATE -w)
endif()

# The ChaCha20 cipher's page functions spend most of a page's read on its stream and tag: in the build's copy of the
# amalgamation they call libsodium's vector code instead of the portable code (about a third of the time a page).
# The random nonces and the tag comparison stay the library's.
_sqlite3mc_replace("SQLITE_PRIVATE void chacha20_rng(void* out, size_t n);\n"
                   "SQLITE_PRIVATE void chacha20_rng(void* out, size_t n);\n#include \"SodiumPageCipher.h\"\n" 1)
_sqlite3mc_replace("chacha20_xor(otk, OTK_LEN_CHACHA20, chacha20Cipher->m_key, "
                   "mirvoda_chacha20_xor(otk, OTK_LEN_CHACHA20, chacha20Cipher->m_key, " 4)
_sqlite3mc_replace("chacha20_xor(data + offset, n - offset, otk + 32, "
                   "mirvoda_chacha20_xor(data + offset, n - offset, otk + 32, " 4)
_sqlite3mc_replace("poly1305(data, n + PAGE_NONCE_LEN_CHACHA20, otk, "
                   "mirvoda_poly1305(data, n + PAGE_NONCE_LEN_CHACHA20, otk, " 2)
_sqlite3mc_write(${CMAKE_BINARY_DIR}/sqlite3mc/sqlite3.c "${_sqlite3mc_source}")
unset(_sqlite3mc_source)

add_library(sqlite3mc STATIC ${CMAKE_BINARY_DIR}/sqlite3mc/sqlite3.c ${PROJECT_SOURCE_DIR}/src/sqlite3mc/SodiumPageCipher.c)
target_include_directories(sqlite3mc SYSTEM PUBLIC ${MIRVODA_SQLITE3MC_DIR})
target_include_directories(sqlite3mc PUBLIC ${PROJECT_SOURCE_DIR}/src/sqlite3mc)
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
target_compile_options(sqlite3mc PRIVATE -O2 -g0 -fno-sanitize=all)
set_source_files_properties(${CMAKE_BINARY_DIR}/sqlite3mc/sqlite3.c PROPERTIES COMPILE_OPTIONS -w)
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/sqlite3mc/SodiumPageCipher.c PROPERTIES COMPILE_OPTIONS
  "-Wall;-Wextra;-Wpedantic;$<$<BOOL:${MIRVODA_WERROR}>:-Werror>")
target_link_libraries(sqlite3mc PUBLIC Threads::Threads m PRIVATE PkgConfig::SODIUM)
add_library(SQLite3MC::SQLite3MC ALIAS sqlite3mc)
