# Runs CheckRowPicks.cmake over the small tree in rowpicks/ and fails unless it reports exactly the faults of
# rowpicks/expected.txt: the picks by number it must see, the named rows and data codes it must leave alone, and a
# stale allowance. The rule reads code with regular expressions, so what it tells apart is shown, not assumed.
# Run as: cmake -DCHECK=<CheckRowPicks.cmake> -DCASES=<rowpicks folder> -P CheckRowPicksCases.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND ${CMAKE_COMMAND} -DAPP_DIR=${CASES}/src/app -DALLOWED=${CASES}/allowed.txt -P ${CHECK}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(result EQUAL 0)
  message(FATAL_ERROR "the rule passed a tree with picks by number:\n${output}${errors}")
endif()

string(REPLACE ";" "," output "${output}")
string(REPLACE "\n" ";" lines "${output}")
set(reported "")
foreach(line IN LISTS lines)
  if(line MATCHES "^-- (src/app/.*)$")
    list(APPEND reported "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(SORT reported)

# A fault line shows the code's ";" as "," (the report is a CMake list), and so does this file.
file(STRINGS "${CASES}/expected.txt" expected)
list(SORT expected)
if(NOT reported STREQUAL expected)
  list(JOIN reported "\n  " got)
  list(JOIN expected "\n  " want)
  message(FATAL_ERROR "the rule reported\n  ${got}\ninstead of\n  ${want}\n${errors}")
endif()
message(STATUS "The rule tells picks by number from named rows, bounds checks and codes")
