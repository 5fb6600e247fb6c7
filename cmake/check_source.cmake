# Refuses two forms of code, listing every such line with its file and line
# number:
# - A subscript of a parenthesised choice, `(c ? a : b)[i]`, anywhere. With
#   the undefined-behaviour sanitizer, GCC 12 evaluates a division or shift
#   in such an index only in the first arm: the other table is then read at
#   a stale index (0 in practice), so the sanitizer build plays differently
#   from the release build. Pick the table first (`const T* t = c ? a : b;`),
#   then subscript it.
# - A pointer made from an integer, `reinterpret_cast<T*>(uintptr_t(...))`,
#   in a title's code: the translated programs keep addresses in 32-bit
#   fields and read what they point at through the memory accessors
#   (`rd16(at + 2 * i)`), never through a pointer cast of the field.
#
#   cmake -DROOT=<source tree> -P check_source.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "check_source.cmake needs -DROOT=<source tree>")
endif()

# An opening parenthesis, a `?` outside any inner parentheses (one level of
# them allowed in the arms), the closing one and a subscript. The lines are
# read with `;`, `[` and `]` replaced (CMake's lists would split at them),
# a `[` by `<:`.
set(choice "\\(([^()]|\\([^()]*\\))*\\?([^()]|\\([^()]*\\))*\\)[ \t]*<:")
set(made_pointer "reinterpret_cast[ \t]*<[^>]*\\*[ \t]*>[ \t]*\\([ \t]*u?intptr_t")

file(GLOB_RECURSE files RELATIVE ${ROOT}
  ${ROOT}/platform/* ${ROOT}/shell/* ${ROOT}/translate68k/* ${ROOT}/translatez80/* ${ROOT}/portlayer/* ${ROOT}/titles/*
  ${ROOT}/host/* ${ROOT}/tools/* ${ROOT}/tests/* ${ROOT}/fuzz/* ${ROOT}/bench/*)
list(FILTER files INCLUDE REGEX "\\.(h|hpp|c|cc|cpp|inc)$")

set(errors 0)
foreach(file IN LISTS files)
  file(READ ${ROOT}/${file} text)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "<:" text "${text}")
  string(REPLACE "]" ":>" text "${text}")
  set(title_code OFF)
  if(file MATCHES "^titles/[^/]+/" AND NOT file MATCHES "^titles/[^/]+/tests/")
    set(title_code ON)
  endif()
  if(NOT text MATCHES "${choice}" AND NOT (title_code AND text MATCHES "${made_pointer}"))
    continue()
  endif()
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(l IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(STRIP "${l}" shown)
    string(REPLACE "<:" "[" shown "${shown}")
    string(REPLACE ":>" "]" shown "${shown}")
    if(l MATCHES "${choice}")
      message("${file}:${number}: a subscripted choice of tables: ${shown}")
      math(EXPR errors "${errors} + 1")
    endif()
    if(title_code AND l MATCHES "${made_pointer}")
      message("${file}:${number}: a pointer made from an integer: ${shown}")
      math(EXPR errors "${errors} + 1")
    endif()
  endforeach()
endforeach()

if(errors GREATER 0)
  message(FATAL_ERROR "${errors} refused form(s): pick a table into a variable before subscripting it; read a "
                      "title's 32-bit address fields through the memory accessors (cmake/check_source.cmake)")
endif()
