# Fails when a view file of src/app includes a generated package header. A view draws the snapshot its model read
# off the main thread; one that reaches the package objects itself reads them on the main thread, while drawing.
# A view file is one that uses the view layer (includes a kit header); a generated header is a package header
# that no package folder of src/packages holds (those are the hand-written package classes).
# Run as: cmake -DSOURCE_DIR=<repository> -DALLOWED=<allow-list> -P CheckViewPackageReads.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/AllowList.cmake")

file(GLOB written RELATIVE "${SOURCE_DIR}/src/packages" "${SOURCE_DIR}/src/packages/*/SUP_*.h")
if(written STREQUAL "")
  # A wrong folder would otherwise take every package header for a generated one, or pass with nothing read.
  message(FATAL_ERROR "no package classes found under ${SOURCE_DIR}/src/packages")
endif()
set(hand_written "")
foreach(header IN LISTS written)
  get_filename_component(name "${header}" NAME)
  list(APPEND hand_written "${name}")
endforeach()

read_allow_list("${ALLOWED}" "^src/app/")

set(faults "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/app/*.h" "${SOURCE_DIR}/src/app/*.cpp")
list(SORT sources)
foreach(source IN LISTS sources)
  file_has_code_matching("${SOURCE_DIR}/${source}" "^[ \t]*#[ \t]*include[ \t]+\"kit/" view)
  if(NOT view)
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"SUP_[A-Za-z0-9_]+\\.h\"")
  set(generated "")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${include}")
    if(NOT header IN_LIST hand_written)
      list(APPEND generated "${header}")
    endif()
  endforeach()
  if(NOT generated STREQUAL "")
    list(GET generated 0 first)
    fault_unless_allowed("${source}" "a view that includes a generated package header (${first}) instead of drawing a model")
  endif()
endforeach()

report_rule_faults("View files read package objects (listed above)"
                   "No view file of src/app includes a generated package header")
