# Build rules shared by every target of the tree.
#
# Modules keep native pointers and routine addresses in 32-bit fields, so every
# executable is linked position-dependent with its text at the console's load
# address, and compiled without PIC so the small code model keeps module code
# and data below 2 GB.

set(AC_TEXT_ADDRESS 0x08804000)

add_compile_options(
  -fno-pie
  -msse2 -mfpmath=sse
  -Wall -Wextra
  -fno-strict-aliasing
)
if(AC_WERROR)
  add_compile_options(-Werror)
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)

add_link_options(-no-pie "LINKER:-Ttext-segment=${AC_TEXT_ADDRESS}")

if(AC_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # The sanitizers' instrumentation makes GCC's flow warnings misfire.
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(AC_SANITIZE=1)
endif()
if(AC_FUZZ)
  # Coverage for libFuzzer in every object; the fuzz targets link its driver.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# A unit-test executable: GoogleTest with our own main (it brings up the fixed
# memory map first), registered with CTest.
function(ac_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # Test sources are compiled for speed of building: the code under test
  # keeps the build's own optimisation in its libraries.
  target_compile_options(${name} PRIVATE -O1)
  target_link_libraries(${name} PRIVATE ${T_LIBS} ac_gtest_main GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120)
endfunction()
