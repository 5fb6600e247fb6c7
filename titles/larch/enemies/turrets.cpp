/*
 * Drives the ground turrets, the pair of side guards and the two-part obstacle. A turret waits
 * until the ship is near, opens, then aims and fires again and again, staying within the program
 * block of its own form. Guards and obstacle use the same two fixed groups, 60 and 64, which
 * PlaceFixed overwrites without looking for a free one. Random steps and the aim decide shots,
 * poses and courses, and each routine ends by moving its object to a program.
 */
#include "titles/larch/enemies/turrets.h"

#include "titles/larch/data/programs.h"
#include "titles/larch/enemies/spawners.h"
#include "titles/larch/objects/motion.h"

namespace {

LarchWork& W() { return larch_work; }
LarchObject& Rec(int32_t i) { return larch_work.objects[i]; }
const MotionProgram& Turret(uint32_t n) { return kLarchPrograms[kProgTurret + n]; }
const MotionProgram& Guard(uint32_t n) { return kLarchPrograms[kProgGuard + n]; }

constexpr int32_t kGuardGroups[2] = {60, 64};

// The turret's form (set 1 plain, mirrored, set 2 plain, mirrored) by the
// program it runs.
uint32_t Form(const LarchObject& t) {
  // The offset into the turret programs divided by the block size gives the form, so a turret
  // needs no field for it. A program outside the four blocks counts as form 0.
  const ptrdiff_t at = t.program.get() - &Turret(0);
  return at >= 0 && at < ptrdiff_t(4 * kTurretForm) ? uint32_t(at) / kTurretForm : 0;
}
bool Mirrored(const LarchObject& t) { return (t.flags & 0x10) != 0; }
const MotionProgram& Of(const LarchObject& t, uint32_t n) { return Turret(kTurretForm * Form(t) + n); }

int32_t Watch(LarchObject& t) {
  const LarchObject& ship = W().objects[kShip];
  // The first test keeps the difference positive: the turret opens when the ship's y is smaller by
  // 1 to 127.
  if (ship.y < t.y && t.y - ship.y < 128) return larch_small_goto(t, &Of(t, kTurretOpening));
  return larch_small_goto(t, &Of(t, kTurretWait));
}

// Poses A-E by the aim.
uint32_t Pose(const LarchObject& t, uint8_t aim) {
  // The poses mirror about aims 8 and 24, so a plain aim of 9 and a mirrored one of 23 both give
  // pose 3.
  if (!Mirrored(t)) return aim <= 5 ? 0 : aim <= 7 ? 1 : aim == 8 ? 2 : aim <= 10 ? 3 : 4;
  return aim >= 27 ? 0 : aim >= 25 ? 1 : aim == 24 ? 2 : aim >= 22 ? 3 : 4;
}

// The bullets' start offsets: plain by aim - 4, mirrored by aim - 20.
constexpr int8_t kOffsets[2][9][2] = {
    {{6, 10}, {6, 8}, {7, 6}, {7, 4}, {8, 2}, {7, 0}, {7, -2}, {6, -4}, {6, -6}},
    {{-6, -6}, {-6, -4}, {-7, -2}, {-7, 0}, {-8, 2}, {-7, 4}, {-7, 6}, {-6, 8}, {-6, 10}},
};

int32_t Aim(LarchObject& t, uint8_t lowest) {
  LarchWork& w = W();
  const uint8_t aim = larch_aim_at_player(t);
  const bool mirrored = Mirrored(t);
  // The sector is nine aims wide: 4-12 plain, 20-28 mirrored.
  const int32_t first = mirrored ? 20 : 4;
  if (aim >= first && aim <= first + 8) {
    w.random[0] = uint8_t(w.random[0] + 100);
    if (w.random[0] < 200 && t.y >= lowest && t.y <= 223 && larch_bullets_below_cap()) {
      if (LarchObject* b = larch_find_free_small()) {
        const int32_t e = aim - first;
        larch_copy_object(kLarchTemplates[kTplTurretBullet], *b);
        // Mirrored entries follow the nine plain ones: aim 22 gives e 2, bullet program 11 and
        // start offset (-7, -2).
        b->program = &Turret(kTurretBullet + uint32_t(9 * mirrored + e));
        b->step = nullptr;
        b->x = uint8_t(t.x + kOffsets[mirrored][e][0]);
        b->y = uint8_t(t.y + kOffsets[mirrored][e][1]);
        larch_register_object(*b);
      }
    }
  }
  // The pose follows the ship whether or not a bullet left, also outside the firing sector.
  return larch_small_goto(t, &Of(t, kTurretPose + Pose(t, aim)));
}

// Guards' bullets by entry: plain 0-8, mirrored 1-9.
constexpr int8_t kGuardOffsets[10][2] = {{24, -8}, {20, -10}, {16, -16}, {8, -16}, {0, -16},
                                         {16, -16}, {8, -16}, {0, -16}, {-4, -10}, {-8, -8}};

void PlaceFixed(int32_t lead, uint32_t templ) {
  // Clearing comes first, since the copy fills only the lead record; the other three get just
  // their state before the group is registered.
  larch_clear_object_records(lead, 4);
  larch_copy_object(kLarchTemplates[templ], Rec(lead));
  for (int32_t k = 1; k < 4; ++k) Rec(lead + k).state = 1;
  larch_register_group(Rec(lead));
}

}  // namespace

