// damson_between: DAMSON's module showing the works of the screens between
// fights on their own (the common patterns loaded as the game loads them, no
// backdrop): the twelve face tiles (characters 8-11 out of the colour list,
// 9 chosen by side 1, so 8, 10 and 11 grey), both sides' cursors and
// portraits with their names, the twelve map markers, the two name plates,
// the side marks, and the world map's plane flying from location 11 to 2.
// It prints "between scene F" at the scene's first frame.
#include <cstdio>

#include "console/display.h"
#include "platform/module.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/stage_images.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/select_works.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/tests/round_module.h"
#include "titles/damson/work/object_pools.h"

namespace {

WorkRecord* Work(uint8_t routine, uint8_t kind, int8_t variant, int16_t x, int16_t y) {
  WorkRecord* w = eff_alloc();
  if (w == nullptr) return nullptr;
  *w = WorkRecord{};
  w->active = 1;
  w->draw_kind = kDrawEffect;
  w->routine_no = routine;
  w->kind = kind;
  w->variant = variant;
  w->camera = 255;
  w->set_x_int(x);
  w->set_y_int(y);
  return w;
}

void Scene() {
  for (WorkRecord& w : effect_slots.works) {
    if (w.active != 0) eff_free(&w);
  }
  select_works = SelectWorksState{};
  for (int i = 0; i < 16; ++i) select_works.colour_list[i] = int16_t(i < 8 ? i : -1);
  select_works.colour_list_present = 1;
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    p.human = 1;
    p.character = uint8_t(side == 0 ? 2 : 9);
    p.colour = 0;
    p.confirmed = uint8_t(side);
  }
  for (uint8_t c = 0; c < 12; ++c) Work(44, c, 0, kCursorPlaces[c].x, kCursorPlaces[c].y);
  for (uint8_t side = 0; side < 2; ++side) {
    for (int8_t v = 1; v <= 3; ++v) Work(31, side, v, side == 0 ? 40 : 344, 16);
    Work(31, side, 0, 144, int16_t(side == 0 ? 96 : 64));
    Work(57, side, 0, 192, 72);
    Work(146, 0, int8_t(side), side == 0 ? 80 : 304, 96);
  }
  for (int8_t c = 0; c < 12; ++c) Work(30, 0, c, kMarkerPlaces[c].x, kMarkerPlaces[c].y);
  if (WorkRecord* plane = Work(46, 0, 0, 0, 0)) {
    plane->params[0] = 2;
    plane->params[1] = 11;
  }
}

const ServedRoutine kRows[] = {{30, eff_routine30_run},  {31, eff_routine31_run}, {44, eff_routine44_run},
                               {46, eff_routine46_run},  {57, eff_routine57_run}, {146, eff_routine146_run}};

[[noreturn]] void BetweenTask() {
  damsontest::RoundSetUp(0, 0);
  files_common_load();
  stage_vram_upload();
  pal_tables_init();
  game_state.layer_mask = 8;
  text_sprites_clear();
  pal_banks_commit();
  disp_enable(1);
  Scene();
  std::printf("between scene %u\n", sceDisplayGetVcount() + 1);
  std::fflush(stdout);
  for (;;) {
    screen_layers_reset();
    eff_run_served(kRows, true);
    screen_layers_emit();
    gtask_wait(1);
  }
}

int BetweenMain(int argc, char* argv[]) { return damsontest::RoundModuleMain(argc, argv, BetweenTask); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"damson_between", BetweenMain};
