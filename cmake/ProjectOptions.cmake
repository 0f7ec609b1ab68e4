# Build-wide options shared by every target of ours.
option(MIRVODA_BUILD_TESTS "Build the test suites" ON)
option(MIRVODA_BUILD_BENCH "Build the benchmarks" ON)
option(MIRVODA_BENCH_PROGRAMS "Build the benchmarks' programs; off: only check that their code compiles" ON)
option(MIRVODA_WERROR "Treat warnings in our code as errors" ON)
option(MIRVODA_UNITY "Unity builds for our libraries" ON)
set(MIRVODA_SANITIZE "" CACHE STRING "Sanitizers: empty, address;undefined, or thread")
set(MIRVODA_EDITION JOQ CACHE STRING "Edition: JOQ or QELT")
set_property(CACHE MIRVODA_EDITION PROPERTY STRINGS JOQ QELT)
set(MIRVODA_MANAGER GC CACHE STRING "Manager type: GC, GA or FA")
set_property(CACHE MIRVODA_MANAGER PROPERTY STRINGS GC GA FA)
if(NOT MIRVODA_EDITION MATCHES "^(JOQ|QELT)$")
  message(FATAL_ERROR "MIRVODA_EDITION is JOQ or QELT, not '${MIRVODA_EDITION}'")
endif()
if(NOT MIRVODA_MANAGER MATCHES "^(GC|GA|FA)$")
  message(FATAL_ERROR "MIRVODA_MANAGER is GC, GA or FA, not '${MIRVODA_MANAGER}'")
endif()
set(MIRVODA_SYNC_TYPE PROD CACHE STRING "Synchronization type: PROD, or the name of another environment (QAS, DEV...)")
if(NOT MIRVODA_SYNC_TYPE MATCHES "^[A-Z][A-Z0-9_]*$")
  message(FATAL_ERROR "MIRVODA_SYNC_TYPE is PROD or another environment's name in capitals, not '${MIRVODA_SYNC_TYPE}'")
endif()
set(MIRVODA_UP_TYPE UI CACHE STRING "Update type: UI, or MODEL (a new version resets the local data)")
set_property(CACHE MIRVODA_UP_TYPE PROPERTY STRINGS UI MODEL)
if(NOT MIRVODA_UP_TYPE MATCHES "^(UI|MODEL)$")
  message(FATAL_ERROR "MIRVODA_UP_TYPE is UI or MODEL, not '${MIRVODA_UP_TYPE}'")
endif()
set(MIRVODA_SOPORTE NO CACHE STRING "Support build: NO or YES")
set_property(CACHE MIRVODA_SOPORTE PROPERTY STRINGS NO YES)
if(NOT MIRVODA_SOPORTE MATCHES "^(NO|YES)$")
  message(FATAL_ERROR "MIRVODA_SOPORTE is NO or YES, not '${MIRVODA_SOPORTE}'")
endif()

option(MIRVODA_PCH "Precompiled headers for the Qt-facing libraries and the tests" ON)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Paths under the source tree are hashed relative to it, so a clone in another folder hits the same cache.
  # Precompiled headers are cached, and so are the objects that use them, only with this sloppiness and
  # -fpch-preprocess (the header's time stamps are always newer than the cache's entry).
  set(_ccache ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
              CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${_ccache})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_ccache})
  if(MIRVODA_PCH)
    add_compile_options(-fpch-preprocess)
  endif()
endif()
# A fast linker where the machine has one (scripts/bootstrap installs mold); otherwise the default one.
set(MIRVODA_LINKER "" CACHE STRING "Linker for -fuse-ld (mold, lld, gold); empty: the fastest found")
if(NOT MIRVODA_LINKER)
  foreach(_ld mold lld)
    find_program(_ld_program NAMES ${_ld} ld.${_ld})
    if(_ld_program)
      set(MIRVODA_LINKER ${_ld})
      unset(_ld_program CACHE)
      break()
    endif()
    unset(_ld_program CACHE)
  endforeach()
endif()
if(MIRVODA_LINKER)
  add_link_options(-fuse-ld=${MIRVODA_LINKER})
endif()
# Link-time optimisation (the release and bench presets): the code of one change crosses the runtime, the generated
# classes and SQLite, and only the link sees all three to inline and lay it out together. Each link compiles its
# program again in a bounded number of jobs, so that a few links at once stay within a shared machine's memory.
set(MIRVODA_LTO_JOBS 4 CACHE STRING "Parallel jobs of one link-time optimising link")
if(CMAKE_INTERPROCEDURAL_OPTIMIZATION)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT _ipo OUTPUT _ipo_output LANGUAGES C CXX)
  if(NOT _ipo)
    message(FATAL_ERROR "link-time optimisation is not supported here: ${_ipo_output}")
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    foreach(_lang C CXX)
      set(CMAKE_${_lang}_LINK_OPTIONS_IPO -flto=${MIRVODA_LTO_JOBS} -fno-fat-lto-objects)
    endforeach()
  endif()
