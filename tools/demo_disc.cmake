# Makes the demo disc under build/disc: the folder tree the modules read
# through disc0:. Our platform modules and the programs frontend plays are
# part of the host, so their files on the disc are only markers that say
# they are there.
if(NOT DISC)
  message(FATAL_ERROR "demo_disc.cmake needs -DDISC=<folder>")
endif()
set(usrdir "${DISC}/PSP_GAME/USRDIR")
file(MAKE_DIRECTORY "${usrdir}/KMODULE" "${usrdir}/MODULE" "${usrdir}/FRONTEND" "${DISC}/PSP_GAME/SYSDIR")
foreach(m KMODULE/SC_SASCORE.PRX KMODULE/AUDIOCODEC.PRX MODULE/LIBATRAC3PLUS.PRX
          MODULE/LIBDEFLT.PRX MODULE/LIBFONT.PRX)
  file(WRITE "${usrdir}/${m}" "platform module (served by the host)\n")
endforeach()
# The menu program and the disc's boot program, which frontend plays: a
# module starts them by these paths, and a program start needs its file.
file(WRITE "${usrdir}/FRONTEND/FRONTEND.PRX" "the menu program (frontend plays its part)\n")
file(WRITE "${DISC}/PSP_GAME/SYSDIR/BOOT.BIN" "the disc's boot program (frontend plays its part)\n")
