# Refuses a subscript of a parenthesised choice, `(c ? a : b)[i]`. With the
# undefined-behaviour sanitizer, GCC 12 evaluates a division or shift in
# such an index only in the first arm: the other table is then read at a
# stale index (0 in practice), so the sanitizer build plays differently from
# the release build. Pick the table first (`const T* t = c ? a : b;`), then
# subscript it. Lists every such line with its file and line number.
#
#   cmake -DROOT=<source tree> -P check_subscripts.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "check_subscripts.cmake needs -DROOT=<source tree>")
endif()

# An opening parenthesis, a `?` outside any inner parentheses (one level of
# them allowed in the arms), the closing one and a subscript. The lines are
# read with `;`, `[` and `]` replaced (CMake's lists would split at them),
# a `[` by `<:`.
set(choice "\\(([^()]|\\([^()]*\\))*\\?([^()]|\\([^()]*\\))*\\)[ \t]*<:")

file(GLOB_RECURSE files RELATIVE ${ROOT}
  ${ROOT}/platform/* ${ROOT}/shell/* ${ROOT}/translate68k/* ${ROOT}/portlayer/* ${ROOT}/titles/*
  ${ROOT}/host/* ${ROOT}/tools/* ${ROOT}/tests/* ${ROOT}/fuzz/* ${ROOT}/bench/*)
list(FILTER files INCLUDE REGEX "\\.(h|hpp|c|cc|cpp|inc)$")

set(errors 0)
foreach(file IN LISTS files)
  file(READ ${ROOT}/${file} text)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "<:" text "${text}")
  string(REPLACE "]" ":>" text "${text}")
  if(NOT text MATCHES "${choice}")
    continue()
  endif()
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(l IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(l MATCHES "${choice}")
      string(STRIP "${l}" shown)
      string(REPLACE "<:" "[" shown "${shown}")
      string(REPLACE ":>" "]" shown "${shown}")
      message("${file}:${number}: a subscripted choice of tables: ${shown}")
      math(EXPR errors "${errors} + 1")
    endif()
  endforeach()
endforeach()

if(errors GREATER 0)
  message(FATAL_ERROR "${errors} subscripted choice(s): pick the table into a variable first (cmake/check_subscripts.cmake)")
endif()