endif()
# Resources without their files' modification times (format 1): a fresh checkout compiles to the same
# source, so its object comes from the cache. qt_add_resources calls pass the same option.
set(CMAKE_AUTORCC_OPTIONS --format-version 1)
# __FILE__ carries no clone-specific folder, so cached objects are the same from any clone.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
# Every garbage collection of the compiler walks the whole loaded precompiled header (100-200 MB): collecting less
# often costs a few hundred MB per compiler and takes about a tenth off each unity batch.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(--param=ggc-min-expand=400 --param=ggc-min-heapsize=1048576)
endif()

if(MIRVODA_SANITIZE)
  string(REPLACE ";" "," _san "${MIRVODA_SANITIZE}")
  add_compile_options(-fsanitize=${_san} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${_san})
endif()

# A source file's own helpers go in `namespace { namespace FILE_LOCAL { ... } }`: a unity batch shares one anonymous
# namespace among its files, so each file's gets a name of its own, unique per file path (the same in every clone,
# so cached objects still match). A file compiled alone (unity off, or left out of a batch) gets one fixed name; the
# batch's source redefines it before each file.
set(CMAKE_UNITY_BUILD_UNIQUE_ID FILE_LOCAL)
add_compile_definitions($<$<COMPILE_LANGUAGE:CXX>:FILE_LOCAL=file_local>)

# A unity batch parses the headers its sources share once: batches of 32 take a tenth to a fifth off a target's
# processor time against 16, at up to 1.7 GB a compiler, and 64 up to a fifth more against 32 (the stand-in's suites,
# one batch instead of two), at up to 2.8 GB, what the widget suites' batches already take. A target whose batches
# are heavier sets its own.
set(MIRVODA_UNITY_BATCH 64)

# Warnings for our own targets only; third-party headers come in as SYSTEM.
function(mirvoda_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
                                           -Wnon-virtual-dtor -Wno-missing-field-initializers)
  if(MIRVODA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(MIRVODA_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${MIRVODA_UNITY_BATCH})
  endif()
  set_property(GLOBAL APPEND PROPERTY MIRVODA_TARGETS ${target})
endfunction()

# A program that runs the server takes its memory from tcmalloc (backend/ProcessAllocator.h tells why); linked
# ahead of the C library, it serves every allocation of the process.
function(mirvoda_server_allocator target)
  if(MIRVODA_TCMALLOC)
    target_link_libraries(${target} PRIVATE ${MIRVODA_TCMALLOC})
  endif()
endfunction()

# mirvoda_library(<name> SOURCES ... [PUBLIC_LINK ...] [PRIVATE_LINK ...] [UNITY_BATCH <sources>])
# UNITY_BATCH: the sources of one unity batch, where the library's own differ from the default.
function(mirvoda_library name)
  cmake_parse_arguments(ARG "" "UNITY_BATCH" "SOURCES;PUBLIC_LINK;PRIVATE_LINK" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LINK} PRIVATE ${ARG_PRIVATE_LINK})
  mirvoda_target_defaults(${name})
  if(ARG_UNITY_BATCH)
    set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${ARG_UNITY_BATCH})
  endif()
endfunction()

# Test code of an optimised configuration compiles at -Og. The inline library code a test instantiates (the JSON
# library, containers, strings) is one copy per program and the linker keeps the test's copy: unoptimised (-O0),
# the code under test ran at two to three times the processor time of the suites. -Og still optimises that copy
# (the suites' processor time did not grow) and leaves out the passes that cost a test batch the most: a tenth
# to three tenths off each batch against -O1.
set(MIRVODA_TEST_COMPILE_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-Og>)

# A test's own functions are glue that runs once: each source of a unity batch compiles unoptimised, which takes a
# seventh to a fifth off the batch. The library code the code under test shares with it (containers, strings,
# JSON) is defined ahead of the pragma, by the precompiled header or, in a target without one, by the includes
# below, so that it and every template instantiated from it keep the test code's optimisation, and so does the
# copy of it the linker keeps: defined after the pragma, the stand-in's strings and JSON ran unoptimised under its
# suites. Inline code of our own headers that a test source includes first compiles unoptimised with it; the
# suites' processor time did not grow.
set(_mirvoda_test_library_headers algorithm functional map memory mutex optional set string string_view unordered_map
                                  vector nlohmann/json.hpp)
