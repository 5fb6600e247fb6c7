# Checks that no source file includes a header of a layer it may not use
# (layer_rules.cmake), that no code above the platform includes the host's
# system or window headers, and that no source file of the tree (tests
# included) runs past 1,500 lines: one that grows so far holds several
# concerns, and is split where they part. Lists every wrong include with its
# file and line and every long file with its length, and fails when there
# is one.
#
#   cmake -DROOT=<source tree> [-DSTAMP=<file touched when the tree is clean>]
#         -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "check_includes.cmake needs -DROOT=<source tree>")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/layer_rules.cmake)

# Host headers that only the platform, host/ and the tools may include.
set(host_only_headers "^(SDL[^/]*(/.*)?|unistd\\.h|sys/.*|pthread\\.h|fcntl\\.h|dirent\\.h|dlfcn\\.h|ucontext\\.h|signal\\.h)$")

set(max_lines 1500)

file(GLOB_RECURSE files RELATIVE ${ROOT}
  ${ROOT}/platform/* ${ROOT}/shell/* ${ROOT}/translate68k/* ${ROOT}/translatez80/* ${ROOT}/portlayer/*
  ${ROOT}/titles/* ${ROOT}/host/* ${ROOT}/tools/* ${ROOT}/tests/* ${ROOT}/fuzz/* ${ROOT}/bench/*)
list(FILTER files INCLUDE REGEX "\\.(h|hpp|c|cc|cpp|inc|S)$")

set(errors 0)
foreach(file IN LISTS files)
  # The file's length in lines (one that ends without a line break counts
  # its last line too); a file of fewer bytes than the limit is short.
  file(SIZE ${ROOT}/${file} size)
  if(size GREATER max_lines)
    file(READ ${ROOT}/${file} text)
    # Kept out of the list of lines: the characters CMake's lists treat as
    # their own.
    foreach(c "\\" ";" "[" "]")
      string(REPLACE "${c}" "" text "${text}")
    endforeach()
    string(REPLACE "\n" ";" text "${text}")
    list(LENGTH text count)
    if(text MATCHES ";$")
      math(EXPR count "${count} - 1")
    endif()
    if(count GREATER max_lines)
      message("${file}: ${count} lines, past the ${max_lines} a source file may hold: split it where its concerns part")
      math(EXPR errors "${errors} + 1")
    endif()
  endif()
  ac_layer_of(${file} layer)
  if(layer STREQUAL "" OR layer STREQUAL "test")
    continue()
  endif()
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  if(NOT includes)
    continue()
  endif()
  get_filename_component(dir ${file} DIRECTORY)
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
      continue()
    endif()
    set(quote "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    set(wrong "")
    if(quote STREQUAL "<")
      if(name MATCHES "${host_only_headers}" AND NOT layer MATCHES "^(platform|host|tools)$")
        set(wrong "a host header; only the platform and host/ call the host")
      endif()
    elseif(name MATCHES "(^|/)\\.\\.(/|$)")
      set(wrong "a path that climbs out of its folder; name headers from the tree's root")
    else()
      set(candidates ${dir}/${name} ${name} platform/include/${name})
      if(layer STREQUAL "platform")
        list(APPEND candidates platform/${name})
      endif()
      set(found "")
      foreach(c IN LISTS candidates)
        if(EXISTS ${ROOT}/${c} AND NOT IS_DIRECTORY ${ROOT}/${c})
          set(found ${c})
          break()
        endif()
      endforeach()
      # Headers not in the tree (generated ones) are the build's own.
      if(found)
        ac_layer_of(${found} to)
        ac_layer_allows("${layer}" "${to}" FALSE ok)
        if(NOT ok)
          string(REGEX REPLACE "^title:" "titles/" to_name "${to}")
          string(REPLACE ":" "/" to_name "${to_name}")
          ac_layer_uses("${layer}" uses)
          set(wrong "a header of ${to_name}; ${file} may use ${uses}")
        endif()
      endif()
    endif()
    if(wrong)
      # The line number, for the message.
      file(STRINGS ${ROOT}/${file} all_lines)
      set(number 0)
      foreach(l IN LISTS all_lines)
        math(EXPR number "${number} + 1")
        if(l STREQUAL line)
          break()
        endif()
      endforeach()
      message("${file}:${number}: includes ${name}: ${wrong}")
      math(EXPR errors "${errors} + 1")
    endif()
  endforeach()
endforeach()

if(errors GREATER 0)
  message(FATAL_ERROR "${errors} wrong include(s) across layers or long file(s) (the rules: cmake/layer_rules.cmake, "
                      "cmake/check_includes.cmake)")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