int32_t larch_turret_watch(LarchObject& t) { return Watch(t); }
int32_t larch_turret_watch_2(LarchObject& t) { return Watch(t); }

int32_t larch_turret_opened(LarchObject& t) {
  const uint8_t aim = larch_aim_at_player(t);
  const int32_t middle = Mirrored(t) ? 24 : 8;
  // C straight on; D past it (mirrored: before it); B else.
  uint32_t pose = 2;
  // A plain aim of 10 and a mirrored one of 22 both give 3; a mirrored 26 gives 1.
  if (aim != middle) pose = (aim > middle) != Mirrored(t) ? 3 : 1;
  // Bit 0 is flipped, not cleared: running this twice would put it back.
  t.flags = uint8_t(t.flags ^ 1);
  return larch_small_goto(t, &Of(t, kTurretPose + pose));
}

int32_t larch_turret_aim(LarchObject& t) { return Aim(t, 2); }
int32_t larch_turret_aim_2(LarchObject& t) { return Aim(t, 32); }

int32_t larch_turret_death(LarchObject& t) {
  larch_sound_play(11);
  return larch_small_goto(t, &Of(t, kTurretExplosion));
}

int32_t larch_bullet_loop(LarchObject& b) {
  const uint8_t loops = b.counter_a;
  b.counter_a = uint8_t(loops - 1);
  // The count from before the decrement decides: a counter_a of 3 restarts the program twice, then
  // the death program runs.
  if (loops == 1) return larch_small_goto(b, b.death_program);
  return larch_small_goto(b, b.program);
}

void larch_spawn_guards() {
  for (const int32_t g : kGuardGroups) PlaceFixed(g, kTplGuard);
  // Must follow PlaceFixed, whose template copy would overwrite both the place and the mirror bit.
  Rec(64).x = 208;
  Rec(64).flags = uint8_t(Rec(64).flags | 0x10);
}

int32_t larch_guard_decide(LarchObject& g) {
  LarchWork& w = W();
  // Dropping the low bit and holding the aim to 8-24 leaves nine values: aim 13 becomes 12, which
  // is pose 2.
  uint8_t aim = uint8_t(larch_aim_at_player(g) & 0x1E);
  aim = aim < 8 ? 8 : aim > 24 ? 24 : aim;
  g.aim_dir = aim;
  g.flags = uint8_t(g.flags & ~1);
  if (g.wall_mark != 0) {
    g.wall_mark = 0;
    // With 1 here the decrement below reaches 0 and a new course is drawn at once, unless one of
    // the next two tests sets 3 instead.
    g.counter_b = 1;
  }
  if (g.y >= 224) {
    g.mode = 0;
    g.counter_b = 3;
  } else if (w.objects[kShip].y >= g.y) {
    g.mode = 1;
    g.counter_b = 3;
  }
  g.counter_b = uint8_t(g.counter_b - 1);
  if (g.counter_b == 0) {
    w.random[4] = uint8_t(w.random[4] + 77);
    g.mode = w.random[4] & 1;
    // One draw gives both direction and length: 6 gives mode 0 and a count of 4. The count ranges
    // over 2-5.
    g.counter_b = uint8_t((w.random[4] & 3) + 2);
  }
  // No bullet cap for the guards.
  w.random[6] = uint8_t(w.random[6] + 100);
  const uint32_t pose = uint32_t(aim - 8) / 2;
  if (w.random[6] < 150) {
    if (LarchObject* b = larch_find_free_small()) {
      const uint32_t e = pose + ((g.flags & 0x10) ? 1 : 0);
      larch_copy_object(kLarchTemplates[kTplGuardBullet], *b);
      b->program = &Guard(kGuardBullet + e);
      b->step = nullptr;
      b->x = uint8_t(g.x + kGuardOffsets[e][0]);
      b->y = uint8_t(g.y + kGuardOffsets[e][1]);
      larch_register_object(*b);
    }
  }
  return larch_group_goto(g, &Guard(kGuardCourse + 9 * uint32_t(g.mode & 1) + pose));
}

int32_t larch_guard_hit(LarchObject& g) {
  larch_sound_play(23);
  g.hits = 3;
  // counter_a counts the sets of three hits; the last one, when it reads 1, leads to the final
  // program.
  const uint8_t lives = g.counter_a;
  g.counter_a = uint8_t(lives - 1);
  if (lives == 1) return larch_group_goto(g, &Guard(kGuardFinal));
  return larch_group_goto(g, &Guard(kGuardRise));
}

void larch_spawn_obstacle() {
  if (W().fast_forward != 0) return;
  for (const int32_t g : kGuardGroups) PlaceFixed(g, kTplObstacle);
  // The first part keeps its template's program; the second needs its own.
  larch_group_start(Rec(64), Guard(kObstacleSecond));
}
