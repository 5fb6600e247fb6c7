// damson_options: DAMSON's module with game task 0 running the option
// screen, its pad played by the module from the screen's cursor: left on
// the level, left on the first switch (turning it on), down to each item
// in turn, the music test on by two, a level lowered, then START; it prints "options cursor N F" as the
// cursor reaches an item, "options left F" once the screen has returned,
// and the settings' second copy's first bytes.
#include <cstdio>

#include "console/display.h"
#include "platform/module.h"
#include "titles/damson/flow/option_screen.h"
#include "titles/damson/tests/round_module.h"

namespace {

int g_last = -1;
uint32_t g_t = 0;
bool g_running = false;

void Pads() {
  uint16_t held[2] = {0, 0}, pressed[2] = {0, 0};
  if (g_running) {
    const int cursor = option_screen.cursor;
    if (cursor != g_last) {
      g_last = cursor;
      g_t = 0;
      std::printf("options cursor %d %u\n", cursor, sceDisplayGetVcount());
      std::fflush(stdout);
    }
    const uint32_t t = g_t++;
    if (t == 80 && cursor == 1) pressed[0] = kPadLeft;   // after the fade-in: the level one lower
    if (t == 20 && cursor == 2) pressed[0] = kPadLeft;   // a switch on: left adds
    if ((t == 20 || t == 30) && cursor == 5) pressed[0] = kPadRight;
    if (t == 20 && cursor == 6) pressed[0] = kPadLeft;
    if (t == (cursor == 1 ? 100u : 40u) && cursor < 7) pressed[0] = kPadDown;
    if (t == 60 && cursor == 7) pressed[0] = kPadStart;
  }
  damsontest::PadsFrom(held, pressed);
}

[[noreturn]] void OptionsTask() {
  files_common_load();
  stage_vram_upload();
  g_running = true;
  options_screen();
  g_running = false;
  std::printf("options left %u: A %d B %d\n", sceDisplayGetVcount(), int(OwnStore().options.byte(kOptByteA)),
              int(OwnStore().options.byte(kOptByteB)));
  std::fflush(stdout);
  for (;;) gtask_wait(1);
}

int damson_options_main(int argc, char* argv[]) { return damsontest::RoundModuleMain(argc, argv, OptionsTask, Pads); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"damson_options", damson_options_main};
