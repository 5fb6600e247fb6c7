// A module that plays a known pattern on two channels, for runs through the
// runner: a rising ramp on channel 0 from the start, and a constant on
// channel 5 queued at vertical blank 10. Ends the game at vertical blank 30.
#include "console/audio.h"
#include "console/display.h"
#include "console/kernel.h"
#include "platform/module.h"

namespace {

int AudioMain(int, char*[]) {
  auto* ramp = new int16_t[512 * 2];
  for (int i = 0; i < 512; ++i) ramp[2 * i] = ramp[2 * i + 1] = int16_t(i * 16);
  auto* level = new int16_t[512 * 2];
  for (int i = 0; i < 1024; ++i) level[i] = 3000;
  int a = sceAudioChReserve(0, 512, PSP_AUDIO_FORMAT_STEREO);
  int b = sceAudioChReserve(5, 512, PSP_AUDIO_FORMAT_STEREO);
  if (a < 0 || b < 0) return 1;
  sceAudioOutputBlocking(a, PSP_AUDIO_VOLUME_MAX, ramp);
  sceAudioOutputBlocking(a, PSP_AUDIO_VOLUME_MAX, ramp);
  for (int n = 0; n < 10; ++n) sceDisplayWaitVblankStart();
  sceAudioOutputPannedBlocking(b, PSP_AUDIO_VOLUME_MAX, 0, level);
  for (int n = 0; n < 20; ++n) sceDisplayWaitVblankStart();
  sceKernelExitGame();
  return 0;
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"audio_testmod", AudioMain};
