# Runs CheckFileLocalNamespaces.cmake over the small tree in filelocal/ and fails unless it reports exactly the files
# of filelocal/expected.txt: the hand-named namespaces it must see (plain, nested, reopened as a path, a test's suite
# name) and what it must leave alone (a header's own helpers, a `detail` namespace, a "_test" name outside the tests,
# a mention in a comment, the unique name).
# Run as: cmake -DCHECK=<CheckFileLocalNamespaces.cmake> -DCASES=<filelocal folder> -P CheckFileLocalNamespacesCases.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CASES} -P ${CHECK}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(result EQUAL 0)
  message(FATAL_ERROR "the rule passed a tree with hand-named namespaces:\n${output}${errors}")
endif()

string(REPLACE "\n" ";" lines "${output}")
set(reported "")
foreach(line IN LISTS lines)
  if(line MATCHES "^-- ([a-z]+/[^:]*):")
    list(APPEND reported "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(SORT reported)

file(STRINGS "${CASES}/expected.txt" expected)
list(SORT expected)
if(NOT reported STREQUAL expected)
  list(JOIN reported "\n  " got)
  list(JOIN expected "\n  " want)
  message(FATAL_ERROR "the rule reported\n  ${got}\ninstead of\n  ${want}\n${output}${errors}")
endif()
message(STATUS "The rule tells hand-named file-local namespaces from a header's own and the unique name")
