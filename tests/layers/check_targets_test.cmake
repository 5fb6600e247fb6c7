# The configure-time check of the targets at work on a small project of its
# own: a layer's target that links a layer above it, a target that misses
# the build options, and a clean tree; titles/aspen linking titles/damson is
# the one pair of titles allowed.
#
#   cmake -DSOURCE=<source tree> -DWORK=<scratch folder> -P check_targets_test.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE OR NOT WORK)
  message(FATAL_ERROR "needs -DSOURCE and -DWORK")
endif()

# name | extra lines of the project | expected: pass, or the text the failure must name
set(cases
  "clean||pass"
  "shell links a title|target_link_libraries(shell PUBLIC alder_lib)|shell (shell/) links alder_lib (titles/alder/)"
  "platform links the shell|target_link_libraries(net PRIVATE shell)|net (platform/net/) links shell (shell/)"
  "a title links another|target_link_libraries(birch_lib PRIVATE alder_lib)|birch_lib (titles/birch/) links alder_lib"
  "aspen links damson|target_link_libraries(aspen_lib PRIVATE damson_lib)|pass"
  "damson links aspen|target_link_libraries(damson_lib PRIVATE aspen_lib)|damson_lib (titles/damson/) links aspen_lib"
  "aspen links birch|target_link_libraries(aspen_lib PRIVATE birch_lib)|aspen_lib (titles/aspen/) links birch_lib"
  "host links the shell|target_link_libraries(runner PRIVATE shell)|runner (host/) links shell"
  "a tool without the options|add_library(loose STATIC IMPORTED)\nset_target_properties(loose PROPERTIES IMPORTED_LOCATION /dev/null)\nadd_subdirectory(tools/x)|tool (tools/x/) does not link ac_build"
)

set(failures "")
set(n 0)
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 name)
  list(GET parts 1 extra)
  list(GET parts 2 expect)
  string(REPLACE "\\n" "\n" extra "${extra}")
  math(EXPR n "${n} + 1")
  set(root "${WORK}/case${n}")
  file(REMOVE_RECURSE "${root}")
  file(COPY ${SOURCE}/cmake/Layers.cmake ${SOURCE}/cmake/layer_rules.cmake ${SOURCE}/cmake/check_includes.cmake
       DESTINATION ${root}/cmake)
  # Libraries without sources: the check runs before the generator would
  # ask for them, and a clean project stops at that point on purpose.
  foreach(layer platform/net shell host titles/alder titles/birch titles/aspen titles/damson tools/x)
    string(REGEX REPLACE ".*/" "" leaf ${layer})
    set(lib ${leaf})
    if(layer STREQUAL "platform/net")
      set(lib net)
    elseif(layer MATCHES "^titles/")
      set(lib ${leaf}_lib)
    elseif(layer STREQUAL "host")
      set(lib runner)
    elseif(layer STREQUAL "tools/x")
      set(lib tool)
    endif()
    set(links "ac_build")
    if(layer STREQUAL "tools/x")
      set(links "loose")
    endif()
    file(WRITE ${root}/${layer}/CMakeLists.txt
         "add_library(${lib} STATIC)\ntarget_link_libraries(${lib} PUBLIC ${links})\n")
  endforeach()
  file(WRITE ${root}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(layers_case NONE)
include(cmake/Layers.cmake)
add_library(ac_build INTERFACE)
foreach(d platform/net shell host titles/alder titles/birch titles/aspen titles/damson)
  add_subdirectory(\${d})
endforeach()
${extra}
ac_check_targets()
message(STATUS \"layers: targets clean\")
")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${root} -B ${root}/build
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(out "${out}${err}")
  string(FIND "${out}" "layers: targets clean" clean)
  if(expect STREQUAL "pass")
    if(clean LESS 0)
      string(APPEND failures "${name}: refused, should pass:\n${out}\n")
    endif()
  else()
    string(FIND "${out}" "${expect}" at)
    if(clean GREATER_EQUAL 0 OR at LESS 0)
      string(APPEND failures "${name}: should be refused naming '${expect}':\n${out}\n")
    endif()
  endif()
  file(REMOVE_RECURSE "${root}")
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message("${n} cases")
