# Fails when application or view code reads the desktop's screen: the application lays out on the tablet's screen
# (kit::Window::screenSize), and a monitor wider than the window would put what is measured on it off the window.
# Run as: cmake -DSOURCE_DIR=<repository> -P CheckScreenReads.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/AllowList.cmake")

set(reads
    "primaryScreen[ \t]*\\("
    "screens[ \t]*\\("
    "screenAt[ \t]*\\("
    "QScreen"
    "QDesktopWidget"
    "->screen[ \t]*\\(")
list(JOIN reads "|" pattern)

read_allow_list("" "^[a-z]")

set(faults "")
set(sources "")
foreach(tree src/app src/kit)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${tree}/*.h" "${SOURCE_DIR}/${tree}/*.cpp")
  list(APPEND sources ${found})
endforeach()
if(NOT "src/kit/Window.cpp" IN_LIST sources)
  message(FATAL_ERROR "src/kit/Window.cpp not found under ${SOURCE_DIR}")
endif()
foreach(source IN LISTS sources)
  file_has_code_matching("${SOURCE_DIR}/${source}" "${pattern}" found)
  if(found)
    fault_unless_allowed("${source}" "reads the desktop's screen instead of kit::Window::screenSize")
  endif()
endforeach()

report_rule_faults("The desktop's screen read (listed above)" "Screens lay out on the tablet's screen only")
