# The allow-list and fault report the rule checks of src/app share. An allow-list holds one allowed entry a line
# (text after "#" is a comment); an entry no fault matches any more is itself a fault, so the list only shrinks.

# Sets `allowed` to the entries of the file `path` whose lines match `line_regex`, and `used_allowed` to none.
macro(read_allow_list path line_regex)
  set(allowed "")
  if(EXISTS "${path}")
    file(STRINGS "${path}" _allow_lines REGEX "${line_regex}")
    foreach(_line IN LISTS _allow_lines)
      string(REGEX REPLACE "[ \t]*#.*$" "" _line "${_line}")
      string(STRIP "${_line}" _line)
      list(APPEND allowed "${_line}")
    endforeach()
  endif()
  set(used_allowed "")
endmacro()

# Adds `entry` to `faults` with `why`, unless the allow-list holds it (then counts it as used).
macro(fault_unless_allowed entry why)
  if("${entry}" IN_LIST allowed)
    list(APPEND used_allowed "${entry}")
  else()
    string(APPEND faults "${entry}: ${why}\n")
  endif()
endmacro()

# Adds the stale allowances to `faults`, then fails with `failure` listing every fault, or passes with `success`.
macro(report_rule_faults failure success)
  foreach(_entry IN LISTS allowed)
    if(NOT _entry IN_LIST used_allowed)
      string(APPEND faults "${_entry}: allowed but no longer needed (remove it from the allow-list)\n")
    endif()
  endforeach()
  if(NOT faults STREQUAL "")
    # One line a fault, unwrapped, so it can be read or copied as it stands.
    string(REPLACE "\n" ";" _fault_lines "${faults}")
    foreach(_line IN LISTS _fault_lines)
      if(NOT _line STREQUAL "")
        message(STATUS "${_line}")
      endif()
    endforeach()
    message(FATAL_ERROR "${failure}")
  endif()
  message(STATUS "${success}")
endmacro()

# Whether a line of the file `path` that is not a comment matches `pattern`; sets `out` to TRUE or FALSE.
function(file_has_code_matching path pattern out)
  file(STRINGS "${path}" _hits REGEX "${pattern}")
  set(_found FALSE)
  foreach(_hit IN LISTS _hits)
    if(NOT _hit MATCHES "^[ \t]*//")
      set(_found TRUE)
    endif()
  endforeach()
  set(${out} ${_found} PARENT_SCOPE)
endfunction()
