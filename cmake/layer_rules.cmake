# The layers of the tree and what each may use, by folder; shared by the
# configure-time check of the targets (Layers.cmake) and the include check
# (check_includes.cmake). New folders fall under the rule of the folder
# they are in, so nothing here lists the folders below a layer.
#
#   platform <- shell <- translate68k, portlayer <- titles/<name>
#   platform <- translatez80 <- titles/<name>
#   translate68k is two parts: runtime/ (the 68000 machine model, task
#   threads, instruction helpers) <- board/ (the board's devices); the
#   runtime never uses the board. translatez80 (the Z80 machine model and
#   instruction helpers) uses the platform alone.
#   host wires a module to the platform; tools may use the shell's readers
#   and a title's data layouts; tests (any tests/ folder), bench/ and fuzz/
#   may use anything.
#   Two pairs of titles: titles/aspen, the second module over DAMSON's
#   program, may use titles/damson, and titles/ginkgo, the second over
#   SEQUOIA's, may use titles/sequoia (never the other way round).

# The layer of a path relative to the source root: platform, shell,
# translate68k (its root, which builds both parts), translate68k:runtime,
# translate68k:board, translatez80, portlayer, title:<name>, host, tools,
# test, or ""
# (not code).
function(ac_layer_of path out)
  if(path MATCHES "(^|/)tests/" OR path MATCHES "^(bench|fuzz)/")
    set(layer test)
  elseif(path MATCHES "^translate68k/(runtime|board)/")
    set(layer "translate68k:${CMAKE_MATCH_1}")
  elseif(path MATCHES "^titles/([^/]+)/")
    set(layer "title:${CMAKE_MATCH_1}")
  elseif(path MATCHES "^(platform|shell|translate68k|translatez80|portlayer|host|tools)/")
    set(layer ${CMAKE_MATCH_1})
  else()
    set(layer "")
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# Whether code of layer `from` may use layer `to`. A module executable in a
# title's folder is where host and title meet (`executable` true).
function(ac_layer_allows from to executable out)
  set(ok FALSE)
  if(from STREQUAL "test" OR to STREQUAL from OR to STREQUAL "platform")
    set(ok TRUE)
  elseif(from MATCHES "^(translate68k|portlayer)" AND to STREQUAL "shell")
    set(ok TRUE)
  elseif(from MATCHES "^translate68k(:board)?$" AND to STREQUAL "translate68k:runtime")
    set(ok TRUE)
  elseif(from STREQUAL "translate68k" AND to MATCHES "^translate68k:")
    set(ok TRUE)
  elseif(from MATCHES "^title:" AND to MATCHES "^(shell|translate68k(:.*)?|translatez80|portlayer)$")
    set(ok TRUE)
  elseif(from MATCHES "^title:" AND to STREQUAL "host" AND executable)
    set(ok TRUE)
  elseif(from STREQUAL "title:aspen" AND to STREQUAL "title:damson")
    set(ok TRUE)
  elseif(from STREQUAL "title:ginkgo" AND to STREQUAL "title:sequoia")
    set(ok TRUE)
  elseif(from STREQUAL "tools" AND (to STREQUAL "shell" OR to MATCHES "^title:"))
    set(ok TRUE)
  endif()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

# What a layer may use, for messages.
function(ac_layer_uses from out)
  if(from STREQUAL "platform")
    set(uses "platform")
  elseif(from STREQUAL "shell")
    set(uses "platform, shell")
  elseif(from STREQUAL "translate68k:runtime")
    set(uses "platform, shell, translate68k/runtime")
  elseif(from MATCHES "^translate68k")
    set(uses "platform, shell, translate68k")
  elseif(from STREQUAL "translatez80")
    set(uses "platform, translatez80")
  elseif(from STREQUAL "portlayer")
    set(uses "platform, shell, portlayer")
  elseif(from STREQUAL "title:aspen")
    set(uses "platform, shell, translate68k, translatez80, portlayer, titles/aspen, titles/damson")
  elseif(from MATCHES "^title:(.*)$")
    set(uses "platform, shell, translate68k, translatez80, portlayer, titles/${CMAKE_MATCH_1}")
  elseif(from STREQUAL "host")
    set(uses "platform, host")
  elseif(from STREQUAL "tools")
    set(uses "platform, shell, tools, a title's headers")
  else()
    set(uses "anything")
  endif()
  set(${out} "${uses}" PARENT_SCOPE)
endfunction()
