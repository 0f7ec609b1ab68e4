# Fails when code reads the day or the time of day from the system instead of the process clock, which tests fix
# and the clock setting moves: a reader of its own would live on another day than the rest of the process.
# Run as: cmake -DSOURCE_DIR=<repository> -DALLOWED=<allow-list> -P CheckClockReads.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/AllowList.cmake")

set(clock src/mobile/core/SystemClock.cpp)
# Every way C, C++ and Qt read the wall clock. Durations (steady_clock, QElapsedTimer) are not days.
set(reads
    "system_clock::now[ \t]*\\("
    "QDate::currentDate[ \t]*\\("
    "QDateTime::currentDateTime(Utc)?[ \t]*\\("
    "QDateTime::currentM?Secs"
    "QTime::currentTime[ \t]*\\("
    "(std::|[^A-Za-z0-9_:.>])time[ \t]*\\([ \t]*(nullptr|NULL|0)[ \t]*\\)"
    "gettimeofday[ \t]*\\("
    "CLOCK_REALTIME"
    "'now'")
list(JOIN reads "|" pattern)

read_allow_list("${ALLOWED}" "^[a-z]")

set(faults "")
set(sources "")
foreach(tree src backend tools tests bench)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${tree}/*.h" "${SOURCE_DIR}/${tree}/*.cpp"
       "${SOURCE_DIR}/${tree}/*.mbo")
  list(APPEND sources ${found})
endforeach()
list(SORT sources)
if(NOT clock IN_LIST sources)
  # A wrong folder would otherwise pass with nothing read.
  message(FATAL_ERROR "${clock} not found under ${SOURCE_DIR}")
endif()
foreach(source IN LISTS sources)
  if(source STREQUAL clock)
    continue()
  endif()
  file_has_code_matching("${SOURCE_DIR}/${source}" "${pattern}" found)
  if(found)
    fault_unless_allowed("${source}" "reads the system's time instead of mobile::Clock")
  endif()
endforeach()

report_rule_faults("Time read past the process clock (listed above)" "Every day and time is read through the process clock")
