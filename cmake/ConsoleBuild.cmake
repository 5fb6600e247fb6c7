# Build rules shared by the targets of the tree. Nothing here applies to a
# whole directory: every target of ours links `ac_build` (code that runs in a
# module's process links `ac_console`, which `platform` passes on), and the
# check at the end of the configure step (Layers.cmake) refuses a target that
# does not.
#
# Modules keep native pointers and routine addresses in 32-bit fields, so
# every executable that carries the platform is linked position-dependent
# with its text at the console's load address, and compiled without PIC so
# the small code model keeps module code and data below 2 GB.

# The console's load address. The sanitizers' checks make the image some
# three times larger (about 36 MB for DAMSON's, most of it code and the
# checks' data ahead of the zero-filled data), which would push a module's
# static data past the top of the console's user memory (0x0A000000),
# where a title's 24-bit links (DAMSON's packet links under the high byte
# 0x08 or 0x09) cannot name it: their builds start the image 16 MB lower,
# so that the zero-filled data, the packet memory among it, falls in that
# range.
if(AC_SANITIZE)
  set(AC_TEXT_ADDRESS 0x07000000)
else()
  set(AC_TEXT_ADDRESS 0x08804000)
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)

# Warnings, floating point and sanitizers: every target of ours.
add_library(ac_build INTERFACE)
target_compile_options(ac_build INTERFACE
  -msse2 -mfpmath=sse
  $<$<COMPILE_LANGUAGE:C,CXX>:-Wall -Wextra -Wshadow -Wformat=2 -Wundef -Wpointer-arith -Wvla -Wcast-qual>
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override -Wextra-semi>
  # GCC's own (clang builds the fuzz targets). Clang, unlike GCC, also asks a
  # printf wrapper that takes a va_list for a literal format.
  $<$<OR:$<COMPILE_LANG_AND_ID:C,GNU>,$<COMPILE_LANG_AND_ID:CXX,GNU>>:-Wduplicated-cond -Wduplicated-branches -Wlogical-op>
  $<$<OR:$<COMPILE_LANG_AND_ID:C,Clang>,$<COMPILE_LANG_AND_ID:CXX,Clang>>:-Wno-format-nonliteral>
  $<$<BOOL:${AC_WERROR}>:-Werror>)
if(AC_SANITIZE)
  target_compile_options(ac_build INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  # The sanitizers' instrumentation makes GCC's flow warnings misfire.
  target_compile_options(ac_build INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  target_link_options(ac_build INTERFACE -fsanitize=address,undefined)
  target_compile_definitions(ac_build INTERFACE AC_SANITIZE=1)
endif()
if(AC_FUZZ)
  # Coverage for libFuzzer in every object; the fuzz targets link its driver.
  target_compile_options(ac_build INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Code of a module's process: position-dependent at the console's load address.
add_library(ac_console INTERFACE)
target_compile_options(ac_console INTERFACE -fno-pie)
target_link_options(ac_console INTERFACE -no-pie "LINKER:-Ttext-segment=${AC_TEXT_ADDRESS}")
target_link_libraries(ac_console INTERFACE ac_build)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# A unit-test executable: GoogleTest with our own main (it brings up the fixed
# memory map first), registered with CTest.
# TIMEOUT gives its tests more than the usual 120 seconds; the sanitizers'
# builds, which run the modules some three times slower, get three times as
# long.
function(ac_add_gtest name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  if(AC_SANITIZE)
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * 3")
  endif()
  add_executable(${name} ${T_SOURCES})
  # Test sources are compiled for speed of building: the code under test
  # keeps the build's own optimisation in its libraries.
  target_compile_options(${name} PRIVATE -O1)
  target_link_libraries(${name} PRIVATE ${T_LIBS} ac_gtest_main GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

# Puts every executable of the tree where it belongs: test programs (a
# target in a tests/ folder, or built from test sources beside the code)
# under AC_TEST_BIN_DIR, fuzz targets under AC_FUZZ_BIN_DIR, benchmarks under
# AC_BENCH_BIN_DIR; the rest, the programs a user runs, stay in AC_BIN_DIR.
# Their names go to programs.txt and the modules' among them to modules.txt
# in the build tree (./run.sh names the modules, a test runs every program).
# Called once every target is defined (after ac_check_targets).
function(ac_place_programs)
  ac_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(programs "")
  set(modules "")
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    ac_target_layer(${t} rel layer)
    if(rel MATCHES "^fuzz/")
      set_target_properties(${t} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${AC_FUZZ_BIN_DIR})
    elseif(rel MATCHES "^bench/")
      set_target_properties(${t} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${AC_BENCH_BIN_DIR})
    elseif(layer STREQUAL "test")
      set_target_properties(${t} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${AC_TEST_BIN_DIR})
    else()
      list(APPEND programs ${t})
      get_target_property(module ${t} AC_MODULE)
      if(module)
        list(APPEND modules ${t})
      endif()
    endif()
  endforeach()
  list(SORT programs)
  list(SORT modules)
  foreach(list programs modules)
    list(JOIN ${list} "\n" text)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${list}.txt CONTENT "${text}\n" @ONLY)
  endforeach()
  if(TARGET programs_test)
    add_dependencies(programs_test ${programs})
  endif()
endfunction()
