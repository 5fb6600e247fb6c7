# What the tests of the tree's checks share: a check run on a small tree of
# a case, and on the tree itself, each adding what went wrong to the
# caller's `failures`. SOURCE is the source tree.

# Runs cmake/<check> on `root` (then removes it). `expect` is "pass", or the
# texts (a list) the refusal must hold; `label` names the case.
function(ac_check_case check root label expect)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${SOURCE}/cmake/${check}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(out "${out}${err}")
  if(expect STREQUAL "pass")
    if(NOT status EQUAL 0)
      string(APPEND failures "${label}: refused, should pass:\n${out}\n")
    endif()
  elseif(status EQUAL 0)
    string(APPEND failures "${label}: passed, should be refused (${expect})\n")
  else()
    foreach(text IN LISTS expect)
      string(FIND "${out}" "${text}" at)
      if(at LESS 0)
        string(APPEND failures "${label}: refused without naming '${text}':\n${out}\n")
      endif()
    endforeach()
  endif()
  file(REMOVE_RECURSE "${root}")
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# Runs cmake/<check> on the source tree, which must pass.
function(ac_check_tree check)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${SOURCE} -P ${SOURCE}/cmake/${check}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    string(APPEND failures "the tree:\n${out}${err}\n")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()
