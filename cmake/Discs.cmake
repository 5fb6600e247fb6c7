# The demo disc (build/disc, what `./run.sh` runs on) and the tests' disc
# (build/test_disc, the demo disc with data whose exact copies the tests
# check), both made by the `demo_disc` target from the steps the shell and
# each title add with ac_add_disc_data.
#
# One command makes both, in this order: every step's DEMO commands (the
# shell's first, then each title's), which fill the disc and the pack folder;
# the pack folder packed into DATA.DPC; the demo disc copied to the tests'
# disc; every step's TEST commands, which put a title's test data over the
# copy. The command runs again when a builder, a data file or an output of a
# step changes (or an output is gone).

set(AC_DISC_DIR "${AC_BIN_DIR}/../disc")
set(AC_DISC_USRDIR "${AC_DISC_DIR}/PSP_GAME/USRDIR")
set(AC_TEST_DISC_DIR "${AC_BIN_DIR}/../test_disc")
set(AC_TEST_DISC_USRDIR "${AC_TEST_DISC_DIR}/PSP_GAME/USRDIR")
# The shell's pack file DATA.DPC is packed from this folder; the image and
# text builders fill it (a title's wallpapers among them). The tests' data
# builders may write their pack files beside it.
set(AC_PACK_DIR "${AC_BIN_DIR}/../pack")
set(AC_TEST_PACK_DIR "${AC_BIN_DIR}/../test_pack")

# ac_add_disc_data(NAME
#   [DEMO COMMAND ... [COMMAND ...]]   fills AC_DISC_DIR and AC_PACK_DIR
#   [TEST COMMAND ... [COMMAND ...]]   puts test data over AC_TEST_DISC_DIR
#   [DEPENDS files or targets...]      the builders and data files
#   [OUTPUTS files...])                files the step makes (made again when gone)
function(ac_add_disc_data name)
  cmake_parse_arguments(D "" "" "DEMO;TEST;DEPENDS;OUTPUTS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY AC_DISC_STEPS ${name})
  set_property(GLOBAL PROPERTY AC_DISC_STEP_${name}_DEMO ${D_DEMO})
  set_property(GLOBAL PROPERTY AC_DISC_STEP_${name}_TEST ${D_TEST})
  set_property(GLOBAL PROPERTY AC_DISC_STEP_${name}_DEPENDS ${D_DEPENDS})
  set_property(GLOBAL PROPERTY AC_DISC_STEP_${name}_OUTPUTS ${D_OUTPUTS})
endfunction()

# Makes the `demo_disc` target from the steps added; called once every
# folder is added.
function(ac_make_discs)
  get_property(steps GLOBAL PROPERTY AC_DISC_STEPS)
  set(demo "")
  set(test "")
  set(depends packfile)
  set(outputs ${AC_DISC_USRDIR}/DATA.DPC)
  foreach(step IN LISTS steps)
    foreach(part DEMO TEST DEPENDS OUTPUTS)
      get_property(${part} GLOBAL PROPERTY AC_DISC_STEP_${step}_${part})
    endforeach()
    list(APPEND demo ${DEMO})
    list(APPEND test ${TEST})
    list(APPEND depends ${DEPENDS})
    list(APPEND outputs ${OUTPUTS})
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    ${demo}
    COMMAND packfile build ${AC_PACK_DIR} ${AC_DISC_USRDIR}/DATA.DPC
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${AC_DISC_DIR} ${AC_TEST_DISC_DIR}
    ${test}
    DEPENDS ${depends} ${PROJECT_SOURCE_DIR}/cmake/Discs.cmake
    COMMENT "Making the demo disc and the tests' disc"
    VERBATIM)
  add_custom_target(demo_disc DEPENDS ${AC_DISC_USRDIR}/DATA.DPC)
endfunction()

# ac_add_title_sound(NAME DIR): a title's music file BGM.DAT and effect bank
# SE.DAT in DIR, made by sound_data from data/music.txt and data/effects.txt
# of the calling folder (placeholder sound), with the tables the module
# compiles in (DIR/NAME_music_table.inc, DIR/NAME_effects_table.inc); the
# target NAME_sound makes the two files, for the title's disc step.
function(ac_add_title_sound name dir)
  string(TOUPPER ${name} title)
  foreach(kind music effects)
    set(file BGM.DAT)
    if(kind STREQUAL effects)
      set(file SE.DAT)
    endif()
    add_custom_command(
      OUTPUT ${dir}/${file} ${dir}/${name}_${kind}_table.inc
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND sound_data ${kind} ${CMAKE_CURRENT_SOURCE_DIR}/data/${kind}.txt ${dir}/${file}
              --table ${dir}/${name}_${kind}_table.inc
      DEPENDS sound_data ${CMAKE_CURRENT_SOURCE_DIR}/data/${kind}.txt
      COMMENT "${title}'s ${kind}"
      VERBATIM)
  endforeach()
  add_custom_target(${name}_sound DEPENDS ${dir}/BGM.DAT ${dir}/SE.DAT)
endfunction()
