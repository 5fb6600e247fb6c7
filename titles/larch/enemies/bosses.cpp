/*
 * Runs the stage bosses as four-record groups whose lead record carries the state and whose second
 * record gives the right column's x. A spawn function places the group; after that a decide
 * function picks the next motion program from wall marks, screen limits and the stepped random
 * bytes, and fire or throw functions launch bullets and pick the pose that follows. Most choices
 * end in larch_group_goto, often through Shielded or Vulnerable, which set or clear bit 0 of the
 * lead's flags. Each hit function ends in larch_boss_hit, which counts counter_a down and picks
 * the recovery or the final program. The random bytes are shared, so one boss's draw moves the
 * next draw of any other user.
 */
#include "titles/larch/enemies/bosses.h"

#include "titles/larch/data/programs.h"
#include "titles/larch/enemies/dynamite.h"
#include "titles/larch/objects/motion.h"
#include "titles/larch/text/text.h"

namespace {

LarchWork& W() { return larch_work; }
LarchObject& Rec(int32_t i) { return larch_work.objects[i]; }
const MotionProgram& Boss6a(uint32_t n) { return kLarchPrograms[kProgBoss6a + n]; }

// Bit 0 of flags is the shot-proof bit. It is set before the program changes and stays until
// Vulnerable or a direct write to flags clears it, so a plain larch_group_goto keeps whichever
// state the boss was in.
int32_t Shielded(LarchObject& b, const MotionProgram& p) {
  b.flags = uint8_t(b.flags | 1);
  return larch_group_goto(b, &p);
}
int32_t Vulnerable(LarchObject& b, const MotionProgram& p) {
  b.flags = uint8_t(b.flags & ~1);
  return larch_group_goto(b, &p);
}

// Only the lead comes from the template; the other three are laid out round it as a 2 by 2 block.
// A lead at (100, 80) gives (116, 80), (100, 64) and (116, 64). The group is registered once all
// four records are filled in.
void Place(uint32_t templ) {
  larch_clear_object_records(kBossGroup, 4);
  larch_copy_object(kLarchTemplates[templ], Rec(kBossGroup));
  const LarchObject& lead = Rec(kBossGroup);
  for (int32_t k = 1; k < 4; ++k) {
    LarchObject& r = Rec(kBossGroup + k);
    r.state = 1;
    r.x = uint8_t(lead.x + 16 * (k & 1));
    r.y = uint8_t(k < 2 ? lead.y : lead.y - 16);
  }
  larch_register_group(Rec(kBossGroup));
  larch_draw_stock_icons();
}

// The turn a mark forces: 3, 5, 7 or 1 by a random choice (+77).
uint32_t MarkTurn() {
  // 77 leaves 1 when divided by 4, so calls with no other draw between them walk the table in
  // order: random[0] at 0 gives 3, then 77 gives 5, 154 gives 7 and 231 gives 1.
  static constexpr uint8_t kTurns[4] = {3, 5, 7, 1};
  const uint8_t r0 = W().random[0];
  W().random[0] = uint8_t(r0 + 77);
  return kTurns[r0 & 3];
}

// The boss of `templ` into group 68, unless the script fast-forwards.
bool SpawnBoss(uint32_t templ) {
  // A false return means the group was not touched, so callers that adjust the boss after spawning
  // must stop there.
  if (W().fast_forward != 0) return false;
  Place(templ);
  return true;
}

// F1 or G1 when the right column's x is below 80, or below 176 with r0
// even; else F2 or G2.
bool First(const LarchObject& b) {
  // The sum is made in 32 bits, so a boss near the right edge does not wrap round to a small x.
  // The random byte is read without being advanced.
  const int32_t right = b.x + 16;
  return right < 80 || (right < 176 && (W().random[0] & 1) == 0);
}

}  // namespace

// Expects counter_a to be at least 1: the last hit takes it from 1 to 0 and selects the final
// program, while a 0 on entry would wrap to 255 and go on with `next`. `hits` refills the record's
// hit count for the next round, and the boss leaves here shot-proof in either case.
int32_t larch_boss_hit(LarchObject& boss, uint8_t hits, const MotionProgram& next, const MotionProgram& final_program,
                       uint8_t sound) {
  larch_sound_play(sound);
  boss.hits = hits;
  boss.counter_a = uint8_t(boss.counter_a - 1);
  larch_draw_stock_icons();
  return Shielded(boss, boss.counter_a != 0 ? next : final_program);
}

void larch_boss6a_spawn() { SpawnBoss(kTplBoss6a); }

bool larch_boss6a_fan(LarchObject& boss) {
  LarchWork& w = W();
  // The fan uses five fixed records, 11 to 15, and is fired only when all of them are free; one
  // bullet still in flight blocks the whole fan and leaves counter_b as it was.
  for (int32_t i = 11; i <= 15; ++i) {
    if (w.objects[i].state != 0) return false;
  }
  const uint8_t aim = larch_aim_at_player(boss);
  // Three rows of five programs, by aim: up to 14, 15 to 17, and 18 upwards. Aim 16 takes row 1,
  // so its bullets run programs 5 to 9 of the fan block.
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
  // Counts the fans fired since the last hit; larch_boss6a_fire_b reads it to decide when the boss
  // must open up.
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
  // Four fans may be fired behind the shield, with counter_b at 0 to 3. After that each call goes
  // to larch_boss6a_fire_a and leaves the boss open, until a hit sets the count back to 0.
  if (boss.counter_b > 3) return larch_boss6a_fire_a(boss);
  boss.flags = uint8_t(boss.flags | 1);
  larch_boss6a_fan(boss);
  return Shielded(boss, Boss6a(First(boss) ? kBoss6aG1 : kBoss6aG2));
}

