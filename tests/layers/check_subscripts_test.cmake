# The subscripted-choice check at work on small trees of its own: each case
# is one line of code (after two lines holding `;`, `[` and `]`), and
# whether the check lets it pass; then the check on the tree itself.
#
#   cmake -DSOURCE=<source tree> -DWORK=<scratch folder> -P check_subscripts_test.cmake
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
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${SOURCE}/cmake/check_subscripts.cmake
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(out "${out}${err}")
  if(expect STREQUAL "pass" AND NOT status EQUAL 0)
    string(APPEND failures "'${line}': refused, should pass:\n${out}\n")
  elseif(expect STREQUAL "refuse")
    string(FIND "${out}" "titles/birch/code.cpp:3: a subscripted choice" at)
    if(status EQUAL 0 OR at LESS 0)
      string(APPEND failures "'${line}': not refused at titles/birch/code.cpp:3:\n${out}\n")
    endif()
  endif()
  file(REMOVE_RECURSE "${root}")
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${SOURCE} -P ${SOURCE}/cmake/check_subscripts.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  string(APPEND failures "the tree:\n${out}${err}\n")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message("${n} cases and the tree")
