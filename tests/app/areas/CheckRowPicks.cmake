# Fails when a file of src/app picks a row, section, segment, tab, tag or form field by its number: a comparison of
# such an index with a number literal, or a `case N:` in a switch on one. Rows are named (an enum, a table of rows)
# so that the data source, the delegate and the dispatch read one declaration and a reordered row is one edit.
# A switch on a code from the data (a status, a type) is not a pick by position and is not read as one; neither is
# a bounds check (`row < 0`, `row >= 0`).
# Run as: cmake -DAPP_DIR=<src/app> -DALLOWED=<allow-list> -P CheckRowPicks.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/AllowList.cmake")

# An index is an identifier that is one of these words, or ends in one after a lower-case letter, a digit or "_"
# (`row`, `ip.row`, `selectedSegmentIndex()`, `currentTab`, `section_`); "arrow" and "throw" are not rows.
set(words row section seccion segment segmento tab tag field campo option opcion fila)
set(capitalised "")
foreach(word IN LISTS words)
  string(SUBSTRING "${word}" 0 1 first)
  string(SUBSTRING "${word}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  list(APPEND capitalised "${first}${rest}")
endforeach()
list(APPEND capitalised SegmentIndex TabIndex)
list(JOIN words "|" lower_words)
list(JOIN capitalised "|" upper_words)
set(index "(${lower_words}|[A-Za-z0-9_]*[a-z0-9_](${upper_words}))_?(\\(\\))?")
set(before "(^|[^A-Za-z0-9_])")
# Two expressions, the index first or the number first: CMake's regular expressions take few groups.
set(index_compared "${before}${index}[ \t]*(==|!=|<=|>=|<|>)[ \t]*[0-9]")
set(number_compared "(^|[^A-Za-z0-9_.])[0-9]+[ \t]*(==|!=)[ \t]*([A-Za-z_][A-Za-z0-9_]*(\\.|->))*${index}([^A-Za-z0-9_]|$)")

# Sets `out` to the code of `text` without comments and with string and character literals emptied, so that a brace
# or a "row == 1" in a text is not read.
function(code_of text out)
  string(REGEX REPLACE "\"([^\"\\\\\n]|\\\\.)*\"" "\"\"" text "${text}")
  string(REGEX REPLACE "'([^'\\\\\n]|\\\\.)'" "' '" text "${text}")
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Sets `out` to the first comparison of an index with a number in `code`, or to "".
function(first_numbered_comparison code out)
  set(found "")
  # A bounds check is not a pick: drop the "< 0" and ">= 0" before looking.
  string(REGEX REPLACE "(<|>=)[ \t]*0([^0-9.xX]|$)" " \\2" code "${code}")
  string(REPLACE ";" "," code "${code}")
  string(REPLACE "\n" ";" lines "${code}")
  foreach(line IN LISTS lines)
    if(line MATCHES "${index_compared}" OR line MATCHES "${number_compared}")
      string(STRIP "${line}" found)
      break()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Sets `out` to the first `case N:` of a switch on an index in `code` ("switch (expr): case N"), or to "".
# Braces are counted so that a case belongs to its own switch when switches nest.
function(first_numbered_case code out)
  set(found "")
  string(REPLACE ";" "," code "${code}")
  # An identifier that only ends in "switch" or "case" is matched whole and then skipped.
  string(REGEX MATCHALL "[A-Za-z0-9_]*switch[ \t\n]*\\([^{,]*\\)[ \t\n]*{|[A-Za-z0-9_]*case[ \t]+-?[0-9]+[ \t]*:|[{}]"
         tokens "${code}")
  set(depth 0)
  set(open_depths "")
  set(open_exprs "")
  foreach(token IN LISTS tokens)
    if(token MATCHES "^switch[ \t\n]*\\((.*)\\)[ \t\n]*{$")
      math(EXPR depth "${depth} + 1")
      list(APPEND open_depths ${depth})
      string(REGEX REPLACE "[ \t\n]+" " " expr "${CMAKE_MATCH_1}")
      string(STRIP "${expr}" expr)
      if(expr MATCHES "${before}${index}([^A-Za-z0-9_(]|$)")
        list(APPEND open_exprs "${expr}")
      else()
        list(APPEND open_exprs "-")
      endif()
    elseif(token STREQUAL "{")
      math(EXPR depth "${depth} + 1")
    elseif(token STREQUAL "}")
      list(LENGTH open_depths open)
      if(open GREATER 0)
        list(GET open_depths -1 innermost)
        if(innermost EQUAL depth)
          list(POP_BACK open_depths)
          list(POP_BACK open_exprs)
        endif()
      endif()
      math(EXPR depth "${depth} - 1")
    elseif(token MATCHES "^case")
      list(LENGTH open_exprs open)
      if(open GREATER 0)
        list(GET open_exprs -1 expr)
        if(NOT expr STREQUAL "-")
          set(found "switch (${expr}): ${token}")
          break()
        endif()
      endif()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

read_allow_list("${ALLOWED}" "^src/app/")

set(faults "")
file(GLOB_RECURSE sources RELATIVE "${APP_DIR}" "${APP_DIR}/*.h" "${APP_DIR}/*.cpp")
if(sources STREQUAL "")
  # A wrong folder would otherwise pass with nothing read.
  message(FATAL_ERROR "no sources found under ${APP_DIR}")
endif()
list(SORT sources)
foreach(source IN LISTS sources)
  file(READ "${APP_DIR}/${source}" text)
  code_of("${text}" code)
  first_numbered_comparison("${code}" comparison)
  first_numbered_case("${code}" case_)
  if(NOT comparison STREQUAL "")
    fault_unless_allowed("src/app/${source}" "picks by number: ${comparison}")
  elseif(NOT case_ STREQUAL "")
    fault_unless_allowed("src/app/${source}" "picks by number: ${case_}")
  endif()
endforeach()

report_rule_faults("Rows, sections, segments or tabs picked by number (listed above)"
                   "No file of src/app picks a row, section, segment or tab by its number")