int32_t larch_boss6a_hit(LarchObject& boss) {
  boss.counter_b = 0;
  return larch_boss_hit(boss, 3, Boss6a(kBoss6aG1), Boss6a(kBoss6aFinal));
}

// ---- The stage 7 boss ----------------------------------------------------------------

namespace {

const MotionProgram& Boss65(uint32_t n) { return kLarchPrograms[kProgBoss65 + n]; }

// Entries 0-7 vulnerable, 8-10 shielded and mirrored, 11-13 shielded,
// 14 the shooter.
int32_t Entry65(LarchObject& b, uint32_t e) {
  // Entry 14 can lead back into larch_boss65_decide when no shot is possible, so the two functions
  // call each other.
  if (e == 14) return larch_boss65_shoot(b);
  if (e < 8) return Vulnerable(b, Boss65(kBoss65Move + e));
  if (e <= 10) b.flags = uint8_t(b.flags | 0x10);
  return Shielded(b, Boss65(kBoss65Move + e));
}

// Two rows of sixteen: the first for a boss at y 161 or more, the second for one higher up. In
// both rows the 14s stand at odd places only, which larch_boss65_decide relies on to end its
// retries.
constexpr uint8_t kPicks65[32] = {2, 14, 6, 14, 10, 14, 11, 14, 9, 14, 12, 14, 3, 14, 5, 14,
                                  9, 9, 12, 12, 9, 14, 12, 14, 8, 14, 13, 14, 8, 14, 13, 14};
// The pair's ten places by direction: program (entries 4 and 5 share one)
// and offset.
constexpr struct {
  uint8_t program;
  int8_t dx, dy;
} kPair65[10] = {{0, 24, 0},  {1, 24, -6}, {2, 20, -10}, {3, 20, -12}, {4, 16, -16},
                 {4, 0, -16}, {5, -4, -12}, {6, -4, -10}, {7, -8, -6}, {8, -8, 0}};

}  // namespace

// The template places the boss for one side; an even score digit moves all four members to x 232
// and 248, clears the mirror bit and swaps the entry program. The y values stay as SpawnBoss set
// them.
void larch_boss65_spawn() {
  LarchWork& w = W();
  if (!SpawnBoss(kTplBoss65)) return;
  // The score's seventh stored digit: even, from the right.
  if ((w.scores[0][6] & 1) == 0) {
    LarchObject& b = Rec(kBossGroup);
    b.x = 232;
    Rec(kBossGroup + 1).x = Rec(kBossGroup + 3).x = 248;
    Rec(kBossGroup + 2).x = 232;
    b.flags = uint8_t(b.flags & ~0x10);
    b.program = &Boss65(kBoss65EntryRight);
  }
}

int32_t larch_boss65_decide(LarchObject& b) {
  LarchWork& w = W();
  // The mirror bit is cleared first because Entry65 sets it again for entries 8 to 10 only.
  b.flags = uint8_t(b.flags & ~0x10);
  // A wall or bounce mark comes before the position limits, and both marks are cleared together so
  // that one contact turns the boss once.
  if (b.wall_mark != 0 || b.bounce_mark != 0) {
    b.wall_mark = b.bounce_mark = 0;
    return Entry65(b, MarkTurn());
  }
  const int32_t right = Rec(kBossGroup + 1).x;
  if (right <= 87) return Entry65(b, 9);
  if (right >= 168) return Entry65(b, 12);
  if (b.y <= 111) return Entry65(b, 0);
  if (b.y >= 208) return Entry65(b, 4);
  const uint8_t r0 = w.random[0];
  w.random[0] = uint8_t(r0 + 55);
  // With r0 at 9 the index is 16 AND 15, or 0: entry 2 low on the screen, entry 9 above y 161. If
  // an odd index gives 14 and the shot fails, r0 has already moved by 55, an odd step, so the
  // second draw has an even index and cannot be 14. The calls therefore end after one retry.
  return Entry65(b, kPicks65[16 * (b.y < 161 ? 1 : 0) + ((r0 + 7) & 15)]);
}

int32_t larch_boss65_shoot(LarchObject& b) {
  uint8_t aim = larch_aim_at_player(b);
  // The free pair is looked for only when the aim lies in 8 to 24, the sector the ten places
  // cover. Out of the sector or out of records, the boss decides again instead of standing idle.
  LarchObject* pair = aim >= 8 && aim <= 24 ? larch_find_free_pair() : nullptr;
  if (pair == nullptr) return larch_boss65_decide(b);
  // Odd aims are rounded away from 16, so 15 becomes 14 and 17 becomes 18. The table index below
  // needs an even aim.
  if (aim & 1) aim = uint8_t(aim <= 16 ? aim - 1 : aim + 1);
  b.aim_dir = aim;
  // The index runs from 0 at aim 8 to 8 at aim 24, and the second bullet takes the place after it,
  // so 9 is the last place used. Aim 16 gives places 4 and 5, which share a program and differ
  // only in x.
  const int32_t i = aim / 2 - 4;
  for (int32_t k = 0; k < 2; ++k) {
    LarchObject& s = pair[k];
    const auto& at = kPair65[i + k];
    larch_copy_object(kLarchTemplates[kTplBoss65Bullet], s);
    s.program = &Boss65(kBoss65Bullet + at.program);
    s.step = nullptr;
    s.x = uint8_t(b.x + at.dx);
    s.y = uint8_t(b.y + at.dy);
    larch_register_object(s);
  }
  larch_sound_play(2);
  if (aim < 16) b.flags = uint8_t(b.flags | 0x10);
  return Vulnerable(b, Boss65(kBoss65Firing + uint32_t(aim - 8) / 2));
}

