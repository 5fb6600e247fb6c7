# A title's sound files and the tables its module compiles in, made by the
# sound-data builder from the title's lists data/music.txt and
# data/effects.txt (placeholder sound):
#   ac_add_title_sound(NAME)
# makes ${CMAKE_CURRENT_BINARY_DIR}/sound/BGM.DAT and SE.DAT with
# NAME_music_table.inc and NAME_effects_table.inc beside them, and sets
# NAME_SOUND_DIR (upper case) to that folder in the caller's scope.
function(ac_add_title_sound name)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/sound)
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
      COMMENT "${name}'s ${kind}"
      VERBATIM)
  endforeach()
  string(TOUPPER ${name} upper)
  set(${upper}_SOUND_DIR ${dir} PARENT_SCOPE)
endfunction()