set(_mirvoda_test_library_code "")
foreach(_header IN LISTS _mirvoda_test_library_headers)
  string(APPEND _mirvoda_test_library_code "#if __has_include(<${_header}>)\n#include <${_header}>\n#endif\n")
endforeach()
# The compile definition NAME="<PROGRAM's file, relative to the folder of FROM's>" in OUT, with FROM built after
# PROGRAM: a program of this build named without any folder of the clone, so that the objects that name it come
# from the compiler cache in any clone (tests/support/BuiltProgram.h makes it a path again).
function(mirvoda_built_program_define out from name program)
  set(${out} "${name}=\"$<PATH:RELATIVE_PATH,$<TARGET_FILE:${program}>,$<TARGET_FILE_DIR:${from}>>\"" PARENT_SCOPE)
  add_dependencies(${from} ${program})
endfunction()

function(_mirvoda_test_code target)
  target_compile_options(${target} PRIVATE ${MIRVODA_TEST_COMPILE_OPTIONS})
  target_link_libraries(${target} PRIVATE PNG::PNG)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD_CODE_BEFORE_INCLUDE "${_mirvoda_test_library_code}#pragma GCC push_options\n#pragma GCC optimize(\"O0\")"
      UNITY_BUILD_CODE_AFTER_INCLUDE "#pragma GCC pop_options")
  endif()
endfunction()

# Adds suite <name>'s sources and links (the caller's ARG_ variables) to the shared <executable>, and sets <out> to
# the command that runs only its cases. A source belongs to one suite only, or its cases would run twice.
macro(_mirvoda_join_suite name executable out)
  get_target_property(_kind ${executable} MIRVODA_TEST_KIND)
  if((ARG_GUI AND NOT _kind STREQUAL "GUI") OR (ARG_QT_MAIN AND NOT _kind STREQUAL "QT_MAIN")
     OR (NOT ARG_GUI AND NOT ARG_QT_MAIN AND NOT _kind STREQUAL "PLAIN"))
    message(FATAL_ERROR "mirvoda_test(${name}): ${executable} runs ${_kind} suites")
  endif()
  set(_selection "")
  foreach(_source IN LISTS ARG_SOURCES)
    get_filename_component(_absolute ${_source} ABSOLUTE)
    target_sources(${executable} PRIVATE ${_absolute})
    if(_absolute MATCHES "\\.cpp$")
      get_property(_owner GLOBAL PROPERTY MIRVODA_SUITE_OF_${_absolute})
      if(_owner)
        message(FATAL_ERROR "mirvoda_test(${name}): ${_source} is already in ${_owner}")
      endif()
      set_property(GLOBAL PROPERTY MIRVODA_SUITE_OF_${_absolute} ${name})
      file(RELATIVE_PATH _relative ${PROJECT_SOURCE_DIR} ${_absolute})
      list(APPEND _selection ${_relative})
    endif()
  endforeach()
  target_link_libraries(${executable} PRIVATE ${ARG_LINK})
  _mirvoda_app_gui_setup(${executable})
  list(JOIN _selection "," _selection)
  set(${out} ${executable} --gtest_brief=1 --suite-sources=${_selection})
  add_custom_target(${name} DEPENDS ${executable})
endmacro()

# mirvoda_test_executable(<name> [GUI|QT_MAIN] [UNITY_BATCH <sources>]): an executable that several suites of that
# kind share (mirvoda_test ... IN <name>), so that the headers they include compile once, in a few large unity
# batches, and it links once.
function(mirvoda_test_executable name)
  cmake_parse_arguments(ARG "GUI;QT_MAIN" "UNITY_BATCH" "" ${ARGN})
  if(ARG_GUI)
    _mirvoda_gui_test_main(_main)
    add_executable(${name} $<TARGET_OBJECTS:${_main}>)
    target_link_libraries(${name} PRIVATE kit Qt6::Widgets GTest::gtest GTest::gmock)
    set_target_properties(${name} PROPERTIES MIRVODA_TEST_KIND GUI)
  elseif(ARG_QT_MAIN)
    add_executable(${name} ${PROJECT_SOURCE_DIR}/tests/support/CoreTestMain.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Core GTest::gtest GTest::gmock)
    set_target_properties(${name} PROPERTIES MIRVODA_TEST_KIND QT_MAIN)
  else()
    add_executable(${name} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock)
    set_target_properties(${name} PROPERTIES MIRVODA_TEST_KIND PLAIN)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  _mirvoda_test_code(${name})
  set_target_properties(${name} PROPERTIES AUTOMOC ON MIRVODA_TEST ON)
  mirvoda_target_defaults(${name})
  if(ARG_UNITY_BATCH)
    set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${ARG_UNITY_BATCH})
  endif()
