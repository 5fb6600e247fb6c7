# Checks that every repository path the pages name exists, so that a moved
# or removed file cannot leave a stale page behind. The pages: README.md,
# ARCHITECTURE.md and the titles' and the shell's READMEs. A path is the
# first word of a `code span`, or the target of a link, that holds a '/';
# it may be named from the tree's root, from the page's folder or, for a
# platform header, from platform/include. Not checked: fenced blocks (the
# commands they show write under build/), paths under build/ or outside
# the tree, disc and memory-stick paths (a device, or a folder in capitals:
# PSP_GAME/USRDIR), and forms with a placeholder (<name>, TARGET, *).
# Lists every stale path with its page, and fails when there is one.
#
#   cmake -DROOT=<source tree> -P check_pages.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "check_pages.cmake needs -DROOT=<source tree>")
endif()

file(GLOB pages RELATIVE ${ROOT} ${ROOT}/README.md ${ROOT}/ARCHITECTURE.md ${ROOT}/titles/*/README.md
     ${ROOT}/titles/*/data/README.md ${ROOT}/shell/data/README.md)

# Whether `path`, named on a page in `dir`, is a path of the tree to check,
# and whether it exists there.
function(check_path dir path out)
  set(result checked)
  string(REGEX REPLACE "/+$" "" bare "${path}")
  if(NOT path MATCHES "/"
     OR path MATCHES "[:<>*$%{}()=,'\"|&?#@]"
     OR path MATCHES "^(build/|/|-|~)"
     OR path MATCHES "(^|/)[A-Z][A-Z0-9_]*(/|$)")
    set(result other)  # not a path of the tree
  elseif(NOT EXISTS "${ROOT}/${dir}/${bare}" AND NOT EXISTS "${ROOT}/${bare}"
         AND NOT EXISTS "${ROOT}/platform/include/${bare}")
    set(result missing)
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

set(errors 0)
set(checked 0)
foreach(page IN LISTS pages)
  get_filename_component(dir ${page} DIRECTORY)
  if(dir STREQUAL "")
    set(dir .)
  endif()
  # Lines as a list: the characters CMake's lists treat as their own are
  # kept out of it (none of them is part of a path to check).
  file(READ ${ROOT}/${page} text)
  string(REPLACE "\\" "<bs>" text "${text}")
  string(REPLACE ";" "<sc>" text "${text}")
  string(REPLACE "[" "<lb>" text "${text}")
  string(REPLACE "]" "<rb>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(prose "")
  set(fenced OFF)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*```")
      if(fenced)
        set(fenced OFF)
      else()
        set(fenced ON)
      endif()
    elseif(NOT fenced)
      string(APPEND prose " ${line}")
    endif()
  endforeach()
  # Code spans (which may run over a line's end) and link targets.
  string(REGEX MATCHALL "`[^`]+`" spans "${prose}")
  string(REGEX MATCHALL "<rb>\\([^) ]+\\)" links "${prose}")
  set(paths "")
  foreach(s IN LISTS spans)
    string(REGEX MATCH "^`[ ]*([^ `]+)" m "${s}")
    if(m)
      list(APPEND paths "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  foreach(l IN LISTS links)
    string(REGEX REPLACE "^<rb>\\((.*)\\)$" "\\1" target "${l}")
    list(APPEND paths "${target}")
  endforeach()
  list(REMOVE_DUPLICATES paths)
  foreach(p IN LISTS paths)
    check_path("${dir}" "${p}" result)
    if(result STREQUAL "missing")
      message("${page}: ${p}: no such file or folder in the tree")
      math(EXPR errors "${errors} + 1")
    elseif(result STREQUAL "checked")
      math(EXPR checked "${checked} + 1")
    endif()
  endforeach()
endforeach()

if(errors GREATER 0)
  message(FATAL_ERROR "${errors} stale path(s) on the pages: mend the page with the change that moved them "
                      "(cmake/check_pages.cmake)")
endif()
list(LENGTH pages n)
message("${checked} paths on ${n} pages")
