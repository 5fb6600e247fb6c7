/*
 * Steers two kinds of rider with one set of functions, the differences held in a RiderKind that
 * thin wrappers pass in. Each decision aims, perhaps fires, then picks a course program by
 * distance and aim; the circling sense is kept in counter_a between decisions. A spawn starts the
 * entry program, and the variants' entry ends by lifting its special flags and deciding at once.
 * Bullets count their own repeats in counter_a and finish with a burst.
 */
#include "titles/larch/enemies/riders.h"

#include "titles/larch/data/programs.h"
#include "titles/larch/enemies/spawners.h"
#include "titles/larch/objects/motion.h"

// Kind 0x21's entries 8 and 10 share one program.
const LarchRiderBulletDir kLarchRiderBullets[2][16] = {
    {{0, 16, -8}, {1, 16, -6}, {2, 16, -4}, {3, 16, -6}, {4, 16, -7}, {5, 14, -10}, {6, 12, -12}, {7, 8, -13},
     {8, 2, -14}, {9, 0, -13}, {10, -4, -12}, {11, -2, -8}, {12, 0, -5}, {13, 2, -3}, {14, 4, 0}, {15, 8, -4}},
    {{0, 16, -8}, {1, 16, -6}, {2, 16, -4}, {3, 16, -6}, {4, 16, -7}, {5, 14, -10}, {6, 12, -12}, {7, 8, -13},
     {8, 2, -14}, {9, 0, -13}, {8, 4, -12}, {11, 2, -8}, {12, 0, -5}, {13, 2, -3}, {14, 4, 0}, {15, 8, -4}},
};

namespace {

LarchWork& W() { return larch_work; }

// The programs field is the base that the indices passed to Program are added to, so both kinds
// must lay out their programs in the same order.
struct RiderKind {
  uint32_t programs;  // the kind's first program
  uint32_t bullet;    // its bullet's template
  const LarchRiderBulletDir* dirs;
  int8_t adjust[4];  // the bullets' life by difficulty: normal, easier, harder, hardest
};
constexpr RiderKind kKind20 = {kProgRider20, kTplRiderBullet20, kLarchRiderBullets[0], {0, -6, 6, 12}};
constexpr RiderKind kKind21 = {kProgRider21, kTplRiderBullet21, kLarchRiderBullets[1], {0, -4, 4, 8}};

const MotionProgram& Program(const RiderKind& k, uint32_t n) { return kLarchPrograms[k.programs + n]; }

// The difficulty (switches_a bits 4-5): 0x30 normal, 0x20 easier, 0x10
// harder, 0 hardest.
int32_t Difficulty() {
  // The result indexes RiderKind::adjust: 0x10 gives 2, which is +6 for kind 0x20 and +4 for kind
  // 0x21.
  switch (W().switches_a & 0x30) {
    case 0x30: return 0;
    case 0x20: return 1;
    case 0x10: return 2;
    default: return 3;
  }
}

void Fire(LarchObject& rider, const RiderKind& k) {
  LarchWork& w = W();
  w.random[6] = uint8_t(w.random[6] + 100);
  // Passes only when adding 100 wrapped the byte: from 0 it runs 100, 200, 44, and the third call
  // goes on to the checks below. The byte moves even when no bullet can be fired.
  if (w.random[6] >= 100) return;
  const int32_t right = rider.x + 16;
  if (right < 32 || right > 223 || rider.y < 16 || rider.y > 223 || !larch_bullets_below_cap()) return;
  LarchObject* b = larch_find_free_small();
  if (b == nullptr) return;
  // Two neighbouring aims share an entry: 16 and 17 both give entry 8, straight down, starting 2
  // right and 14 below the rider's position.
  const LarchRiderBulletDir& d = k.dirs[(rider.aim_dir / 2) & 15];
  larch_copy_object(kLarchTemplates[k.bullet], *b);
  b->program = &Program(k, kRiderBullet + d.program);
  b->step = nullptr;
  b->x = uint8_t(rider.x + d.dx);
  b->y = uint8_t(rider.y + d.dy);
  b->counter_a = uint8_t(b->counter_a + k.adjust[Difficulty()]);
  larch_register_object(*b);
}

// A new circling sense: 'm' or 'n' by the aim and two random bytes.
uint8_t NewSense(const LarchObject& rider) {
  LarchWork& w = W();
  w.random[0] = uint8_t(w.random[0] + 1);
  w.random[1] = uint8_t(w.random[1] + 1);
  const int32_t limit = 15 + (w.random[0] & 1);
  const bool below = rider.aim_dir < limit;
  // One call in four turns the sense round, going by the low bits of random[1]. The limit of 15 or
  // 16 matters only for aim 15, which falls on either side by the parity of random[0].
  if ((w.random[1] & 3) == 0) return below ? 'n' : 'm';
  return below ? 'm' : 'n';
}

// The course's row: 0 A (close in), 1 B (back off), 2 m, 3 n (circling).
int32_t Course(LarchObject& rider) {
  LarchWork& w = W();
  int32_t row = -1;
  if (rider.bounce_mark != 0) {
    rider.bounce_mark = 0;
    w.variant_count = uint8_t(w.variant_count + 1);
    const int32_t v = w.variant_count & 3;
    // After a bounce the distance is ignored. Of four bounces one backs off (v 0), one closes in
    // (v 1), and two leave row at -1 and so draw a new circling sense.
    if (v < 2) row = v == 0 ? 1 : 0;
  } else {
    switch (larch_distance_class(rider)) {
      case 0: row = 1; break;
      case 2: row = 0; break;
      default:
        if (rider.counter_a == 'm') return 2;
        if (rider.counter_a == 'n') return 3;
        break;
    }
  }
  if (row >= 0) {
    // Forgets the sense, so the next decision at middle distance draws a new one instead of
    // resuming the old circle.
    rider.counter_a = 0;
    return row;
  }
  rider.counter_a = NewSense(rider);
  return rider.counter_a == 'm' ? 2 : 3;
}

int32_t Decide(LarchObject& rider, const RiderKind& k) {
  if (rider.wall_mark != 0) {
    rider.wall_mark = 0;
    rider.counter_a = 0;
  }
  // Must come first: the bullet's direction, the sense and the course below all read aim_dir.
  larch_aim_at_player(rider);
  Fire(rider, k);
  const int32_t row = Course(rider);
  // Eight programs to a row, one for four aims: row 2 with aim 13 gives 8 * 2 + 3 = 19.
  return larch_group_goto(rider, &Program(k, kRiderCourse + uint32_t(8 * row + ((rider.aim_dir / 4) & 7))));
}

int32_t EnterEnd(LarchObject& rider, const RiderKind& k) {
  // Clears every flag bit SpawnVariant may have set, 7 from the left and 0x17 from the right.
  rider.flags = uint8_t(rider.flags & ~0x17);
  return Decide(rider, k);
}

int32_t Wreck(LarchObject& rider, const RiderKind& k, uint8_t sound) {
  larch_sound_play(sound);
  rider.flags = uint8_t(rider.flags | 0x20);
  return larch_group_goto(rider, &Program(k, kRiderWreck));
}

// Top positions keep the template's program; a side one of four by side and
// height.
void Spawn(uint32_t templ, const RiderKind& k, uint16_t position) {
  LarchObject* g = larch_place_group(kLarchTemplates[templ], position);
  // Top positions must leave here, since their y of 255 would pass for the upper half of a side.
  // R5 (232, 160) gives side 1 + 2 = 3, and L2 (0, 64) gives 0.
  if (g == nullptr || g->y == 255) return;
  const uint32_t side = (g->x != 0 ? 1u : 0u) + (g->y >= 112 ? 2u : 0u);
  larch_group_start(*g, Program(k, kRiderSide + side));
}

// The entry variant: untouchable, harmless and past the walls until its
// entry ends; mirrored from the right.
void SpawnVariant(uint32_t templ, const RiderKind& k, uint8_t kind, uint16_t position) {
  LarchObject* g = larch_place_group(kLarchTemplates[templ], position);
  if (g == nullptr) return;
  g->kind = kind;
  g->flags = uint8_t(g->flags | 7);
  if (g->x != 0) g->flags = uint8_t(g->flags | 0x17);
  larch_group_start(*g, Program(k, g->x != 0 ? kRiderVariantRight : kRiderVariantLeft));
}

}  // namespace