endfunction()

# Where the tests' data folders go. Their package databases flush at every commit (synchronous=FULL), and on a disk
# that builds share each flush waits its turn: on a memory file system where the machine has one (what a killed
# child wrote is still there for its restart, as on a disk), one folder per build folder; else in the build folder.
set(MIRVODA_TEST_TMP "" CACHE PATH "Folder of the tests' data folders; empty: under /dev/shm where it has 4 GiB free, else <build>/test-tmp")
if(MIRVODA_TEST_TMP)
  set(MIRVODA_TEST_DATA ${MIRVODA_TEST_TMP})
else()
  string(MD5 _build_hash "${CMAKE_BINARY_DIR}")
  string(SUBSTRING "${_build_hash}" 0 12 _build_hash)
  set(MIRVODA_TEST_DATA ${CMAKE_BINARY_DIR}/test-tmp)
  # A container's /dev/shm is often a few megabytes: the walks' databases alone would fill it.
  execute_process(COMMAND df -Pk /dev/shm RESULT_VARIABLE _df OUTPUT_VARIABLE _df_out ERROR_QUIET)
  if(_df EQUAL 0 AND _df_out MATCHES "\n[^ ]+ +[0-9]+ +[0-9]+ +([0-9]+)")
    if(CMAKE_MATCH_1 GREATER_EQUAL 4194304)
      set(_shm_data /dev/shm/mirvoda-tests-${_build_hash})
      execute_process(COMMAND mkdir -p -m 0700 ${_shm_data} RESULT_VARIABLE _made OUTPUT_QUIET ERROR_QUIET)
      if(_made EQUAL 0)
        set(MIRVODA_TEST_DATA ${_shm_data})
      endif()
    endif()
  endif()
endif()
# Kept in the cache for scripts/clear-test-shares, which clears a run's shared folders after it.
set(MIRVODA_TEST_DATA_DIR ${MIRVODA_TEST_DATA} CACHE INTERNAL "Folder of the tests' data folders, as chosen")

