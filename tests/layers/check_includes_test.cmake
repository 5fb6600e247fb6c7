# The include check at work on small trees of its own: each case is a file
# and one include in it, and whether the check lets it pass. New folders of
# a layer (shell/netplay, platform/net, titles/<name>, fuzz/) follow their
# layer's rule without being listed anywhere; translate68k's runtime never
# uses its board.
#
#   cmake -DSOURCE=<source tree> -DWORK=<scratch folder> -P check_includes_test.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE OR NOT WORK)
  message(FATAL_ERROR "needs -DSOURCE and -DWORK")
endif()

# file | include line | expected: pass, or the text the failure must name
set(cases
  "shell/menus/options.cpp|#include \"shell/system/power.h\"|pass"
  "shell/netplay/link.cpp|#include \"console/kernel.h\"|pass"
  "shell/netplay/link.cpp|#include \"titles/alder/alder.h\"|a header of titles/alder"
  "shell/menus/options.cpp|#include \"translate68k/board/board_video.h\"|a header of translate68k"
  "shell/menus/options.cpp|#include \"host/runner.h\"|a header of host"
  "platform/net/adhoc.cpp|#include \"shell/system/power.h\"|a header of shell"
  "platform/net/adhoc.cpp|#include \"kernel/kernel_internal.h\"|pass"
  "translate68k/board/board_video.cpp|#include \"shell/system/power.h\"|pass"
  "translate68k/board/board_video.cpp|#include \"titles/alder/alder.h\"|a header of titles/alder"
  "translate68k/board/board_video.cpp|#include \"translate68k/runtime/cpu_state.h\"|pass"
  "translate68k/runtime/instr.cpp|#include \"translate68k/board/board_video.h\"|a header of translate68k/board"
  "translate68k/runtime/instr.cpp|#include \"shell/system/power.h\"|pass"
  "translatez80/z80_helpers.cpp|#include \"translatez80/z80_machine.h\"|pass"
  "translatez80/z80_helpers.cpp|#include \"console/kernel.h\"|pass"
  "translatez80/z80_helpers.cpp|#include \"portlayer/prim.h\"|a header of portlayer"
  "translatez80/z80_helpers.cpp|#include \"titles/juniper/system/ram_map.h\"|a header of titles/juniper"
  "translatez80/z80_helpers.cpp|#include \"shell/system/power.h\"|a header of shell"
  "translatez80/z80_helpers.cpp|#include \"translate68k/runtime/cpu_state.h\"|a header of translate68k"
  "titles/juniper/system/game_step.cpp|#include \"translatez80/z80_helpers.h\"|pass"
  "titles/alder/board/entry.cpp|#include \"translate68k/runtime/cpu_state.h\"|pass"
  "titles/alder/board/entry.cpp|#include \"translate68k/board/board_video.h\"|pass"
  "titles/birch/entry.cpp|#include \"titles/alder/alder.h\"|a header of titles/alder"
  "titles/birch/entry.cpp|#include \"entry.h\"|pass"
  "host/runner.cpp|#include \"shell/system/power.h\"|a header of shell"
  "host/runner.cpp|#include <SDL.h>|pass"
  "tools/packfile/packfile.cpp|#include \"shell/files/pack_format.h\"|pass"
  "tools/alder_data/image.cpp|#include \"titles/alder/alder.h\"|pass"
  "tools/contact_sheet/main.cpp|#include \"host/runner.h\"|a header of host"
  "fuzz/pack_file_fuzz.cpp|#include \"titles/alder/alder.h\"|pass"
  "shell/tests/x_test.cpp|#include \"titles/alder/alder.h\"|pass"
  "shell/menus/options.cpp|#include \"../../titles/alder/alder.h\"|climbs out of its folder"
  "shell/menus/options.cpp|#include <SDL.h>|a host header"
  "titles/alder/board/entry.cpp|#include <unistd.h>|a host header"
)
# Headers the cases include, so that the check can find where they live.
set(headers shell/system/power.h titles/alder/alder.h translate68k/board/board_video.h
            translate68k/runtime/cpu_state.h host/runner.h
            platform/include/console/kernel.h platform/kernel/kernel_internal.h shell/files/pack_format.h
            titles/birch/entry.h portlayer/prim.h titles/juniper/system/ram_map.h
            translatez80/z80_machine.h translatez80/z80_helpers.h)

set(failures "")
set(n 0)
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(GET parts 2 expect)
  math(EXPR n "${n} + 1")
  set(root "${WORK}/case${n}")
  file(REMOVE_RECURSE "${root}")
  foreach(h IN LISTS headers)
    file(WRITE "${root}/${h}" "#pragma once\n")
  endforeach()
  file(WRITE "${root}/${file}" "// case ${n}\n${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${SOURCE}/cmake/check_includes.cmake
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(out "${out}${err}")
  if(expect STREQUAL "pass")
    if(NOT status EQUAL 0)
      string(APPEND failures "${file} with ${line}: refused, should pass:\n${out}\n")
    endif()
  elseif(status EQUAL 0)
    string(APPEND failures "${file} with ${line}: passed, should be refused (${expect})\n")
  else()
    string(FIND "${out}" "${file}:2: includes" at_line)
    string(FIND "${out}" "${expect}" at_reason)
    if(at_line LESS 0 OR at_reason LESS 0)
      string(APPEND failures "${file} with ${line}: refused without naming the file, line and '${expect}':\n${out}\n")
    endif()
  endif()
  file(REMOVE_RECURSE "${root}")
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message("${n} cases")
