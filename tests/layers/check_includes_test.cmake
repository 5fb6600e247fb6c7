# The include check at work on small trees of its own: each case is a file
# and one include in it, and whether the check lets it pass. New folders of
# a layer (shell/netplay, platform/net, titles/<name>, fuzz/) follow their
# layer's rule without being listed anywhere; translate68k's runtime never
# uses its board; titles/aspen may use titles/damson and titles/ginkgo
# titles/sequoia, and only those pairs.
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
  "titles/aspen/module.cpp|#include \"titles/damson/adapters/adapters.h\"|pass"
  "titles/damson/system/main_loop.cpp|#include \"titles/aspen/aspen_record.h\"|a header of titles/aspen"
  "titles/aspen/module.cpp|#include \"titles/birch/entry.h\"|a header of titles/birch"
  "titles/ginkgo/module.cpp|#include \"titles/sequoia/module_record.h\"|pass"
  "titles/sequoia/module.cpp|#include \"titles/ginkgo/module_record.h\"|a header of titles/ginkgo"
  "titles/ginkgo/module.cpp|#include \"titles/damson/adapters/adapters.h\"|a header of titles/damson"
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
            translatez80/z80_machine.h translatez80/z80_helpers.h titles/damson/adapters/adapters.h
            titles/aspen/aspen_record.h titles/sequoia/module_record.h titles/ginkgo/module_record.h)

include(${CMAKE_CURRENT_LIST_DIR}/check_cases.cmake)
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
  if(NOT expect STREQUAL "pass")
    set(expect "${file}:2: includes;${expect}")
  endif()
  ac_check_case(check_includes.cmake "${root}" "${file} with ${line}" "${expect}")
endforeach()

# The length limit: 1,500 lines pass and 1,501 do not, counted with blank
# lines and the characters CMake's lists treat as their own, and with or
# without a line break at the end; a test's source is held to it too.
set(chunk "int a[2] = {1, 2};\n\n// a \\ b\n#include <x>\n  x = a[0];\n")  # five lines
string(REPEAT "${chunk}" 300 lines_1500)
function(length_case file text expect)
  math(EXPR k "${n} + 1")
  set(n ${k} PARENT_SCOPE)
  set(root "${WORK}/case${k}")
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/${file}" "${text}")
  if(NOT expect STREQUAL "pass")
    set(expect "${file}: ${expect}")
  endif()
  ac_check_case(check_includes.cmake "${root}" "${file}" "${expect}")
  set(failures "${failures}" PARENT_SCOPE)
endfunction()
length_case(titles/oak/long.cpp "${lines_1500}" pass)
length_case(titles/oak/long.cpp "${lines_1500}x;\n" "1501 lines")
length_case(tests/long_test.cpp "${lines_1500}x" "1501 lines")
length_case(shell/menus/long.h "${lines_1500}\n" "1501 lines")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message("${n} cases")
