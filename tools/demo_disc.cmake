# Makes the demo disc under build/disc: the folder tree the modules read
# through disc0:. Our platform modules are part of the host, so their files
# on the disc are only markers that say they are there.
if(NOT DISC)
  message(FATAL_ERROR "demo_disc.cmake needs -DDISC=<folder>")
endif()
set(usrdir "${DISC}/PSP_GAME/USRDIR")
file(MAKE_DIRECTORY "${usrdir}/KMODULE" "${usrdir}/MODULE" "${usrdir}/FRONTEND" "${DISC}/PSP_GAME/SYSDIR")
foreach(m KMODULE/SC_SASCORE.PRX KMODULE/AUDIOCODEC.PRX MODULE/LIBATRAC3PLUS.PRX
          MODULE/LIBDEFLT.PRX MODULE/LIBFONT.PRX)
  file(WRITE "${usrdir}/${m}" "platform module (served by the host)\n")
endforeach()