int32_t larch_rider_decide_20(LarchObject& rider) { return Decide(rider, kKind20); }
int32_t larch_rider_decide_21(LarchObject& rider) { return Decide(rider, kKind21); }
int32_t larch_rider_enter_end_30(LarchObject& rider) { return EnterEnd(rider, kKind20); }
int32_t larch_rider_enter_end_31(LarchObject& rider) { return EnterEnd(rider, kKind21); }
int32_t larch_rider_wreck_20(LarchObject& rider) { return Wreck(rider, kKind20, 11); }
int32_t larch_rider_wreck_21(LarchObject& rider) { return Wreck(rider, kKind21, 12); }

int32_t larch_rider_bullet_loop(LarchObject& bullet) {
  const RiderKind& k = bullet.kind == 112 ? kKind20 : kKind21;
  const uint8_t loops = bullet.counter_a;
  bullet.counter_a = uint8_t(loops - 1);
  // The count before the decrement is tested, so a bullet starting with n bursts on the nth call.
  if (loops == 1) return larch_small_goto(bullet, &Program(k, kRiderBurst));
  // Kind 0x20's leftward bullet goes on straight down.
  const MotionProgram* again = bullet.program;
  // The switch happens once, as the next pass already finds program 8 and repeats it.
  if (again == &Program(kKind20, kRiderBullet + 12)) again = &Program(kKind20, kRiderBullet + 8);
  return larch_small_goto(bullet, again);
}

void larch_spawn_kind20(uint16_t position) { Spawn(kTplRider20, kKind20, position); }
void larch_spawn_kind21(uint16_t position) { Spawn(kTplRider21, kKind21, position); }
void larch_spawn_kind30(uint16_t position) { SpawnVariant(kTplRider20, kKind20, 0x30, position); }
void larch_spawn_kind31(uint16_t position) { SpawnVariant(kTplRider21, kKind21, 0x31, position); }
