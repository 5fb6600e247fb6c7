// ILEX's data image (ILEX_USA_DAT.GZ) as the start-up takes it: read whole
// into its 1,048,576-byte buffer, inflated into the 883 sectors, then the
// start-up's reads with the TIM pictures, the palette rows and the ROM part
// they bring, and the two title pictures. Every read stays inside the
// sectors, every picture inside what its read filled, the texture grid and
// the colour-table cache; a damaged one is reported and loads nothing.
#include <cstdint>

#include "fuzz/fuzz.h"
#include "portlayer/ilex_build.h"
#include "shell/graphics/loading_screen.h"
#include "shell/system/debug_print.h"
#include "shell/tests/support.h"
#include "titles/ilex/port/disc.h"
#include "titles/ilex/port/main_loop.h"
#include "titles/ilex/port/renderer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetDiagnosticSink([](const char*) {});
  fuzz::WriteDiscFile("PSP_GAME/USRDIR/ILEX/PSX_DATA/ILEX_USA_DAT.GZ", data, size);
  shelltest::RunInKernel([] {
    // No loading screen: the start-up's draws of it return at once.
    EndLoadingScreen();
    ilex_cd_reset_for_tests();
    ResetIlexBuildForTests();
    UsePortBuild(kIlexBuild);
    ilex_frames_register();
    static CdRequest records[48];
    CdQueueInit(48, records);
    if (ilex_load_data_image()) ilex_reload_title_images();
  });
  return 0;
}
