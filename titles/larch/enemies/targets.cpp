/*
 * Picks the next motion program for two enemies, the target and the sniper, and places their
 * groups on the field. Each routine updates the object's counters and flags, then hands it to
 * another program through larch_group_goto, so what must last between calls lives in the object
 * itself. The target's choice follows hits and counter_a; the sniper's follows its counters and
 * the facing bit.
 */
#include "titles/larch/enemies/targets.h"

#include "titles/larch/data/programs.h"
#include "titles/larch/enemies/spawners.h"
#include "titles/larch/objects/motion.h"

namespace {

LarchWork& W() { return larch_work; }
const MotionProgram& Target(uint32_t n) { return kLarchPrograms[kProgTarget + n]; }
// The member of the sniper's pair that matches its facing: the first set
// when mirrored.
const MotionProgram& Sniper(const LarchObject& s, uint32_t n) {
  return kLarchPrograms[kProgSniper + kSniperSet + ((s.flags & 0x10) ? 0 : kSniperSetPrograms) + n];
}
int32_t Shielded(LarchObject& s, uint32_t n) {
  s.flags = uint8_t(s.flags | 1);
  return larch_group_goto(s, &Sniper(s, n));
}
int32_t Vulnerable(LarchObject& s, uint32_t n) {
  s.flags = uint8_t(s.flags & ~1);
  return larch_group_goto(s, &Sniper(s, n));
}

}  // namespace

int32_t larch_target_turn(LarchObject& t) {
  t.bounce_mark = t.wall_mark = 0;
  if (t.hits == 30) return larch_group_goto(t, &Target(kTargetUntouched + (t.counter_a & 3u)));
  // Hit: it no longer rides with the background.
  t.flags = 0;
  t.counter_a = uint8_t((t.counter_a + 1) & 3);
  // With hits at 28 and counter_a at 3, counter_a has just wrapped to 0 and row 1 gives program
  // kTargetRows + 4.
  const uint32_t row = t.hits == 29 ? 0 : t.hits == 28 ? 1 : 2;
  return larch_group_goto(t, &Target(kTargetRows + 4 * row + t.counter_a));
}

int32_t larch_target_end(LarchObject& t) {
  if (t.hits != 0) return larch_target_turn(t);
  return larch_group_goto(t, &Target(kTargetWreck));
}

int32_t larch_sniper_approach(LarchObject& s) {
  s.flags = uint8_t(s.flags | 1);
  // The limit wraps at a byte: a ship y of 100 gives 148, one of 216 gives 8.
  if (s.y <= uint8_t(W().objects[kShip].y + 48)) return larch_group_goto(s, &Sniper(s, kSniperApproach));
  return larch_group_goto(s, &kLarchPrograms[kProgSniper + kSniperWait]);
}

int32_t larch_sniper_show_1(LarchObject& s) {
  s.flags = uint8_t(s.flags & ~2);  // it now hurts the ship
  // 97 marks this showing and 98 the other, so that larch_sniper_again can repeat the same one.
  s.counter_a = 97;
  return Vulnerable(s, kSniperShow);
}

int32_t larch_sniper_hold(LarchObject& s) { return Shielded(s, kSniperHold); }

int32_t larch_sniper_show_2(LarchObject& s) {
  s.counter_a = 98;
  return Vulnerable(s, kSniperShow);
}

int32_t larch_sniper_hide(LarchObject& s) {
  s.flags = uint8_t(s.flags | 2);
  return Shielded(s, kSniperHide);
}

int32_t larch_sniper_again(LarchObject& s) { return s.counter_a == 97 ? larch_sniper_show_1(s) : larch_sniper_show_2(s); }

int32_t larch_sniper_hit(LarchObject& s) {
  // counter_b remembers the first defeat: at 0 the sniper gets two new hits and goes on, at any
  // other value it takes the final program.
  if (s.counter_b == 0) {
    larch_sound_play(23);
    s.counter_b = 71;
    s.hits = 2;
    s.score_index = s.mode;
    return Shielded(s, kSniperHit);
  }
  return Shielded(s, kSniperFinal);
}

int32_t larch_sniper_fall(LarchObject& s) {
  larch_sound_play(13);
  s.flags = uint8_t(s.flags | 0x20);
  return larch_group_goto(s, &Sniper(s, kSniperFallen));
}

void larch_spawn_kind4f(uint16_t position) {
  LarchWork& w = W();
  LarchObject* g = larch_place_group(kLarchTemplates[kTplTarget], position);
  if (g == nullptr) return;
  const uint8_t r0 = w.random[0];
  w.random[0] = uint8_t(r0 + 77);
  // The pick uses the value from before the step: 6 stores 83 and gives (6 + 1) & 3 = 3.
  g->counter_a = uint8_t((r0 + 1) & 3);
  larch_group_start(*g, Target(kTargetEntry + g->counter_a));
}

LarchObject* larch_spawn_kind46() { return larch_place_group(kLarchTemplates[kTplSniper], 255); }

void larch_spawn_kind46_right() {
  LarchObject* g = larch_spawn_kind46();
  if (g == nullptr) return;
  // With bit 4 clear, Sniper() picks the second set. death_program is a stored pointer that does
  // not follow the bit, so it must be changed along with it.
  g->flags = uint8_t(g->flags & ~0x10);
  g->death_program = &kLarchPrograms[kProgSniper + kSniperSet + kSniperSetPrograms + kSniperDeath];
  g->x = 232;
}
