# The source check at work on small trees of its own: each case is one
# line of a title's code (after two lines holding `;`, `[` and `]`), and
# whether the check lets it pass; then the check on the tree itself.
#
#   cmake -DSOURCE=<source tree> -DWORK=<scratch folder> -P check_source_test.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE OR NOT WORK)
  message(FATAL_ERROR "needs -DSOURCE and -DWORK")
endif()

# line | pass or refuse
set(cases
  "  x = (right ? kRight : kLeft)[(s & 14) / 2]__refuse"
  "  SetW(kHp, (IsCore() ? core : block)[two][Group7()])__refuse"
  "  return (Players() == 3 ? a : b)  [Band()]__refuse"
  "  const int16_t* t = right ? kRight : kLeft__pass"
  "  x = t[(s & 14) / 2] + u[c ? 1 : 0]__pass"
  "  x = right ? kRight[i / 2] : kLeft[i / 2]__pass"
  "  if ((c ? 1 : 2) < a[3]) return__pass"
  "  const uint16_t* s = reinterpret_cast<const uint16_t*>(uintptr_t(L(kStages)))__refuse"
  "  const int16_t* t = reinterpret_cast< const int16_t * >( uintptr_t{table} ) + 2__refuse"
  "  x = rd16(L(kStages) + 2 * stage)__pass"
  "  cpu.a0 = Addr(reinterpret_cast<const void*>(&alder_boot_entry))__pass"
)

set(failures "")
set(n 0)
foreach(c IN LISTS cases)
  string(REPLACE "__" ";" parts "${c}")
  list(GET parts 0 line)
  list(GET parts 1 expect)
  math(EXPR n "${n} + 1")
  set(root "${WORK}/case${n}")
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/titles/birch/code.cpp" "int a[2] = {1, 2}\; int b = a[0]\;\nint c[1]\;\n${line}\;\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${SOURCE}/cmake/check_source.cmake
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(out "${out}${err}")
  if(expect STREQUAL "pass" AND NOT status EQUAL 0)
    string(APPEND failures "'${line}': refused, should pass:\n${out}\n")
  elseif(expect STREQUAL "refuse")
    string(FIND "${out}" "titles/birch/code.cpp:3: a " at)
    if(status EQUAL 0 OR at LESS 0)
      string(APPEND failures "'${line}': not refused at titles/birch/code.cpp:3:\n${out}\n")
    endif()
  endif()
  file(REMOVE_RECURSE "${root}")
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${SOURCE} -P ${SOURCE}/cmake/check_source.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  string(APPEND failures "the tree:\n${out}${err}\n")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message("${n} cases and the tree")
