# Fails on a using-directive in src/ or backend/: a unity build puts several files into one translation unit, so a
# directive pours its namespace into the files compiled after it, and a name it shadows changes meaning unseen.
# Names are qualified, or reached through a namespace alias or a using-declaration of one name. Only the
# namespaces of literal suffixes, which hold nothing else, may be opened.
# Run as: cmake -DSOURCE_DIR=<repository> -P CheckUsingNamespace.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/AllowList.cmake")

set(literal_namespaces std::literals std::chrono_literals std::string_literals std::string_view_literals
    std::literals::chrono_literals std::literals::string_literals std::literals::string_view_literals)

read_allow_list("" "^[a-z]")

set(faults "")
set(sources "")
foreach(tree src backend)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${tree}/*.h" "${SOURCE_DIR}/${tree}/*.cpp")
  list(APPEND sources ${found})
endforeach()
list(SORT sources)
if(NOT "src/app/main.cpp" IN_LIST sources)
  # A wrong folder would otherwise pass with nothing read.
  message(FATAL_ERROR "src/app/main.cpp not found under ${SOURCE_DIR}")
endif()
foreach(source IN LISTS sources)
  file(STRINGS "${SOURCE_DIR}/${source}" hits REGEX "using[ \t]+namespace[ \t]")
  foreach(hit IN LISTS hits)
    if(hit MATCHES "^[ \t]*//")
      continue()
    endif()
    string(REGEX MATCH "using[ \t]+namespace[ \t]+([A-Za-z0-9_:]+)" directive "${hit}")
    if(NOT CMAKE_MATCH_1 IN_LIST literal_namespaces)
      fault_unless_allowed("${source}" "opens namespace ${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()

report_rule_faults("using-directives outside the literal namespaces (listed above)"
                   "No file opens a namespace with a using-directive")
