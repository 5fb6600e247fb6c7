# The pages' check at work on small trees of its own: each case is a page,
# a line of it and whether the check lets it pass (the tree holds
# tools/pack/pack.cpp, titles/oak/board/ and platform/include/console/io.h);
# then the check on the tree itself.
#
#   cmake -DSOURCE=<source tree> -DWORK=<scratch folder> -P check_pages_test.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE OR NOT WORK)
  message(FATAL_ERROR "needs -DSOURCE and -DWORK")
endif()

# page | line | pass, or the path the failure must name
set(cases
  "README.md|The packer is `tools/pack/pack.cpp`.|pass"
  "README.md|The packer is `tools/pack/pack2.cpp`.|tools/pack/pack2.cpp"
  "README.md|Its folder, `tools/pack/`, and `tools/pack`.|pass"
  "README.md|A moved folder, `tools/packer/`.|tools/packer/"
  "README.md|Run `tools/pack/pack.sh --help` once.|tools/pack/pack.sh"
  "ARCHITECTURE.md|A span over a line's end, `tools/pack2/x.cpp\n--help`.|tools/pack2/x.cpp"
  "titles/oak/README.md|Its board, `board/` and `titles/oak/board/`.|pass"
  "titles/oak/README.md|Its flow, `flow/flow.cpp`.|flow/flow.cpp"
  "titles/oak/data/README.md|The board's layout, `titles/oak/board/layout.h`.|titles/oak/board/layout.h"
  "shell/data/README.md|The header `console/io.h` and `console/gu.h`.|console/gu.h"
  "README.md|![A sheet](tests/goldens/sheet.png)|tests/goldens/sheet.png"
  "titles/oak/README.md|![A sheet](../../tools/pack/pack.cpp)|pass"
  "README.md|```\nls tools/none/ `tools/none.cpp`\n```|pass"
  "README.md|Outputs: `build/run/oak/frames/`, `build/disc`.|pass"
  "README.md|On the disc: `PSP_GAME/USRDIR/OAK/DATA.BIN`, `KVX/KVXOAK.PRX`.|pass"
  "README.md|`ms0:/SAVE.BIN`, `host0:oak/x.tim`, `https://example.org/a/b`.|pass"
  "README.md|Forms: `titles/<name>/`, `fuzz/regressions/TARGET/`, `tools/*/x.cpp`.|pass"
  "README.md|Not paths: `--frames N`, `a / b`, `kTitleOak`.|pass"
)

include(${CMAKE_CURRENT_LIST_DIR}/check_cases.cmake)
set(failures "")
set(n 0)
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 page)
  list(GET parts 1 line)
  list(GET parts 2 expect)
  math(EXPR n "${n} + 1")
  set(root "${WORK}/case${n}")
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/tools/pack/pack.cpp" "// packer\n")
  file(MAKE_DIRECTORY "${root}/titles/oak/board")
  file(WRITE "${root}/platform/include/console/io.h" "#pragma once\n")
  file(WRITE "${root}/${page}" "# A page\n\n${line}\n")
  if(NOT expect STREQUAL "pass")
    set(expect "${page}: ${expect}: no such file")
  endif()
  ac_check_case(check_pages.cmake "${root}" "${page} with '${line}'" "${expect}")
endforeach()
ac_check_tree(check_pages.cmake)

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message("${n} cases and the tree")
