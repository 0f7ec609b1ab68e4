# Runs CheckRowPicks.cmake over the small tree in rowpicks/ and fails unless it reports exactly the faults of
# rowpicks/expected.txt: the picks by number it must see, the named rows and data codes it must leave alone, and a
# stale allowance. The rule reads code with regular expressions, so what it tells apart is shown, not assumed.
# Run as: cmake -DCHECK=<CheckRowPicks.cmake> -DCASES=<rowpicks folder> -P CheckRowPicksCases.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ExpectReported.cmake)

execute_process(
  COMMAND ${CMAKE_COMMAND} -DAPP_DIR=${CASES}/src/app -DALLOWED=${CASES}/allowed.txt -P ${CHECK}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
# A fault line shows the code's ";" as "," (the report is a CMake list), and so does the expected file.
string(REPLACE ";" "," output "${output}")
expect_reported("${output}" "${errors}" "${result}" "^-- (src/app/.*)$" "${CASES}/expected.txt")
message(STATUS "The rule tells picks by number from named rows, bounds checks and codes")
