#include "titles/larch/enemies/bosses.h"

#include "titles/larch/data/programs.h"
#include "titles/larch/objects/motion.h"
#include "titles/larch/text/text.h"

namespace {

LarchWork& W() { return larch_work; }
LarchObject& Rec(int32_t i) { return larch_work.objects[i]; }
const MotionProgram& Boss6a(uint32_t n) { return kLarchPrograms[kProgBoss6a + n]; }

int32_t Shielded(LarchObject& b, const MotionProgram& p) {
  b.flags = uint8_t(b.flags | 1);
  return larch_group_goto(b, &p);
}
int32_t Vulnerable(LarchObject& b, const MotionProgram& p) {
  b.flags = uint8_t(b.flags & ~1);
  return larch_group_goto(b, &p);
}

void Place(uint32_t templ) {
  larch_clear_object_records(kBossGroup, 4);
  larch_copy_object(kLarchTemplates[templ], Rec(kBossGroup));
  for (int32_t k = 1; k < 4; ++k) Rec(kBossGroup + k).state = 1;
  larch_register_group(Rec(kBossGroup));
  larch_draw_stock_icons();
}

// F1 or G1 when the right column's x is below 80, or below 176 with r0
// even; else F2 or G2.
bool First(const LarchObject& b) {
  const int32_t right = b.x + 16;
  return right < 80 || (right < 176 && (W().random[0] & 1) == 0);
}

}  // namespace

int32_t larch_boss_hit(LarchObject& boss, uint8_t hits, const MotionProgram& next, const MotionProgram& final_program) {
  larch_sound_play(23);
  boss.hits = hits;
  boss.counter_a = uint8_t(boss.counter_a - 1);
  larch_draw_stock_icons();
  return Shielded(boss, boss.counter_a != 0 ? next : final_program);
}

void larch_boss6a_spawn() {
  if (W().fast_forward != 0) return;
  Place(kTplBoss6a);
}

bool larch_boss6a_fan(LarchObject& boss) {
  LarchWork& w = W();
  for (int32_t i = 11; i <= 15; ++i) {
    if (w.objects[i].state != 0) return false;
  }
  const uint8_t aim = larch_aim_at_player(boss);
  const uint32_t row = aim <= 14 ? 0 : aim <= 17 ? 1 : 2;
  for (int32_t k = 0; k < 5; ++k) {
    LarchObject& b = w.objects[11 + k];
    larch_copy_object(kLarchTemplates[kTplBoss6aFan], b);
    b.x = boss.x;
    b.y = uint8_t(boss.y - 16);
    b.program = &Boss6a(kBoss6aFan + 5 * row + uint32_t(k));
    b.step = nullptr;
    larch_register_object(b);
  }
  boss.counter_b = uint8_t(boss.counter_b + 1);
  larch_sound_play(2);
  return true;
}

int32_t larch_boss6a_fire_a(LarchObject& boss) {
  boss.flags = uint8_t(boss.flags & ~1);
  larch_boss6a_fan(boss);
  // The program changes whether or not the fan was fired.
  return Vulnerable(boss, Boss6a(First(boss) ? kBoss6aF1 : kBoss6aF2));
}

int32_t larch_boss6a_fire_b(LarchObject& boss) {
  if (boss.counter_b > 3) return larch_boss6a_fire_a(boss);
  boss.flags = uint8_t(boss.flags | 1);
  larch_boss6a_fan(boss);
  return Shielded(boss, Boss6a(First(boss) ? kBoss6aG1 : kBoss6aG2));
}

int32_t larch_boss6a_hit(LarchObject& boss) {
  boss.counter_b = 0;
  return larch_boss_hit(boss, 3, Boss6a(kBoss6aG1), Boss6a(kBoss6aFinal));
}