// Uses the same two entries as the side limits in larch_boss65_decide, but split at the middle so
// that one of them always applies.
int32_t larch_boss65_exit(LarchObject& b) { return Entry65(b, Rec(kBossGroup + 1).x >= 128 ? 12 : 9); }

int32_t larch_boss65_hit(LarchObject& b) { return larch_boss_hit(b, 3, Boss65(kBoss65Move + 11), Boss65(kBoss65Final)); }

// ---- The stage 5 boss ----------------------------------------------------------------

const uint8_t kLarchBoss63Thresholds[13][2] = {
    {64, 86},   {96, 132},  {128, 132}, {100, 150}, {100, 150}, {100, 150}, {100, 150},
    {100, 150}, {100, 150}, {100, 150}, {96, 132},  {96, 132},  {64, 86},
};

namespace {

const MotionProgram& Boss63(uint32_t n) { return kLarchPrograms[kProgBoss63 + n]; }

// Eight picks for y 160 and more, then eight for higher up. The attack, 8, stands at places 3 and
// 7 of each row, never two in succession even round the end.
constexpr uint8_t kPicks63[16] = {3, 3, 5, 8, 3, 5, 5, 8, 1, 1, 7, 8, 1, 7, 0, 8};

int32_t Entry63(LarchObject& b, uint32_t e) {
  if (e == 8) return larch_boss63_attack(b);
  return Shielded(b, Boss63(kBoss63Move + e));
}

// 33 moves the place by exactly one. When larch_boss63_attack comes back here because too many
// objects are about, the next pick is therefore a move and not the attack again: place 3 is
// followed by 4, place 7 by 0.
int32_t Random63(LarchObject& b) {
  LarchWork& w = W();
  const uint8_t r0 = w.random[0];
  w.random[0] = uint8_t(r0 + 33);
  return Entry63(b, kPicks63[8 * (b.y < 160 ? 1 : 0) + ((r0 + 1) & 7)]);
}

uint8_t Clamp(uint8_t v, uint8_t lo, uint8_t hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

void larch_boss63_spawn() { SpawnBoss(kTplBoss63); }

int32_t larch_boss63_decide(LarchObject& b) {
  // Clearing counter_b here lets larch_boss63_turn run once more after this decision.
  b.counter_b = 0;
  b.flags = uint8_t(b.flags & ~0x10);
  if (b.wall_mark != 0 || b.bounce_mark != 0) {
    b.wall_mark = b.bounce_mark = 0;
    return Entry63(b, b.x < 160 ? 2 : 6);
  }
  const int32_t right = Rec(kBossGroup + 1).x;
  if (right < 120) return Entry63(b, 2);
  if (right >= 192) return Entry63(b, 6);
  if (b.y < 128) return Entry63(b, 0);
  if (b.y >= 200) return Entry63(b, 4);
  return Random63(b);
}

int32_t larch_boss63_attack(LarchObject& b) {
  // Never with more than 5 kind-114 objects about.
  if (W().live_counts[114] > 5) return Random63(b);
  const uint8_t aim = larch_aim_at_player(b);
  if (aim >= 10 && aim <= 22) return Vulnerable(b, Boss63(kBoss63Attack));
  return Entry63(b, b.x >= 160 ? 6 : 2);
}

// The first call after a decision mirrors the boss and attacks again; the next one finds counter_b
// set and returns to deciding. Only zero or not zero is tested here.
int32_t larch_boss63_turn(LarchObject& b) {
  if (b.counter_b != 0) return larch_boss63_decide(b);
  b.counter_b = 136;
  b.flags = uint8_t(b.flags | 0x10);
  return larch_boss63_attack(b);
}

int32_t larch_boss63_fire(LarchObject& b) {
  LarchWork& w = W();
  // The clamp gives courses 1 to 7, which leaves one spare at each end for the lean: aim 19 with
  // control bit 2 held takes course 8 and aim 13 with bit 1 takes course 0. Bit 2 wins when both
  // are held.
  b.aim_dir = Clamp(larch_aim_at_player(b), 13, 19);
  if (LarchObject* s = larch_find_free_small()) {
    // The course leans against the ship's sideways move.
    int32_t index = b.aim_dir - 12;
    if (w.controls_now & 2) {
      index = b.aim_dir - 11;
      b.aim_dir = uint8_t(b.aim_dir + 1);
    } else if (w.controls_now & 1) {
      index = b.aim_dir - 13;
      b.aim_dir = uint8_t(b.aim_dir - 1);
    }
    larch_copy_object(kLarchTemplates[kTplBoss63Bullet], *s);
    s->program = &Boss63(kBoss63Bullet + uint32_t(index));
    s->step = nullptr;
    s->x = uint8_t(b.x + 8);
    s->y = uint8_t(b.y - 8);
    larch_register_object(*s);
    larch_sound_play(4);
  }
  // The pose follows even when no record was free; in that case aim_dir is only clamped and
  // nothing sounds.
  return Vulnerable(b, Boss63(kBoss63Pose));
}

int32_t larch_boss63_throw(LarchObject& b) {
  LarchWork& w = W();
  b.aim_dir = Clamp(larch_aim_at_player(b), 10, 22);
  // When mirrored, the throw starts from the right column of the group instead of the left.
  const uint8_t x = (b.flags & 0x10) ? Rec(kBossGroup + 1).x : b.x;
  // The height above the ship goes over as one byte, less 1: a boss at y 180 over a ship at y 40
  // passes 139. A boss level with the ship or below it wraps to a high value.
  larch_dynamite_throw(b, x, uint8_t(b.y - w.objects[kShip].y - 1), kLarchBoss63Thresholds);
  const uint8_t r1 = w.random[1];
  w.random[1] = uint8_t(r1 + 77);
  return larch_group_goto(b, &Boss63(kBoss63Follow + (r1 & 3u)));
}

int32_t larch_boss63_hit(LarchObject& b) { return larch_boss_hit(b, 5, Boss63(kBoss63Move + 4), Boss63(kBoss63Final)); }

// ---- The stage 4 boss ----------------------------------------------------------------

namespace {

const MotionProgram& Boss64(uint32_t n) { return kLarchPrograms[kProgBoss64 + n]; }

// Sixteen picks for y 160 and more, then sixteen for higher up. Apart from the first, entry 2,
// they are shielded moves or the attack, so the boss opens mostly while attacking or turning from
// a mark.
constexpr uint8_t kPicks64[32] = {2, 16, 16, 14, 16, 16, 11, 11, 11, 16, 16, 13, 13, 13, 16, 16,
                                  9, 9,  9,  16, 16, 15, 15, 15, 16, 16, 10, 16, 16, 14, 16, 16};

// Entries 0-7 vulnerable, 8-15 shielded, 16 the attack.
int32_t Entry64(LarchObject& b, uint32_t e) {
  if (e == 16) return Vulnerable(b, Boss64(kBoss64Throwing));
  if (e < 8) return Vulnerable(b, Boss64(kBoss64Move + e));
  return Shielded(b, Boss64(kBoss64Move + e));
}

}  // namespace

void larch_boss64_spawn() { SpawnBoss(kTplBoss64); }

int32_t larch_boss64_decide(LarchObject& b) {
  LarchWork& w = W();
  if (b.wall_mark != 0 || b.bounce_mark != 0) {
    b.wall_mark = b.bounce_mark = 0;
    return Entry64(b, MarkTurn());
  }
  const int32_t right = Rec(kBossGroup + 1).x;
  if (right < 64) return Entry64(b, 10);
  if (right >= 192) return Entry64(b, 14);
  if (b.y < 112) return Entry64(b, 8);
  // The low limit has a program of its own outside the Entry64 numbering, while the other three
  // limits use entries 10, 14 and 8.
  if (b.y >= 208) return Shielded(b, Boss64(kBoss64Fifth));
  const uint8_t r0 = w.random[0];
  w.random[0] = uint8_t(r0 + 55);
  return Entry64(b, kPicks64[((r0 + 7) & 15) + 16 * (b.y < 160 ? 1 : 0)]);
}

int32_t larch_boss64_close(LarchObject& b) { return Shielded(b, Boss64(kBoss64Closing)); }

int32_t larch_boss64_throw(LarchObject& b) {
  if (LarchObject* pair = larch_find_free_pair()) {
    const uint8_t right = Rec(kBossGroup + 1).x;
    // The boss's right column picks the two knife programs: below 96 they are 2 and 0, from 96 to
    // 159 they are 1 and 3, and from 160 on 2 and 4.
    const uint32_t first = right < 96 ? 2 : right < 160 ? 1 : 2;
    const uint32_t second = right < 96 ? 0 : right < 160 ? 3 : 4;
    for (int32_t k = 0; k < 2; ++k) {
      LarchObject& knife = pair[k];
      larch_copy_object(kLarchTemplates[kTplKnife], knife);
      // counter_a marks which knife of the pair this is, 110 the left and 109 the right.
      // larch_knife_fly and larch_knife_aim read it later to pick their programs, so the two
      // values must stay in step with those tests.
      knife.counter_a = uint8_t(k == 0 ? 110 : 109);
      knife.x = k == 0 ? b.x : right;
      knife.y = b.y;
      knife.program = &Boss64(kBoss64Knife + (k == 0 ? first : second));
      knife.step = nullptr;
      larch_register_object(knife);
    }
    larch_sound_play(6);
  }
  return larch_group_goto(b, &Boss64(kBoss64Release));
}

int32_t larch_boss64_hit(LarchObject& b) { return larch_boss_hit(b, 3, Boss64(kBoss64Move + 8), Boss64(kBoss64Final)); }

int32_t larch_knife_fly(LarchObject& k) {
  // At y 64 and above the knife goes on with its own program. Lower down it takes one of four
  // turns, by bit 1 of spawn_count and by which knife it is: with the bit set, knife 110 takes
  // turn 3 and knife 109 turn 2.
  if (k.y >= 64) return larch_small_goto(k, k.program);
  const uint32_t turn = ((W().spawn_count & 2) ? 2u : 0u) + (k.counter_a == 110 ? 1u : 0u);
  return larch_small_goto(k, &Boss64(kBoss64KnifeTurn + turn));
}

int32_t larch_knife_aim(LarchObject& k) {
  const uint8_t aim = larch_aim_at_player(k);
  const uint32_t table = k.counter_a == 110 ? 0 : 1;
  // Two tables of sixteen directions, each covering two aims. Aim 18 gives 9 for the left knife
  // and 25 for the right.
  return larch_small_goto(k, &Boss64(kBoss64KnifeAimed + 16 * table + ((aim / 2) & 15u)));
}

// ---- Bosses E and C ------------------------------------------------------------------

namespace {

const MotionProgram& BossE(uint32_t n) { return kLarchPrograms[kProgBossE + n]; }
const MotionProgram& BossC(uint32_t n) { return kLarchPrograms[kProgBossC + n]; }

// Two bullets of `templ` from the boss: programs and offsets.
void Pair(const LarchObject& b, LarchObject* pair, uint32_t templ, const MotionProgram* programs[2],
          const int8_t offsets[2][2]) {
  for (int32_t k = 0; k < 2; ++k) {
    LarchObject& s = pair[k];
    // The template is copied first; the program, cleared step and position are then set over it,
    // and the record is registered last, when it is complete.
    larch_copy_object(kLarchTemplates[templ], s);
    s.program = programs[k];
    s.step = nullptr;
    s.x = uint8_t(b.x + offsets[k][0]);
    s.y = uint8_t(b.y + offsets[k][1]);
    larch_register_object(s);
  }
  larch_sound_play(2);
}

// E's and C's move: one towards the middle when the group's right member
// is past either side or the boss past its lowest or highest line, held
// `hold` decisions; when the count runs out, a random move for `hold` and
// a random number of decisions more.
void ChooseMove(LarchObject& b, int32_t right, int32_t right_from, int32_t low_from, uint8_t hold, uint8_t spread) {
  int32_t forced = -1;
  if (right < 56) forced = 2;
  else if (right >= right_from) forced = 6;
  else if (b.y >= low_from) forced = 4;
  else if (b.y < 144) forced = 0;
  if (forced >= 0) {
    b.mode = uint8_t(forced);
    // The count is lowered just below, in the same decision. With hold 2 it stands at 1
    // afterwards, so the next decision that is not forced brings it to 0 and draws a new move.
    b.counter_b = hold;
  }
  b.counter_b = uint8_t(b.counter_b - 1);
  if (b.counter_b == 0) {
    LarchWork& w = W();
    w.random[4] = uint8_t(w.random[4] + 77);
    b.mode = w.random[4] & 7;
    // The spread is a bit mask: boss E's hold 2 and mask 3 give 2 to 5 decisions, boss C's hold 3
    // and mask 15 give 3 to 18. A hold of at least 1 keeps the count from starting at 0, which
    // would wrap to 255 at the next decision.
    b.counter_b = uint8_t((w.random[4] & spread) + hold);
  }
}

}  // namespace

void larch_spawn_boss_e() { SpawnBoss(kTplBossE); }

int32_t larch_boss_e_decide(LarchObject& b) {
  LarchWork& w = W();
  b.flags = uint8_t(b.flags & ~0x11);
  const uint8_t aim = larch_aim_at_player(b);
  if (b.wall_mark != 0) {
    b.wall_mark = 0;
    // Makes the count run out in ChooseMove, so a wall contact brings a random move unless a
    // screen limit forces one.
    b.counter_b = 1;
  }
  const int32_t right = Rec(kBossGroup + 1).x;
  ChooseMove(b, right, 200, 176, 2, 3);
  w.random[6] = uint8_t(w.random[6] + 100);
  if (w.random[6] < 250) {
    if (LarchObject* pair = larch_find_free_pair()) {
      const uint32_t band = aim <= 14 ? 0 : aim <= 17 ? 1 : 2;
      static constexpr int8_t kOffsets[3][2][2] = {{{20, -14}, {16, -18}}, {{-2, -16}, {18, -16}}, {{0, -18}, {-4, -14}}};
      const MotionProgram* programs[2] = {&BossE(kBossEBullet + 2 * band), &BossE(kBossEBullet + 2 * band + 1)};
      Pair(b, pair, kTplBossEBullet, programs, kOffsets[band]);
    }
  }
  const bool middle = aim >= 15 && aim <= 17;
  if (aim >= 18) b.flags = uint8_t(b.flags | 0x10);
  // Eight courses face the middle aims 15 to 17 and eight serve both sides, with bit 0x10
  // mirroring them for aims from 18.
  return larch_group_goto(b, &BossE(kBossECourse + (middle ? 0u : 8u) + (b.mode & 7u)));
}

int32_t larch_boss_e_hit(LarchObject& b) { return larch_boss_hit(b, 2, BossE(kBossERecovery), BossE(kBossEFinal)); }

void larch_spawn_boss_c() { SpawnBoss(kTplBossC); }

int32_t larch_boss_c_decide(LarchObject& b) {
  LarchWork& w = W();
  b.flags = 0;
  const uint8_t aim = larch_aim_at_player(b);
  const int32_t right = Rec(kBossGroup + 1).x;
  ChooseMove(b, right, 198, 192, 3, 15);
  const uint32_t band = aim <= 14 ? 0 : aim <= 17 ? 1 : 2;
  w.random[6] = uint8_t(w.random[6] + 100);
  if (w.random[6] < 200) {
    if (LarchObject* pair = larch_find_free_pair()) {
      static constexpr int8_t kOffsets[3][2][2] = {{{4, -18}, {4, -18}}, {{0, -18}, {0, -18}}, {{-8, -18}, {-8, -18}}};
      const MotionProgram* programs[2] = {&BossC(kBossCBullet + 2 * band), &BossC(kBossCBullet + 2 * band + 1)};
      Pair(b, pair, kTplBossCBullet, programs, kOffsets[band]);
    }
  }
  // Unlike boss E, each of the three aim bands has its own eight courses, so no mirror bit is
  // needed. Band 2 with move 3 is course 19.
  return larch_group_goto(b, &BossC(kBossCCourse + 8 * band + (b.mode & 7u)));
}

int32_t larch_boss_c_hit(LarchObject& b) { return larch_boss_hit(b, 3, BossC(kBossCRecovery), BossC(kBossCFinal)); }

// ---- Bosses D and F ------------------------------------------------------------------

namespace {

const MotionProgram& BossD(uint32_t n) { return kLarchPrograms[kProgBossD + n]; }
const MotionProgram& BossF(uint32_t n) { return kLarchPrograms[kProgBossF + n]; }

// D's bullets by aim - 12: phase 1's offsets (aims 14-18), phase 2's.
constexpr int8_t kDOffsets1[5][2] = {{10, -24}, {10, -24}, {3, -24}, {-2, -20}, {-2, -20}};
// Nine rows for aims 12 to 20. The phase 1 table has rows for 14 to 18 only, which is why the
// firing sector is narrower in that phase.
constexpr int8_t kDOffsets2[9][2] = {{12, -16}, {12, -16}, {8, -16}, {8, -16}, {2, -20},
                                     {-2, -16}, {-4, -16}, {-4, -12}, {-4, -12}};

// The rows follow the band in larch_boss_f_action: left half low, left half high, right half low,
// right half high, split at x 112 and y 160.
constexpr uint8_t kFChoices[4][8] = {
    {2, 2, 4, 3, 10, 10, 12, 11}, {2, 2, 4, 1, 10, 10, 8, 9}, {6, 6, 4, 5, 14, 14, 12, 13}, {6, 6, 0, 7, 14, 14, 8, 15}};

}  // namespace

void larch_spawn_boss_d() { SpawnBoss(kTplBossD); }

int32_t larch_boss_d_decide(LarchObject& b) {
  LarchWork& w = W();
  // mode_flag holds the phase and any value but 0 means the second. counter_c counts volleys in
  // the first phase only, so the switch happens once and lasts until larch_boss_d_hit clears both.
  const bool phase2 = b.mode_flag != 0;
  if (!phase2 && b.counter_c >= 3) {
    // Three volleys fired: it can be shot.
    b.mode_flag = 83;
    b.flags = uint8_t(b.flags & ~1);
    return larch_group_goto(b, &BossD(kBossDRise));
  }
  const uint8_t aim = larch_aim_at_player(b);
  const int32_t right = Rec(kBossGroup + 1).x;
  int32_t forced = -1;
  if (b.wall_mark != 0) {
    b.wall_mark = 0;
    forced = b.x >= 128 ? 24 : 8;
  } else if (right < 64) {
    forced = 8;
  } else if (right >= 192) {
    forced = 24;
  } else if (b.y >= 200) {
    forced = 16;
  } else if (b.y < 136) {
    forced = 0;
  }
  if (forced >= 0) {
    b.mode = uint8_t(forced);
    b.counter_b = 2;
  }
  b.counter_b = uint8_t(b.counter_b - 1);
  if (b.counter_b == 0) {
    w.random[3] = uint8_t(w.random[3] + 77);
    // Moves are kept as multiples of 4, from 0 to 28, and divided by 4 when used. The forced
    // values 0, 8, 16 and 24 are directions 0, 2, 4 and 6.
    b.mode = w.random[3] & 0x1C;
    w.random[4] = uint8_t(w.random[4] + 99);
    b.counter_b = uint8_t((w.random[4] & 3) + 2);
  }
  const bool in_sector = phase2 ? aim >= 12 && aim <= 20 : aim >= 14 && aim <= 18;
  // The byte is stepped even when the ship is outside the sector, so the shot pattern does not
  // wait for the aim.
  w.random[6] = uint8_t(w.random[6] + 111);
  if (in_sector && w.random[6] < 150) {
    if (LarchObject* s = larch_find_free_small()) {
      const int32_t e = aim - 12;
      larch_copy_object(kLarchTemplates[kTplBossDBullet], *s);
      // Phase 1 takes 2 off the index because its table starts at aim 14; aim 14 reads row 0
      // there, but row 2 in phase 2.
      const int8_t* at = phase2 ? kDOffsets2[e] : kDOffsets1[e - 2];
      s->program = &BossD(phase2 ? kBossDBullet2 + uint32_t(e) : kBossDBullet1 + uint32_t(e - 2));
      s->step = nullptr;
      s->x = uint8_t(b.x + at[0]);
      s->y = uint8_t(b.y + at[1]);
      larch_register_object(*s);
      if (!phase2) b.counter_c = uint8_t(b.counter_c + 1);
      return larch_group_goto(b, &BossD(kBossDStand));
    }
  }
  const uint32_t dir = (b.mode / 4u) & 7u;
  return larch_group_goto(b, &BossD((phase2 ? kBossDWalk : kBossDHop) + dir));
}

int32_t larch_boss_d_hit(LarchObject& b) {
  // Back to its shot-proof phase: three more volleys.
  b.mode_flag = 0;
  b.counter_c = 0;
  return larch_boss_hit(b, 3, BossD(kBossDRecovery), BossD(kBossDFinal));
}

void larch_spawn_boss_f() {
  LarchWork& w = W();
  if (!SpawnBoss(kTplBossF)) return;
  if (w.random[0] & 1) Rec(kBossGroup).program = &BossF(kBossFEntryRight);
}

int32_t larch_boss_f_decide(LarchObject& b) {
  LarchWork& w = W();
  w.random[3] = uint8_t(w.random[3] + 99);
  if (w.random[3] >= 70) {
    b.flags = uint8_t(b.flags & ~1);
    // Dropping the lowest bit makes the aim even, so 21 still counts as 20 and fires while 11
    // becomes 10 and does not.
    const uint8_t a = uint8_t(larch_aim_at_player(b) & 0x1E);
    if (a >= 12 && a <= 20) {
      b.aim_dir = a;
      if (LarchObject* three = larch_find_free_triple()) {
        const uint32_t k = uint32_t(a - 12);
        const int8_t dx[3] = {3, 0, -3};
        for (int32_t n = 0; n < 3; ++n) {
          LarchObject& s = three[n];
          larch_copy_object(kLarchTemplates[kTplBossFSpread], s);
          // Neighbouring aims share one program: aim 12 uses 0 to 2 and aim 14 uses 2 to 4, up to
          // 8 to 10 at aim 20.
          s.program = &BossF(kBossFSpread + k + uint32_t(n));
          s.step = nullptr;
          s.x = uint8_t(b.x + dx[n]);
          s.y = uint8_t(b.y - 16);
          larch_register_object(s);
        }
        larch_sound_play(2);
      }
      // The boss stands open even when no three records were free. Outside the sector it falls
      // through to larch_boss_f_action, which raises the shield again.
      return larch_group_goto(b, &BossF(a == 12 || a == 20 ? kBossFStandLong : kBossFStandShort));
    }
  }
  return larch_boss_f_action(b);
}

int32_t larch_boss_f_action(LarchObject& b) {
  LarchWork& w = W();
  b.flags = uint8_t(b.flags | 1);
  const uint32_t band = (b.x >= 112 ? 2u : 0u) + (b.y < 160 ? 1u : 0u);
  w.random[0] = uint8_t(w.random[0] + 77);
  return larch_group_goto(b, &BossF(kBossFAction + kFChoices[band][w.random[0] & 7]));
}

int32_t larch_boss_f_hit(LarchObject& b) { return larch_boss_hit(b, 3, BossF(kBossFRecovery), BossF(kBossFFinal), 10); }

// ---- Bosses A and B ------------------------------------------------------------------

namespace {

const MotionProgram& BossA(uint32_t n) { return kLarchPrograms[kProgBossA + n]; }
const MotionProgram& BossB(uint32_t n) { return kLarchPrograms[kProgBossB + n]; }

// Rows for y from 168, from 128 to 167, and below 128. Values under 8 are moves, 8 a leap, 9 a
// high leap and 10 a volley; the high leap appears in the top row only.
constexpr uint8_t kAChoices[3][16] = {
    {3, 3, 10, 10, 5, 5, 10, 10, 8, 8, 10, 10, 8, 8, 10, 10},
    {3, 3, 10, 10, 5, 5, 10, 10, 1, 1, 10, 10, 7, 7, 10, 10},
    {2, 2, 10, 10, 2, 2, 9, 9, 6, 6, 9, 9, 6, 6, 9, 9},
};
constexpr uint8_t kBChoices[3][16] = {
    {2, 3, 4, 5, 6, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8},
    {2, 2, 6, 6, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8},
    {0, 0, 1, 7, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9},
};
constexpr uint8_t kBPlaces[8][2] = {{16, 136}, {32, 216}, {64, 144}, {96, 200}, {128, 200}, {160, 144}, {192, 216}, {208, 136}};

uint8_t Choice(const uint8_t (&table)[3][16], uint8_t y) {
  LarchWork& w = W();
  // The byte is stepped before it is read, so the pick comes from the new value.
  w.random[0] = uint8_t(w.random[0] + 77);
  const int32_t band = y >= 168 ? 0 : y >= 128 ? 1 : 2;
  return table[band][w.random[0] & 15];
}

int32_t ActionA(LarchObject& b, uint32_t action);

// A leap over its shadow: pair by random[1], side by X.
int32_t LeapA(LarchObject& b, bool high) {
  LarchWork& w = W();
  LarchObject* s = larch_find_free_small();
  // A leap needs a record for its shadow. Without one the boss makes a plain move, which needs no
  // record, so the calls end there.
  if (s == nullptr) return ActionA(b, 4);
  const uint32_t side = Rec(kBossGroup + 1).x >= 128 ? 1 : 0;
  w.random[1] = uint8_t(w.random[1] + 99);
  const uint32_t pair = (w.random[1] / 4u) & 3u;
  larch_copy_object(kLarchTemplates[kTplBossAShadow], *s);
  s->program = &BossA(high ? kBossAHighShadow : kBossAShadow + 4 * side + pair);
  s->step = nullptr;
  s->x = uint8_t(b.x + 8);
  s->y = uint8_t(b.y - 20);
  larch_register_object(*s);
  // Shot-proof and harmless until its next decision.
  b.flags = 3;
  // Uses the same side and pair as the shadow's program; a change to one index must be made to the
  // other or boss and shadow would run unmatched courses.
  return larch_group_goto(b, &BossA(high ? kBossAHigh : kBossALeap + 4 * side + pair));
}

int32_t ActionA(LarchObject& b, uint32_t action) {
  if (action < 8) return larch_group_goto(b, &BossA(kBossAMove + action));
  if (action == 8) return LeapA(b, false);
  if (action == 9) return LeapA(b, true);
  const uint8_t aim = larch_aim_at_player(b);
  if (aim >= 13 && aim <= 19) return larch_group_goto(b, &BossA(kBossAVolley));
  // Out of the volley's sector the boss moves sideways instead. Both values are below 8, so this
  // call goes no deeper.
  return ActionA(b, b.x >= 112 ? 6 : 2);
}

void ShotB(LarchObject& b) {
  LarchObject* s = larch_find_free_small();
  if (s == nullptr) return;
  const uint32_t index = larch_boss_lead(b);
  larch_copy_object(kLarchTemplates[kTplBossBShot], *s);
  s->program = &BossB(kBossBShot + index);
  s->step = nullptr;
  s->x = uint8_t(b.x + 8);
  s->y = b.y;
  larch_register_object(*s);
  larch_sound_play(4);
}

void PlaceB(LarchObject& b) {
  // Bits 1 to 3 of random[0] pick one of eight places: 6 gives place 3, (96, 200). The byte is not
  // advanced, and the other three members are moved along to keep the block together.
  const uint8_t* at = kBPlaces[(W().random[0] & 14) / 2];
  b.x = at[0];
  b.y = at[1];
  for (int32_t k = 1; k < 4; ++k) {
    LarchObject& r = Rec(kBossGroup + k);
    r.x = uint8_t(b.x + 16 * (k & 1));
    r.y = uint8_t(k < 2 ? b.y : b.y - 16);
  }
}

}  // namespace

// The clamp to 13-19 gives index 1 to 7 and the lean widens it to 0 to 8. The leaned aim is stored
// back, so a second call would lean again; call it once for each volley and share the index.
uint32_t larch_boss_lead(LarchObject& b) {
  const uint8_t controls = W().controls_now;
  uint8_t aim = b.aim_dir < 13 ? 13 : b.aim_dir > 19 ? 19 : b.aim_dir;
  int32_t index = aim - 12;
  // Left wins when both are held.
  if (controls & 2) {
    ++index, ++aim;
  } else if (controls & 1) {
    --index, --aim;
  }
  b.aim_dir = aim;
  return uint32_t(index);
}

void larch_spawn_boss_a() { SpawnBoss(kTplBossA); }

int32_t larch_boss_a_decide(LarchObject& b) {
  b.flags = 0;
  const int32_t right = Rec(kBossGroup + 1).x;
  if (b.wall_mark != 0) {
    b.wall_mark = 0;
    return ActionA(b, right < 128 ? 2 : 6);
  }
  if (right < 72) return ActionA(b, 2);
  if (right >= 184) return ActionA(b, 6);
  if (b.y > 207) return ActionA(b, 4);
  return ActionA(b, Choice(kAChoices, b.y));
}

int32_t larch_boss_a_volley(LarchObject& b) {
  larch_aim_at_player(b);
  LarchObject* pair = larch_find_free_pair();
  // Without two free records an upward move instead.
  if (pair == nullptr) return ActionA(b, 0);
  const uint32_t index = larch_boss_lead(b);
  for (int32_t k = 0; k < 2; ++k) {
    LarchObject& s = pair[k];
    larch_copy_object(kLarchTemplates[kTplBossAShot], s);
    // Both shots fly the same course, 16 pixels apart.
    s.program = &BossA(kBossAShot + index);
    s.step = nullptr;
    s.x = uint8_t(b.x + 16 * k);
    s.y = b.y;
    larch_register_object(s);
  }
  larch_sound_play(4);
  return larch_group_goto(b, &BossA(kBossAAfter));
}

int32_t larch_boss_a_recover(LarchObject& b) {
  if (b.y >= 128) {
    // LeapA adds 99 before reading the byte, so 12 becomes 111, a quarter of which is 27, and 27
    // AND 3 is 3.
    W().random[1] = 12;  // the leap's pair 3
    return ActionA(b, 8);
  }
  return ActionA(b, 9);
}

int32_t larch_boss_a_hit(LarchObject& b) {
  // Shot-proof only: it harms by contact again while it recovers.
  b.flags = 1;
  return larch_boss_hit(b, 3, BossA(kBossARecovery), BossA(kBossAFinal));
}

void larch_spawn_boss_b() {
  // PlaceB overrides the template's position, so it has to follow a successful spawn.
  if (!SpawnBoss(kTplBossB)) return;
  PlaceB(Rec(kBossGroup));
  larch_sound_play(10);
}

int32_t larch_boss_b_decide(LarchObject& b) {
  b.flags = uint8_t(b.flags | 1);
  const int32_t right = Rec(kBossGroup + 1).x;
  uint32_t action = 0;
  if (b.wall_mark != 0) {
    b.wall_mark = 0;
    action = right >= 128 ? 6 : 2;
  } else if (right < 64) {
    action = 2;
  } else if (right > 191) {
    action = 6;
  } else if (b.y > 199) {
    return larch_group_goto(b, &BossB(kBossBDown));
  } else {
    action = Choice(kBChoices, b.y);
  }
  if (action < 8) return larch_group_goto(b, &BossB(kBossBMove + action));
  if (action == 9) return larch_group_goto(b, &BossB(kBossBHop));
  // The side is remembered in mode because larch_boss_b_fire_1 and larch_boss_b_fire_2 choose
  // their programs by it, whatever the boss's x is by then.
  b.mode = right >= 128 ? 'L' : 'R';
  return larch_group_goto(b, &BossB(kBossBPounce + (b.mode == 'R' ? 1u : 0u)));
}

int32_t larch_boss_b_vulnerable(LarchObject& b) {
  b.flags = uint8_t(b.flags & ~1);
  return larch_group_goto(b, &BossB(kBossBOpen));
}

int32_t larch_boss_b_fire_1(LarchObject& b) {
  larch_aim_at_player(b);
  ShotB(b);
  return larch_group_goto(b, &BossB(kBossBPounce2 + (b.mode == 'R' ? 1u : 0u)));
}

int32_t larch_boss_b_fire_2(LarchObject& b) {
  larch_aim_at_player(b);
  ShotB(b);
  // The dive by random[0], read without advancing it.
  const uint8_t r0 = W().random[0];
  // Of four values of the low bits, 0 gives dive 0, 1 gives dive 2, and 2 and 3 give dive 1. With
  // mode 'R' three is added, so low bits 1 lead to program 5.
  const uint32_t dive = (r0 & 3) == 0 ? 0 : (r0 & 2) ? 1 : 2;
  return larch_group_goto(b, &BossB(kBossBDive + 3 * (b.mode == 'R' ? 1u : 0u) + dive));
}

int32_t larch_boss_b_teleport(LarchObject& b) {
  larch_sound_play(10);
  PlaceB(b);
  return larch_group_goto(b, &BossB(kBossBArrive));
}

int32_t larch_boss_b_hit(LarchObject& b) { return larch_boss_hit(b, 3, BossB(kBossBRecovery), BossB(kBossBFinal), 10); }
