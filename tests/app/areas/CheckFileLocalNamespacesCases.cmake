# Runs CheckFileLocalNamespaces.cmake over the small tree in filelocal/ and fails unless it reports exactly the files
# of filelocal/expected.txt: the hand-named namespaces it must see (plain, nested, reopened as a path, a test's suite
# name) and what it must leave alone (a header's own helpers, a `detail` namespace, a "_test" name outside the tests,
# a mention in a comment, the unique name).
# Run as: cmake -DCHECK=<CheckFileLocalNamespaces.cmake> -DCASES=<filelocal folder> -P CheckFileLocalNamespacesCases.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ExpectReported.cmake)

execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CASES} -P ${CHECK}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
expect_reported("${output}" "${errors}" "${result}" "^-- ([a-z]+/[^:]*):" "${CASES}/expected.txt")
message(STATUS "The rule tells hand-named file-local namespaces from a header's own and the unique name")
