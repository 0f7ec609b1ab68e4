# Fails on a source file that names its own helpers' namespace by hand, and on a header that uses the file's unique
# name. A unity batch shares one anonymous namespace among its files: a file's helpers go in
# `namespace { namespace FILE_LOCAL { ... } }`, FILE_LOCAL being unique to each file of a batch. A hand-picked name
# ("xxx_detail", in a test "xxx_test") only holds while no other file of the batch picks it too. A header is read by
# many files, and in a batch only by the first of them that includes it: its helpers keep a namespace of their own.
# Run as: cmake -DSOURCE_DIR=<repository> [-DSKIP=<relative folder>] -P CheckFileLocalNamespaces.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/AllowList.cmake")

read_allow_list("" "^[a-z]")

set(faults "")
set(sources "")
foreach(tree src backend tests bench)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${tree}/*.h" "${SOURCE_DIR}/${tree}/*.cpp")
  list(APPEND sources ${found})
endforeach()
list(SORT sources)
if(NOT sources)
  # A wrong folder would otherwise pass with nothing read.
  message(FATAL_ERROR "no source found under ${SOURCE_DIR}")
endif()
foreach(source IN LISTS sources)
  if(SKIP AND source MATCHES "^${SKIP}/")
    continue()
  endif()
  if(source MATCHES "\\.cpp$")
    # A test file's cases and helpers once went in a namespace named after its suite, for the same reason.
    set(suffixes "detail")
    if(source MATCHES "^tests/")
      set(suffixes "detail|test|tests|e2e")
    endif()
    file_has_code_matching("${SOURCE_DIR}/${source}"
                           "namespace[ \t]+([A-Za-z0-9_]+::)*[A-Za-z0-9_]+_(${suffixes})([ \t]|\\{|::|$)" found)
    if(found)
      fault_unless_allowed("${source}" "a hand-named namespace: its helpers go in namespace { namespace FILE_LOCAL {")
    endif()
  else()
    file_has_code_matching("${SOURCE_DIR}/${source}" "(^|[^A-Za-z0-9_])FILE_LOCAL([^A-Za-z0-9_]|$)" found)
    if(found)
      fault_unless_allowed("${source}" "a header uses FILE_LOCAL, which names the including file's namespace")
    endif()
  endif()
endforeach()

report_rule_faults("Hand-named file-local namespaces (listed above)" "Each source file's helpers are in its own unique namespace")
