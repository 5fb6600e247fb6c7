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

include(${CMAKE_CURRENT_LIST_DIR}/check_cases.cmake)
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
  if(expect STREQUAL "refuse")
    set(expect "titles/birch/code.cpp:3: a ")
  endif()
  ac_check_case(check_source.cmake "${root}" "'${line}'" "${expect}")
endforeach()
ac_check_tree(check_source.cmake)

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message("${n} cases and the tree")
