// Stand-in until DAMSON's round flow, objects and effects replace it (the bonus
// stages' objects).
#include "titles/damson/standins/stage_car.h"

#include "titles/damson/effects/effect_routines.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/effects/stage_objects.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/standins/effect_rows.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/standins/round_flow.h"
#include "titles/damson/work/object_pools.h"

namespace {

constexpr int16_t kCarX = 192, kGroundLine = 40;
constexpr int16_t kBoxVitality = 4;
// The car's wreck: bursts and flying doors when a box breaks.
constexpr int8_t kCarDebris = 11;
// Index 0 of each table is never named.
constexpr uint8_t kCarBodyBoxes[3][2][4] = {
    {{}, {uint8_t(-32), 34, 16, 26}},  // front
    {{}, {0, 40, 16, 32}},             // middle, with the roof
    {{}, {32, 34, 16, 26}},            // rear
};
constexpr uint8_t kCarFrame[24] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0};

}  // namespace

void stage_car_start() {
  if (stage_state.bonus_stage == 0) return;
  WorkRecord* w = obj_alloc16();
  if (w == nullptr) return;
  *w = WorkRecord{};
  w->active = 1;
  w->routine_no = kStageCarRoutine;
  w->layer = 1;
  w->camera = 0;
  w->draw_kind = kDrawGeneral;
  w->x = (kBonusStageView + kCarX) << 16;
  w->y = kGroundLine << 16;
  w->facing = 1;  // its boxes from the front (left) on
  w->sub_routine = kCarDebris;
  w->frame_ptr = kCarFrame;
  for (int i = 0; i < 3; ++i) {
    w->char_tables[kBoxBody1 + i] = &kCarBodyBoxes[i][0][0];
    w->box_vitality[i] = kBoxVitality;
  }
}

void stage_car_routine() {
  WorkRecord* w = cur_effect();
  // The car's pieces fly from its place on the stage's layer.
  effect_state.spawn_x = w->x_int();
  effect_state.spawn_y = int16_t(w->y_int() + 60);
  Scratch().stage_work = w;
  stage_obj_run();
  obj_cull_draw(w);
}