# Sets <out> to the object library of the widget tests' main, compiled once for every GUI executable (the suites
# in every edition are one executable per configuration, each otherwise only a link).
function(_mirvoda_gui_test_main out)
  set(${out} mirvoda_gui_test_main PARENT_SCOPE)
  if(TARGET mirvoda_gui_test_main)
    return()
  endif()
  add_library(mirvoda_gui_test_main OBJECT ${PROJECT_SOURCE_DIR}/tests/support/GuiTestMain.cpp)
  target_link_libraries(mirvoda_gui_test_main PRIVATE kit GTest::gtest)
  target_include_directories(mirvoda_gui_test_main PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  _mirvoda_test_code(mirvoda_gui_test_main)
  set_target_properties(mirvoda_gui_test_main PROPERTIES MIRVODA_TEST ON)
  mirvoda_target_defaults(mirvoda_gui_test_main)
endfunction()

# Adds the application's test setup once to GUI executable <target> when it links the application: the tap check
# (tests/support/TapCheckEnvironment.cpp), which holds every tap its suites make to the rule that a tap reads nothing on
# the main thread, the worker's delay (tests/support/WorkerDelayEnvironment.cpp), which a run may slow it down by, and
# the typed drafts forgotten around each test (tests/support/TypedDraftsEnvironment.cpp).
function(_mirvoda_app_gui_setup target)
  if(NOT ARG_GUI OR NOT ("app" IN_LIST ARG_LINK OR "app_web" IN_LIST ARG_LINK))
    return()
  endif()
  get_target_property(_set ${target} MIRVODA_APP_GUI_SETUP)
  if(_set)
    return()
  endif()
  if(NOT TARGET mirvoda_app_gui_setup)
    add_library(mirvoda_app_gui_setup OBJECT ${PROJECT_SOURCE_DIR}/tests/support/TapCheckEnvironment.cpp
                                             ${PROJECT_SOURCE_DIR}/tests/support/WorkerDelayEnvironment.cpp
                                             ${PROJECT_SOURCE_DIR}/tests/support/StatementGuardEnvironment.cpp
                                             ${PROJECT_SOURCE_DIR}/tests/support/TypedDraftsEnvironment.cpp)
    target_link_libraries(mirvoda_app_gui_setup PRIVATE app GTest::gtest)
    target_include_directories(mirvoda_app_gui_setup PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    _mirvoda_test_code(mirvoda_app_gui_setup)
    set_target_properties(mirvoda_app_gui_setup PROPERTIES MIRVODA_TEST ON)
    mirvoda_target_defaults(mirvoda_app_gui_setup)
  endif()
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:mirvoda_app_gui_setup>)
  set_target_properties(${target} PROPERTIES MIRVODA_APP_GUI_SETUP ON)
endfunction()

# mirvoda_test(<name> SOURCES ... LINK ... [GUI] [QT_MAIN] [IN <executable>] [LABELS ...] [SHARDS <n>] [COST <seconds>])
# GUI: widget tests (offscreen, QApplication main). QT_MAIN: a QCoreApplication main. Otherwise gtest_main.
# One GoogleTest executable, run by ctest as one test (its cases run in one process, in order), or with
# SHARDS as n tests <name>_<i>of<n>, each running every n-th case, so that a long suite keeps several cores busy.
# IN: the suite's sources go into a shared executable of the same kind (mirvoda_test_executable); ctest still runs
# the suite as <name>, in a process of its own, on the cases its sources define, and the target <name> builds it.
# COST: the suite's usual seconds (of each shard, or one value for each shard in order); ctest starts the costliest
# first, so a long one does not start last and run alone on a fresh clone, which has no timings of an earlier run.
function(mirvoda_test name)
  cmake_parse_arguments(ARG "GUI;QT_MAIN" "SHARDS;IN" "SOURCES;LINK;LABELS;COST" ${ARGN})
  set(_command ${name} --gtest_brief=1)
  if(ARG_IN)
    _mirvoda_join_suite(${name} ${ARG_IN} _command)
  elseif(ARG_GUI)
    _mirvoda_gui_test_main(_main)
    add_executable(${name} ${ARG_SOURCES} $<TARGET_OBJECTS:${_main}>)
    target_link_libraries(${name} PRIVATE ${ARG_LINK} Qt6::Widgets GTest::gtest GTest::gmock)
    _mirvoda_app_gui_setup(${name})
  elseif(ARG_QT_MAIN)
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/CoreTestMain.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LINK} Qt6::Core GTest::gtest GTest::gmock)
  else()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  if(NOT ARG_IN)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    _mirvoda_test_code(${name})
    mirvoda_target_defaults(${name})
  endif()
  set(_env "MIRVODA_TEST_TMP=${MIRVODA_TEST_DATA};MIRVODA_KEY_DIR=${MIRVODA_TEST_DATA}/keys;TZ=Europe/Madrid;LC_ALL=C.UTF-8")
  if(ARG_GUI)
    list(APPEND _env "QT_QPA_PLATFORM=offscreen" "MIRVODA_SCREENSHOTS=${CMAKE_BINARY_DIR}/screenshots")
  endif()
  if(NOT ARG_IN)
    set_target_properties(${name} PROPERTIES MIRVODA_TEST ON)
  endif()
  # A sanitized Debug build runs the suites several times slower: its bound is wider.
  set(_timeout 600)
  if(MIRVODA_SANITIZE)
    set(_timeout 2400)
  endif()
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${_command})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env}" LABELS "${ARG_LABELS}" TIMEOUT ${_timeout})
    if(ARG_COST)
      set_tests_properties(${name} PROPERTIES COST ${ARG_COST})
    endif()
    return()
  endif()
  math(EXPR _last "${ARG_SHARDS} - 1")
  foreach(_index RANGE ${_last})
    math(EXPR _number "${_index} + 1")
    set(_test ${name}_${_number}of${ARG_SHARDS})
    add_test(NAME ${_test} COMMAND ${_command})
    set_tests_properties(${_test} PROPERTIES
      ENVIRONMENT "${_env};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${_index}"
      LABELS "${ARG_LABELS}" TIMEOUT ${_timeout})
    if(ARG_COST)
      list(LENGTH ARG_COST _costs)
      set(_cost ${ARG_COST})
      if(_costs GREATER 1)
        list(GET ARG_COST ${_index} _cost)
      endif()
      set_tests_properties(${_test} PROPERTIES COST ${_cost})
    endif()
  endforeach()
endfunction()

include(Precompiled)
include(Moc)

# A test that runs the web engine: the engine frees one of its own objects with another size than it allocated it
# with, and keeps some of its own (and its font library's) allocations until the process ends, all inside the
# libraries, which the address and leak sanitizers would report as ours.
function(mirvoda_web_engine_test name)
  if("address" IN_LIST MIRVODA_SANITIZE)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::new_delete_type_mismatch=0"
                 "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/support/web-engine-leaks.supp")
  endif()
endfunction()
