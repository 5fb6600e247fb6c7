// damson_link_select: DAMSON's module with game task 0 at the wireless
// game's character select (the link game byte set, both sides playing), both
// pads played by the module once the sides choose: side 0 moves down twice
// and takes its character with an attack button, side 1 moves up to the
// first name and on to the last, and takes its character with START.
//
// It prints "link <event> F" (F the vertical blank): choosing, decided S
// (side S has decided), done; and "link side S character C colour K" for each
// side at the end.
#include <cstdio>

#include "console/display.h"
#include "platform/module.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/flow/link_select.h"
#include "titles/damson/tests/round_module.h"

namespace {

uint32_t g_t = 0;
bool g_choosing = false;
uint8_t g_ready[2] = {0, 0};

void Event(const char* what) {
  std::printf("link %s %u\n", what, sceDisplayGetVcount());
  std::fflush(stdout);
}

void Pads() {
  uint16_t held[2] = {0, 0}, pressed[2] = {0, 0};
  if (!g_choosing && select_steps().sel_step == 1) {
    g_choosing = true;
    Event("choosing");
  }
  if (g_choosing) {
    const uint32_t t = g_t++;
    if (t == 40 || t == 50) pressed[0] = kPadDown;
    if (t == 70) pressed[0] = kPadSquare;
    if (t == 45 || t == 55) pressed[1] = kPadUp;
    if (t == 90) pressed[1] = kPadStart;
  }
  for (int s = 0; s < 2; ++s) {
    if (player_works[s].ready != g_ready[s]) {
      g_ready[s] = player_works[s].ready;
      char what[24];
      std::snprintf(what, sizeof what, "decided %d", s);
      if (g_ready[s] != 0) Event(what);
    }
  }
  damsontest::PadsFrom(held, pressed);
}

[[noreturn]] void LinkSelect() {
  // What the title side and the linked start leave: the draw areas, the
  // palette tables with the select screens' colours, the common graphics
  // with the font.
  draw_buffers_init();
  pal_tables_init();
  pal_tables_default();
  files_common_load();
  stage_vram_upload();
  damsontest::SideZeroButtons();
  game_settings.game_mode = 0;
  round_state_init();
  game_state.link_game = 1;
  stage_state.joined_sides = 0;
  for (PlayerWork& p : player_works) p.human = 1;
  demo_steps_clear();
  while (game_state.select_done == 0 || select_steps().sel_step < 3) {
    demo_step_run_b();
    gtask_wait(1);
  }
  Event("done");
  for (int s = 0; s < 2; ++s) {
    std::printf("link side %d character %d colour %d\n", s, player_works[s].character, player_works[s].colour);
  }
  std::fflush(stdout);
  for (;;) gtask_wait(1);
}

int damson_link_select_main(int argc, char* argv[]) {
  return damsontest::RoundModuleMain(argc, argv, LinkSelect, Pads);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"damson_link_select", damson_link_select_main};
