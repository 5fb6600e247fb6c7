// Stand-in until the rest of LARCH III (the stage bosses of stages 2 and
// 3 with their missiles): each of those stages' boss is a placeholder of the
// stage's kind in group 68 with two lives of three hits, a hit reaction that counts its
// stock down, and a last program that ends, whose removal starts the stage
// clear. Nothing is placed while the script fast-forwards.
#include "titles/larch/core/work.h"
#include "titles/larch/data/programs.h"
#include "titles/larch/objects/hits.h"
#include "titles/larch/objects/motion.h"
#include "titles/larch/objects/routines.h"
#include "titles/larch/stage/routines.h"
#include "titles/larch/text/text.h"

namespace {

LarchWork& W() { return larch_work; }

// The boss sways across the top for ever; a hit takes a life and it sways
// on; after the last its program ends.
const MotionProgram& kBossProgram = kLarchPrograms[kProgStandInBoss];
const MotionProgram& kBossHitProgram = kLarchPrograms[kProgStandInBossHit];
const MotionProgram& kBossEndProgram = kLarchPrograms[kProgStandInBossEnd];

}  // namespace

int32_t larch_standin_boss_sway(LarchObject& boss) { return larch_group_goto(boss, &kBossProgram); }

int32_t larch_standin_boss_hit(LarchObject& boss) {
  if (boss.counter_a > 1) {
    --boss.counter_a;
    boss.hits = 3;
    boss.flags = 4;
    larch_draw_stock_icons();
    return larch_group_goto(boss, &kBossProgram);
  }
  return larch_group_goto(boss, &kBossEndProgram);
}

void larch_spawn_boss(int32_t stage) {
  static constexpr uint8_t kKinds[10] = {0x69, 0x60, 0x68, 0x64, 0x63, 0x6B, 0x65, 0x66, 0x62, 0x6A};
  LarchWork& w = W();
  if (w.fast_forward != 0 || stage < 1 || stage > 10) return;
  LarchObject* g = &w.objects[kBossGroup];
  larch_clear_object_records(kBossGroup, 4);
  g->kind = kKinds[stage - 1];
  g->state = kStateActive;
  for (int32_t k = 1; k < 4; ++k) g[k].state = 1;
  g->flags = 4;
  g->hits = 3;
  g->counter_a = 2;
  g->score_index = 8 * uint8_t(7 + stage % 8);
  g->shot_half_w = g->shot_half_h = 14;
  g->body_half_w = g->body_half_h = 12;
  g->x = 104;
  g->y = 200;
  g->step_timer = 1;
  g->program = &kBossProgram;
  g->death_program = &kBossHitProgram;
  larch_register_group(*g);
}
